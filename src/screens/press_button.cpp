// PressButton: the held look of a button, undone exactly on release.
#include "screens/press_button.h"

#include "platform/engine.h"

namespace {
// Shows a button as held by changing its scale at once and fading its picture through a tween.
// Each fade cancels the node's running tweens and starts from the alpha now showing, so a quick
// release turns back smoothly.
void fadeImage(Node* obj, float to) {
    Image* image = obj->get<Image>();
    if (!image) return;
    Engine& e = obj->engine();
    e.tweens().cancelAll(obj);
    NodeRef ref(obj);
    // Real time: buttons are pressed on panels over a paused game too.
    e.tweens()
        .value(obj, image->colour.a, to, PressButton::kFadeSeconds)
        .setIgnoreTimeScale()
        .setEase(Ease::Linear)
        .setOnUpdate([ref](float a) {
            if (Node* n = ref.get())
                if (Image* i = n->get<Image>()) i->colour.a = a;
        });
}
}  // namespace

void PressButton::MoveDownButton(Node* obj) {
    if (!obj) return;
    // The growth is added, not set, so a button at 0.8 goes to 0.95 and back to 0.8; each press
    // needs exactly one matching release.
    obj->localScale = Vector3(obj->localScale.x + kGrow, obj->localScale.y + kGrow, 1.0f);
    fadeImage(obj, kPressedAlpha);
}

void PressButton::MoveUpButton(Node* obj) {
    if (!obj) return;
    obj->localScale = Vector3(obj->localScale.x - kGrow, obj->localScale.y - kGrow, 1.0f);
    fadeImage(obj, 1.0f);
}

void PressButton::bind(Node* button) {
    if (!button) return;
    Button* b = button->get<Button>();
    if (!b) return;
    NodeRef ref(button);
    b->onDown.push_back([ref] { MoveDownButton(ref.get()); });
    b->onUp.push_back([ref] { MoveUpButton(ref.get()); });
}
