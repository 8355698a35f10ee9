// The sliding settings bar of the main menu.
#include "screens/setting_bar.h"

#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/play_seams.h"
#include "screens/sound_ui.h"

void SettingBar::toogle() {
    bool wasOpen = isOpen;
    isOpen = !isOpen;
    MoveGuiElement(wasOpen ? hidePos : showPos);
}

void SettingBar::showPopup() {
    if (!isOpen) toogle();
}

void SettingBar::hidePopup() {
    if (isOpen) toogle();
}

void SettingBar::MoveGuiElement(Vector3 position) {
    Node* n = moved();
    // A second press mid-slide turns the bar round from where it is.
    if (slide_) engine().tweens().cancel(slide_);
    Vector3 from = n->localPosition;
    Vector3 to{from.x, position.y, from.z};
    NodeRef target(n);
    slide_ = engine()
                 .tweens()
                 .value(n, 0.0f, 1.0f, kSlideSeconds)
                 .setOnUpdate([target, from, to](float t) {
                     if (Node* m = target.get()) m->localPosition = from + (to - from) * t;
                 })
                 .id();
}

SettingBar* buildSettingBar(UiBuilder& ui, Node* canvas, Vector3 button) {
    // Open, the bar stands under the settings button, inside the menu's left column and above its
    // bottom strip; closed, it waits well below the screen, far enough that even a window four
    // times taller than wide, which shows much more than the canvas, doesn't reach it.
    const Vector3 shown{button.x + 71.0f, button.y - 118.0f, 0.0f};  // left edges in line
    const Vector3 hidden{shown.x, -4000.0f, 0.0f};
    Node* bar = ui.image("SettingBar", canvas, "panel", hidden, {230.0f, 104.0f, 0.0f}, ui_look::kPanel);
    bar->get<Image>()->raycastTarget = true;
    SettingBar* setting = bar->addBehaviour<SettingBar>();
    setting->hidePos = hidden;
    setting->showPos = shown;
    setting->rect = bar;
    buildSoundButtons(ui, bar, {}, 76.0f, 108.0f);

    Node* open = ui.iconButton("btn_Setting", canvas, "icon_settings", button, [setting] {
        PlaySeams::buttonClick(setting->engine().audio());
        setting->toogle();
    });
    // Round like its neighbours in the menu's left column.
    open->get<Image>()->picture = "button_round";
    return setting;
}
