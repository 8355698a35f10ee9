// Stepping a headless engine by frames or by seconds with a fixed frame time.
#pragma once

#include <cmath>

#include "platform/engine.h"

inline constexpr double kFrame60 = 1.0 / 60.0;

inline void stepFrames(Engine& engine, int frames, double dt = kFrame60) {
    for (int i = 0; i < frames; ++i) engine.step(dt);
}

// Steps whole frames until at least `seconds` of real time have passed; returns the frames run.
inline int stepSeconds(Engine& engine, double seconds, double dt = kFrame60) {
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-9));
    stepFrames(engine, frames, dt);
    return frames;
}
