// Frame pacing on SDL's performance counter and SDL_Delay.
#include "backend/sdl/frame_pacer.h"

#include <SDL.h>

#include <cmath>

double FrameSchedule::sleepBefore(double now) {
    deadline_ = deadline_ < 0.0 ? now + period_ : deadline_ + period_;
    // Far behind (a stall, a dragged window): forget the missed frames rather than rush through them.
    if (now > deadline_ + period_) deadline_ = now;
    double wait = deadline_ - now;
    return wait > 0.0 ? wait : 0.0;
}

void VsyncTrust::observe(double frameSeconds, double period) {
    if (!trusted_) return;
    fastFrames_ = frameSeconds < 0.75 * period ? fastFrames_ + 1 : 0;
    if (fastFrames_ >= kFastFramesToDistrust) trusted_ = false;
}

FramePacer::FramePacer(double framesPerSecond, bool vsync)
    : schedule_(framesPerSecond),
      vsync_(vsync),
      frequency_(SDL_GetPerformanceFrequency()),
      start_(SDL_GetPerformanceCounter()) {}

double FramePacer::now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(frequency_);
}

double FramePacer::tick() {
    double t = now();
    double dt = lastTick_ < 0.0 ? schedule_.period() : t - lastTick_;
    if (lastTick_ >= 0.0) vsync_.observe(dt, schedule_.period());
    lastTick_ = t;
    return dt;
}

void FramePacer::waitForNextFrame() {
    if (vsync_.isTrusted()) return;
    double wait = schedule_.sleepBefore(now());
    // SDL_Delay sleeps whole milliseconds; rounding down keeps frames from drifting late.
    auto ms = static_cast<Uint32>(std::floor(wait * 1000.0));
    if (ms > 0) SDL_Delay(ms);
}
