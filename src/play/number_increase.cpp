// Steps the shown number on scaled frame time and lands exactly on the target.
#include "play/number_increase.h"

#include <cmath>
#include <string>

#include "platform/engine.h"

int NumberIncrease::getValue() const {
    Text* t = node().get<Text>();
    if (!t) return 0;
    try {
        return std::stoi(t->text);
    } catch (...) {
        // Whatever else the text holds counts as nothing shown yet.
        return 0;
    }
}

void NumberIncrease::changeTo(float valueEnd, std::function<void()> done) {
    value = static_cast<float>(getValue());
    valueTo = valueEnd;
    deltaJump = (valueEnd - value) / static_cast<float>(countJump);
    action_done = std::move(done);
    // Nothing to count: the caller still hears that the number is in place.
    if (value == valueTo) finish();
}

void NumberIncrease::update() {
    if (value == valueTo) return;
    currentTime += engine().deltaTime();
    const float step = std::fabs(timeJump);
    while (value != valueTo && currentTime > step) {
        currentTime -= step;
        if (std::fabs(value - valueTo) <= std::fabs(deltaJump)) {
            value = valueTo;
            finish();
        } else {
            value += deltaJump;
        }
    }
    show();
}

void NumberIncrease::finish() {
    show();
    if (auto done = std::move(action_done)) {
        action_done = nullptr;
        done();
    }
}

void NumberIncrease::show() {
    if (Text* t = node().get<Text>()) t->text = std::to_string(static_cast<int>(value));
}
