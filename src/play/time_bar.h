// The level countdown: drains its fill, drops the star marks as time passes, warns and ends the level.
#pragma once

#include <functional>

#include "platform/behaviour.h"

class Node;

class TimeBar : public Behaviour {
  public:
    float totalTime = 100.0f;
    float currentTime = 0.0f;  // seconds remaining
    bool isRun = false;
    int numStar = 3;
    // Elapsed seconds after which the first, second and third star are lost.
    float timeStar1 = 0.0f, timeStar2 = 0.0f, timeStar3 = 0.0f;
    bool _isTrigger1MinSound = false;
    // Carries the Image whose fill shows remaining / total.
    Node* fillImage = nullptr;
    // The bar's two ends; the star marks are placed between them.
    Node* start = nullptr;
    Node* end = nullptr;

    // Played once when less than a minute is left (the sound system's one-minute warning).
    std::function<void()> onOneMinuteLeft;
    // Called with true when time runs out (the board controller's gameOver).
    std::function<void(bool)> onTimeOut;

    void update() override;

    void startBar(float time);
    void startBar(float totalTime, float currentTime);
    void setTarget(float timeStar1, float timeStar2, float timeStar3);
    void pause() { isRun = false; }
    void continueRun() { isRun = true; }
    int getNumStar() const { return numStar; }
    int getTimeRun() const { return static_cast<int>(totalTime - currentTime); }
    int getTimeRemain() const { return static_cast<int>(currentTime); }
    void timeOut();

    // The child mark of star k (1..3), "Star1".."Star3"; null when the bar has none.
    Node* starMark(int k) const;

  private:
    void hideMark(int k);
};
