// Keeps a window at 60 frames a second by sleeping to the next frame's deadline, never by spinning.
#pragma once

#include <cstdint>

// The pacing arithmetic on plain seconds, so it can be checked without a clock.
class FrameSchedule {
  public:
    explicit FrameSchedule(double framesPerSecond = 60.0) : period_(1.0 / framesPerSecond) {}

    double period() const { return period_; }
    // Called when a frame's work is done at time `now`: how long to sleep before the next frame.
    // A frame late by less than a period keeps the beat; one far behind starts the count again from
    // now instead of rushing the next frames to catch up.
    double sleepBefore(double now);

  private:
    double period_;
    double deadline_ = -1.0;
};

// Whether presenting a frame really waits for the display. A renderer may promise vsync and then
// return at once (a virtual display, a driver setting): frames coming much faster than the period
// for a while end the trust, and the pacer sleeps instead.
class VsyncTrust {
  public:
    static constexpr int kFastFramesToDistrust = 10;

    explicit VsyncTrust(bool promised) : trusted_(promised) {}
    bool isTrusted() const { return trusted_; }
    // One frame's length, from one frame's start to the next.
    void observe(double frameSeconds, double period);

  private:
    bool trusted_;
    int fastFrames_ = 0;
};

class FramePacer {
  public:
    FramePacer(double framesPerSecond = 60.0, bool vsync = false);

    // Real seconds since the previous call (the first call: one period).
    double tick();
    // Sleeps out the rest of the frame, unless presenting already waited for the display: sleeping
    // on top of that would miss the next refresh.
    void waitForNextFrame();
    bool isTrustingVsync() const { return vsync_.isTrusted(); }

  private:
    double now() const;

    FrameSchedule schedule_;
    VsyncTrust vsync_;
    std::uint64_t frequency_;
    std::uint64_t start_;
    double lastTick_ = -1.0;
};
