// MessagePopup: which buttons show for each kind of message, and the recovery price.
#include "screens/message_popup.h"

#include "persistence/game_config.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/map_play.h"
#include "play/play_seams.h"
#include "play/recover_price.h"
#include "screens/press_button.h"

namespace {
// A null node, or one without a Text, is skipped, so a missing child such as "title" leaves the
// popup usable.
void setText(Node* n, const std::string& s) {
    if (n)
        if (Text* t = n->get<Text>()) t->text = s;
}
void setShown(Node* n, bool on) {
    if (n) n->setActive(on);
}
}  // namespace

// Every kind of message goes through here on the same nodes, so each call sets all of the text,
// title, buttons and offer row; anything left out would keep its state from the previous message.
void MessagePopup::open(const std::string& mes, bool question, bool withOffer) {
    setText(text, mes);
    // A plain message has no title and sits in the middle; the offer's row takes the middle otherwise.
    setText(node().find("title"), withOffer ? kRecoverTitle : "");
    // The offer row sits at y -5, so with it the text moves up to 70; without it the text drops to
    // 25.
    if (text) text->localPosition.y = withOffer ? 70.0f : 25.0f;
    setShown(yes, question);
    setShown(no, question);
    // OK stands at x 0 in the same row as yes at -130 and no at 130, so it shows only when they
    // are hidden.
    setShown(confirm, !question);
    setShown(offer, withOffer);
    // The base class must be named: a bare showPopup() would pick the recovery offer below, which
    // calls open again without end.
    Popup::showPopup();
}

// RecoverPrice::openPopup runs before the price is read, so numCoin shows the value that holds
// after that call. The bonus counts come from GameConfig; with a bonus of 3 the label reads "+3".
void MessagePopup::showPopup() {
    RecoverPrice::openPopup();
    setText(numHint, "+" + std::to_string(GameConfig::num_hint_bonus));
    setText(numRandom, "+" + std::to_string(GameConfig::num_random_bonus));
    setText(numCoin, std::to_string(GameStatic::coin_need_to_recover));
    open(kRecoverText, true, true);
}

void MessagePopup::showPopup(const std::string& mes) {
    open(mes, false, false);
}

void MessagePopup::showYesNo(const std::string& mes) {
    open(mes, true, false);
}

void MessagePopup::hidePopup() {
    hideQuietly();
}

// The popup keeps pointers to the nodes it later rewrites or toggles. The "+10" and "5" labels are
// placeholders that showPopup() replaces before the offer is seen. A null map is accepted, but
// then yes does nothing.
MessagePopup* buildMessagePopup(UiBuilder& ui, Node* canvas, Map* map) {
    auto* popup = buildPopup<MessagePopup>(ui, canvas, "pn_MessagePopup", "MessagePopup",
                                           MessagePopup::kRecoverTitle, 600.0f, 420.0f);
    Node* panel = &popup->node();
    popup->text = ui.text("text", panel, "", {0.0f, 70.0f, 0.0f}, 28);
    popup->text->get<Text>()->size = Vector3(520.0f, 80.0f, 0.0f);

    Node* offer = ui.node("offer", panel, {0.0f, -5.0f, 0.0f});
    ui.image("icon_hint", offer, "icon_hint", {-190.0f, 0.0f, 0.0f}, {48, 48, 0});
    popup->numHint = ui.text("numHint", offer, "+10", {-135.0f, 0.0f, 0.0f}, 30);
    ui.image("icon_shuffle", offer, "icon_shuffle", {-50.0f, 0.0f, 0.0f}, {48, 48, 0});
    popup->numRandom = ui.text("numRandom", offer, "+10", {5.0f, 0.0f, 0.0f}, 30);
    ui.image("icon_coin", offer, "icon_coin", {110.0f, 0.0f, 0.0f}, {48, 48, 0});
    popup->numCoin = ui.text("numCoin", offer, "5", {165.0f, 0.0f, 0.0f}, 30);
    popup->offer = offer;

    // The MapPlay is looked up at the press rather than at build time, so the map must outlive
    // this button. Unlike no and OK, this handler neither plays the click nor closes the popup
    // itself; it only calls recoverLifeOnClick.
    popup->yes = ui.button("yes", panel, "Play", {-130.0f, -120.0f, 0.0f}, [map] {
        if (MapPlay* play = map ? MapPlay::of(*map) : nullptr) play->recoverLifeOnClick();
    });
    popup->no = ui.button(
        "no", panel, "No thanks", {130.0f, -120.0f, 0.0f},
        [popup] {
            PlaySeams::buttonClick(popup->engine().audio());
            popup->hidePopup();
        },
        {220.0f, 72.0f, 0.0f}, ui_look::kButtonAlt);
    popup->confirm = ui.button("confirm", panel, "OK", {0.0f, -120.0f, 0.0f}, [popup] {
        PlaySeams::buttonClick(popup->engine().audio());
        popup->hidePopup();
    });
    for (Node* b : {popup->yes, popup->no, popup->confirm}) PressButton::bind(b);
    return popup;
}
