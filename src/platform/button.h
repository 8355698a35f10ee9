// A pressable area: the engine presses it when a touch begins on it and clicks it when the touch ends there.
#pragma once

#include <functional>
#include <vector>

#include "platform/vector3.h"

struct Button {
    bool interactable = true;
    // Local units before the node's scale; (0, 0) takes the size of the node's Image, else its Sprite.
    Vector3 hitSize;
    bool pressed = false;  // set by the engine between press and release

    std::vector<std::function<void()>> onClick;
    std::vector<std::function<void()>> onDown;  // the touch began on the button
    std::vector<std::function<void()>> onUp;    // the touch that pressed it ended, wherever it ended

    void addListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    // What a completed tap does; also for tests and scripted play.
    void click() const {
        if (!interactable) return;
        auto handlers = onClick;  // a handler may add or clear handlers
        for (auto& fn : handlers) fn();
    }
};
