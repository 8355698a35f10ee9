// The engine's clock: scaled and unscaled frame time, totals, the fixed physics step and the time scale.
#pragma once

#include <cstdint>

class FrameClock {
  public:
    // Starts a new frame of dt real seconds. A stall longer than maximumDeltaTime counts as
    // maximumDeltaTime, so one slow frame cannot jump a countdown; a negative dt counts as 0.
    void advance(double dt);

    // Global speed of game time; 0 stops scaled time, scaled waits, tweens and the fixed step.
    double timeScale = 1.0;
    double maximumDeltaTime = 1.0 / 3.0;
    double fixedDeltaTime = 0.02;
    int targetFrameRate = 60;

    double deltaTime() const { return deltaTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Smoothed over recent frames in real time, then scaled: exactly deltaTime at a steady frame
    // rate, and exactly 0 while the time scale is 0 (a paused countdown must not creep on).
    double smoothDeltaTime() const { return smoothUnscaled_ * timeScaleThisFrame_; }
    double time() const { return time_; }
    double realtimeSinceStartup() const { return realtime_; }
    // 0 before the first frame, then 1, 2, ...
    std::uint64_t frameCount() const { return frameCount_; }
    // How many fixed steps of fixedDeltaTime fall in this frame (from an accumulator of scaled time).
    int fixedStepsThisFrame() const { return fixedSteps_; }

  private:
    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double smoothUnscaled_ = 0.0;
    double timeScaleThisFrame_ = 1.0;
    double time_ = 0.0;
    double realtime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
    int fixedSteps_ = 0;
};
