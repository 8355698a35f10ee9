// The frame clock.
#include "platform/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace {
// Weight of the newest frame in the smoothed frame time.
constexpr double kSmoothing = 0.2;
// Sums of many frame times drift by rounding; this keeps 50 frames of 0.02 s at exactly 50 steps.
constexpr double kFixedSlack = 1e-9;
}  // namespace

void FrameClock::advance(double dt) {
    dt = std::clamp(dt, 0.0, maximumDeltaTime);
    double scale = std::max(0.0, timeScale);
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * scale;
    timeScaleThisFrame_ = scale;
    smoothUnscaled_ = frameCount_ == 1 ? dt : smoothUnscaled_ + (dt - smoothUnscaled_) * kSmoothing;
    time_ += deltaTime_;
    realtime_ += dt;

    fixedSteps_ = 0;
    if (fixedDeltaTime > 0.0) {
        fixedAccumulator_ += deltaTime_;
        double steps = std::floor((fixedAccumulator_ + kFixedSlack) / fixedDeltaTime);
        fixedSteps_ = static_cast<int>(steps);
        fixedAccumulator_ = std::max(0.0, fixedAccumulator_ - steps * fixedDeltaTime);
    }
}
