// The main menu's settings bar: the sound switches on a strip that slides up into view and back.
#pragma once

#include "platform/behaviour.h"
#include "platform/tween.h"
#include "platform/vector3.h"

class Node;
struct UiBuilder;

class SettingBar : public Behaviour {
  public:
    Vector3 hidePos;
    Vector3 showPos;
    bool isOpen = false;
    Node* rect = nullptr;  // what slides; the bar's own node when unset

    static constexpr float kSlideSeconds = 0.2f;

    void toogle();
    void showPopup();
    void hidePopup();
    // From where the bar is to (its x, position.y), set on every step of the slide.
    void MoveGuiElement(Vector3 position);

  private:
    Node* moved() { return rect ? rect : &node(); }
    TweenId slide_ = 0;
};

// The round settings button at `button` under canvas and the bar it opens, hidden below the screen.
SettingBar* buildSettingBar(UiBuilder& ui, Node* canvas, Vector3 button);
