// Counts up on scaled frame time and shows whole seconds every frame.
#include "play/time_text_bar.h"

#include <string>

#include "platform/engine.h"

void TimeTextBar::awake() {
    if (!text) text = &node();
    StartRun();
}

void TimeTextBar::StartRun() {
    time = 0.0f;
    _isRunning = true;
}

void TimeTextBar::update() {
    if (_isRunning) time += engine().deltaTime();
    if (text)
        if (Text* t = text->get<Text>()) t->text = std::to_string(GetTime());
}
