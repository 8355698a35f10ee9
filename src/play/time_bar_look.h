// What the countdown shows besides its fill: the time left as text, a warning colour in its last fifth,
// a pulse when the one-minute warning sounds, and each lost star dropping off the bar.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/colour.h"
#include "platform/vector3.h"

class Node;
class TimeBar;

class TimeBarLook : public Behaviour {
  public:
    // Below this share of the level's time the fill and the text turn to the warning colour.
    static constexpr float kWarnShare = 0.2f;
    static constexpr float kPulseSeconds = 1.5f;
    static constexpr float kStarDropSeconds = 0.7f;

    TimeBar* bar = nullptr;
    Node* timeText = nullptr;  // carries a Text
    Node* fill = nullptr;      // carries the fill Image

    void update() override;

    // "m:ss", the seconds left rounded up, so "0:00" shows only when time is out.
    static std::string clockText(float secondsLeft);
    bool isWarning() const { return warning_; }
    bool isPulsing() const { return pulseLeft_ > 0.0f; }

  private:
    void dropStar(int k);

    bool warned_ = false;
    bool warning_ = false;
    float pulseLeft_ = 0.0f;
    bool pulsing_ = false;
    Vector3 restScale_ = Vector3::one();
    int starsShown_ = -1;
    // The fill's own picture and the text's own colour, taken on the first frame.
    std::string calmFill_;
    Colour calmText_{0.0f, 0.0f, 0.0f, -1.0f};
};
