// The press effect of buttons: a little larger and half see-through while held.
#pragma once

class Node;

struct PressButton {
    static constexpr float kGrow = 0.15f;
    static constexpr float kPressedAlpha = 0.5f;
    static constexpr float kFadeSeconds = 0.1f;

    static void MoveDownButton(Node* obj);
    static void MoveUpButton(Node* obj);
    // Hooks both to the button's touch-began and touch-ended.
    static void bind(Node* button);
};
