// The level countdown on scaled, smoothed frame time, so a paused game (time scale 0) stops it.
#include "play/time_bar.h"

#include <string>

#include "platform/engine.h"

void TimeBar::startBar(float time) {
    startBar(time, time);
}

void TimeBar::startBar(float totalTime_, float currentTime_) {
    totalTime = totalTime_;
    currentTime = currentTime_;
    isRun = true;
    numStar = 3;
    _isTrigger1MinSound = false;
}

Node* TimeBar::starMark(int k) const {
    return node().find("Star" + std::to_string(k));
}

void TimeBar::setTarget(float timeStar1_, float timeStar2_, float timeStar3_) {
    timeStar1 = timeStar1_;
    timeStar2 = timeStar2_;
    timeStar3 = timeStar3_;
    const float limits[3] = {timeStar1, timeStar2, timeStar3};
    for (int k = 1; k <= 3; ++k) {
        Node* mark = starMark(k);
        if (!mark) continue;
        mark->setActive(true);
        // Without both ends (or a limit to divide by) the mark keeps its authored place.
        if (!start || !end || totalTime == 0.0f) continue;
        float a = start->position().x;
        float b = end->position().x;
        Vector3 at = mark->position();
        mark->setPosition(Vector3(a - (a - b) * limits[k - 1] / totalTime, start->position().y, at.z));
    }
}

void TimeBar::hideMark(int k) {
    if (Node* mark = starMark(k)) mark->setActive(false);
}

void TimeBar::update() {
    if (!isRun) return;
    currentTime -= engine().smoothDeltaTime();
    if (currentTime < 60.0f && !_isTrigger1MinSound) {
        _isTrigger1MinSound = true;
        if (onOneMinuteLeft) onOneMinuteLeft();
    }
    if (fillImage)
        if (Image* img = fillImage->get<Image>())
            img->fillAmount = totalTime != 0.0f ? currentTime / totalTime : 0.0f;
    if (currentTime <= 0.0f) {
        isRun = false;
        timeOut();
    }
    // A long frame or a resumed bar can pass several limits at once; each check sees the one before.
    float elapsed = totalTime - currentTime;
    if (elapsed > timeStar1 && numStar == 3) {
        numStar = 2;
        hideMark(1);
    }
    elapsed = totalTime - currentTime;
    if (elapsed > timeStar2 && numStar == 2) {
        numStar = 1;
        hideMark(2);
    }
    elapsed = totalTime - currentTime;
    if (elapsed > timeStar3 && numStar == 1) {
        numStar = 0;
        hideMark(3);
    }
}

void TimeBar::timeOut() {
    numStar = 0;
    if (onTimeOut) onTimeOut(true);
}
