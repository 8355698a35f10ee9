// TimeCountDown: the text is redrawn once per interval, the time taken off in one piece.
#include "screens/time_count_down.h"

#include "persistence/common_function.h"
#include "platform/engine.h"

// Counts seconds down on real time, redrawing the text once per interval; StartRun sets the clock,
// and update runs it and calls back on the frame after time drops below zero.
void TimeCountDown::start() {
    if (time > 0.0f && !_isRunning) StartRun(time, callback);
}

void TimeCountDown::StartRun(float seconds, std::function<void(bool)> done) {
    time = seconds;
    lastInterval = engine().realtimeSinceStartup();
    _isRunning = true;
    callback = std::move(done);
    refresh();
}

std::string TimeCountDown::shownText() const {
    // Cuts off the fraction: 2.98 shows as 2, and a final -0.05 as 0.
    const int whole = static_cast<int>(time);
    return prefixTxt + (isTimeFormat ? CommonFunction::getTimeFromSecond(whole) : std::to_string(whole)) +
           endTxt;
}

void TimeCountDown::refresh() {
    Node* n = text ? text : &node();
    n->add<Text>().text = shownText();
}

void TimeCountDown::update() {
    if (!_isRunning) return;
    if (time < 0.0f) {
        _isRunning = false;
        if (callback) callback(true);
        return;
    }
    const double now = engine().realtimeSinceStartup();
    if (now - lastInterval > updateInterval) {
        // Takes off the time really elapsed, not updateInterval, so late frames add no drift.
        time -= static_cast<float>(now - lastInterval);
        refresh();
        lastInterval = now;
    }
}
