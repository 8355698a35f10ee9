// An on/off switch; a click on the Button of the same node flips it.
#pragma once

#include <functional>
#include <vector>

struct Toggle {
    bool isOn = false;
    std::vector<std::function<void(bool)>> onChange;

    // Tells the listeners only when the value really changes.
    void set(bool on) {
        if (on == isOn) return;
        isOn = on;
        auto handlers = onChange;
        for (auto& fn : handlers) fn(isOn);
    }
    void flip() { set(!isOn); }
};
