// TurnAroundUI: one step round the circle a frame.
#include "screens/turn_around_ui.h"

#include <cmath>

#include "platform/engine.h"

void TurnAroundUI::start() {
    def = node().localPosition;
}

void TurnAroundUI::update() {
    timeCounter += engine().deltaTime() * speed;
    node().localPosition = def + Vector3(std::cos(timeCounter) * width, std::sin(timeCounter) * height, 0.0f);
}
