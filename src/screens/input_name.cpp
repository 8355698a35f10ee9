// InputName: typing goes to the field only while the box is open.
#include "screens/input_name.h"

#include "persistence/save.h"
#include "persistence/string_utils.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/play_seams.h"
#include "screens/press_button.h"
#include "screens/toast.h"
#include "services/save_info_attribute.h"

// Edits the player's name in a popup, one key press at a time, and stores it once confirmed. While
// the box is open, update() adds typed characters straight to the field's text, so that text is
// the only working copy. show() fills it from the preference store and updateName() writes it
// back, then raises a version counter for the labels bound to the name. buildInputName() has to
// run first, because the name plate's touch handler opens the box it is given.
std::string InputName::name() const {
    const Text* t = userName ? userName->get<Text>() : nullptr;
    return t ? t->text : std::string();
}

void InputName::clear() {
    if (userName) userName->add<Text>().text.clear();
}

void InputName::update() {
    // Popup:: is needed here: plain show would name this class's own method, not the flag.
    if (!Popup::show || !userName) return;
    Text& t = userName->add<Text>();
    Input& in = engine().input();
    in.askForTyping();
    auto typed = [&](char c) {
        // The length is checked for each character, so several keys in one frame still stop at 16.
        if (in.keyDown(std::string(1, c)) && t.text.size() < kMaxLength) t.text += c;
    };
    // Keys pressed in the same frame are added in this order, letters before digits, and letters
    // go in as capitals.
    for (char c = 'A'; c <= 'Z'; ++c) typed(c);
    for (char c = '0'; c <= '9'; ++c) typed(c);
}

void InputName::show() {
    if (userName) userName->add<Text>().text = Save::store().getString(StringUtils::user_name, "");
    showPopup();
}

void InputName::updateName() {
    PlaySeams::buttonClick(engine().audio());
    if (!name().empty()) {
        PreferenceStore& s = Save::store();
        s.setString(StringUtils::user_name, name());
        s.flush();
        // Raised only after the name is stored, so a label that reads again finds the new one.
        ++SaveInfoAttribute::version;
        hide();
        return;
    }
    ToastManager::showToast(StringUtils::error, false, ToastManager::kSeconds);
}

InputName* buildInputName(UiBuilder& ui, Node* canvas) {
    auto* box = buildPopup<InputName>(ui, canvas, "pn_InputName", "InputName", "Your name", 600.0f, 400.0f);
    Node* panel = &box->node();
    Node* field = ui.image("field", panel, "builtin/panel", {0.0f, 10.0f, 0.0f}, {420.0f, 72.0f, 0.0f},
                           Colour::fromBytes(236, 240, 238));
    box->userName = ui.text("userName", field, "", {-20.0f, 0.0f, 0.0f}, 32);
    Node* erase = ui.iconButton(
        "btnClear", field, "icon_close", {170.0f, 0.0f, 0.0f},
        [box] {
            PlaySeams::buttonClick(box->engine().audio());
            box->clear();
        },
        48.0f);
    PressButton::bind(erase);
    ui.text("hint", panel, "Type letters and digits", {0.0f, -50.0f, 0.0f}, 22, ui_look::kMuted);
    PressButton::bind(ui.button("btnOk", panel, "OK", {0.0f, -115.0f, 0.0f}, [box] { box->updateName(); }));
    return box;
}

Node* buildNamePlate(UiBuilder& ui, Node* canvas, Vector3 at, InputName* box) {
    Node* plate = ui.image("btn_Name", canvas, "builtin/panel", at, {220.0f, 40.0f, 0.0f},
                           Colour::fromBytes(250, 247, 240, 235));
    plate->add<Button>().addListener([box] {
        PlaySeams::buttonClick(box->engine().audio());
        box->show();
    });
    Node* label = ui.text("txt_userName", plate, "Player", {}, 26);
    SaveInfoAttribute* bound = label->addBehaviour<SaveInfoAttribute>();
    bound->type = SaveInfoAttribute::Type::str;
    bound->attribueName = StringUtils::user_name;
    bound->text = label;
    return plate;
}
