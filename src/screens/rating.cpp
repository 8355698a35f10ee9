// menuRate: the stars lit up to the one chosen, the store page for the happy ones.
#include "screens/rating.h"

#include "persistence/custom_debug.h"
#include "persistence/game_config.h"
#include "persistence/key_table.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/ui_builder.h"
#include "platform/url_opener.h"
#include "play/play_seams.h"
#include "screens/popup.h"
#include "screens/press_button.h"

// Offers five stars, stores that a choice was made and opens the store page for a high one. show()
// readies the panel, StarRate() locks it through choosing_, lights the stars and closes it after a
// real-time wait. The stored value is -1, which hasRated() counts as rated because it only tests
// for non-zero.
bool menuRate::hasRated() {
    return Keys::read(Save::store(), Keys::rateOk) != 0;
}

void menuRate::show() {
    // Unlocks the panel for a new showing, even if the closing routine was stopped before it could
    // clear the flag.
    choosing_ = false;
    for (Node* s : starYellow)
        if (s) s->setActive(false);
    if (panelRate) panelRate->showPopup();
}

void menuRate::StarRate(int id) {
    // One choice per showing: a second tap while the panel closes changes nothing.
    if (choosing_) return;
    choosing_ = true;
    PlaySeams::buttonClick(engine().audio());
    Save::store().setInt(Keys::rateOk.name, -1);
    // Written out before the wait, so the choice is already stored if the game ends while the
    // panel is still closing.
    Save::store().flush();
    // Star k stands for rating k + 1: an id of 4 lights entries 0 to 3 and leaves entry 4 dark,
    // and it is the lowest id that counts as happy.
    for (int k = 0; k < static_cast<int>(starYellow.size()); ++k)
        if (starYellow[k]) starYellow[k]->setActive(k < id);
    const bool happy = id > 3;
    if (!happy) PlaySeams::buttonClick(engine().audio());
    // The component may be gone when the wait ends, so the routine holds a Ref and looks it up
    // again instead of using this.
    Ref<menuRate> self(this);
    startRoutine([self, happy]() -> Routine {
        co_await WaitRealtime{kCloseDelay};
        menuRate* m = self.get();
        if (!m) co_return;
        if (happy) {
            if (GameServices::urlOpener)
                GameServices::urlOpener->open(GameConfig::store_page_url);
            else
                CustomDebug::Log("store page: " + GameConfig::store_page_url);
        }
        if (m->panelRate) m->panelRate->hideParent();
        m->choosing_ = false;
    });
}

void menuRate::ButtonCancel() {
    if (choosing_) return;
    if (panelRate) panelRate->hidePopup();
}

menuRate* buildRating(UiBuilder& ui, Node* canvas) {
    Popup* popup =
        buildPopup<Popup>(ui, canvas, "pn_Rate", "panelRate", "Enjoying Pairvale?", 600.0f, 400.0f);
    Node* panel = &popup->node();
    menuRate* rate = panel->addBehaviour<menuRate>();
    rate->panelRate = popup;
    ui.text("text", panel, "Tap a star to rate the game", {0.0f, 75.0f, 0.0f}, 28);
    for (int k = 0; k < 5; ++k) {
        const std::string name = "btnStar" + std::to_string(k + 1);
        // Centred on the panel: k from 0 to 4 gives x = -180, -90, 0, 90 and 180.
        Node* star = ui.image(name.c_str(), panel, "star_full", {(k - 2) * 90.0f, -5.0f, 0.0f},
                              {76.0f, 76.0f, 0.0f}, Colour::fromBytes(120, 126, 142, 120));
        star->add<Button>().addListener([rate, k] { rate->StarRate(k + 1); });
        PressButton::bind(star);
        rate->starYellow[k] = ui.image("starYellow", star, "star_full", {}, {76.0f, 76.0f, 0.0f});
        rate->starYellow[k]->setActive(false);
    }
    PressButton::bind(ui.button(
        "btnCancel", panel, "Later", {0.0f, -120.0f, 0.0f}, [rate] { rate->ButtonCancel(); },
        {220.0f, 72.0f, 0.0f}, ui_look::kButtonAlt));
    return rate;
}
