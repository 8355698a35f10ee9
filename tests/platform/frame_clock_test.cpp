// The frame clock: scaled and unscaled time, smoothing, the stall cap and the fixed-step count.
#include "platform/frame_clock.h"

#include <gtest/gtest.h>

namespace {

// Drives the clock by hand: advance() begins a frame, and the delta, the totals and the fixed-step
// count are read after it. timeScale is a plain field that applies to later advances and leaves
// time already counted alone. The length of one frame is limited to between zero and a third of a
// second. Fixed steps of 0.02 s are paid out of scaled time, and what is left over carries into
// the next frame.
TEST(FrameClockTest, ScaledAndUnscaledTimesAddUp) {
    FrameClock clock;
    EXPECT_EQ(clock.frameCount(), 0u);
    clock.advance(0.1);
    clock.timeScale = 0.5;
    clock.advance(0.1);
    EXPECT_EQ(clock.frameCount(), 2u);
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 0.05);
    EXPECT_DOUBLE_EQ(clock.unscaledDeltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(clock.time(), 0.15);
    EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 0.2);
    clock.timeScale = 0.0;
    clock.advance(0.1);
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 0.0);
    EXPECT_DOUBLE_EQ(clock.time(), 0.15);
    // This is 0.1 + 0.1 + 0.1 as doubles add it up; the frame at scale 0 still counts in real
    // time.
    EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 0.30000000000000004);
}

TEST(FrameClockTest, SmoothedTimeIsExactAtASteadyRateAndZeroWhilePaused) {
    FrameClock clock;
    for (int i = 0; i < 10; ++i) clock.advance(1.0 / 60);
    EXPECT_DOUBLE_EQ(clock.smoothDeltaTime(), 1.0 / 60);
    clock.advance(0.1);  // one slow frame moves it only part of the way
    EXPECT_GT(clock.smoothDeltaTime(), 1.0 / 60);
    EXPECT_LT(clock.smoothDeltaTime(), 0.1);
    clock.timeScale = 0.0;
    clock.advance(1.0 / 60);
    EXPECT_EQ(clock.smoothDeltaTime(), 0.0);  // a paused countdown must not creep on
}

TEST(FrameClockTest, ALongStallCountsAsAThirdOfASecond) {
    FrameClock clock;
    clock.advance(5.0);
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 1.0 / 3.0);
    // A negative frame is cut to zero, so the clock cannot run backwards.
    clock.advance(-1.0);
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 0.0);
    EXPECT_EQ(clock.targetFrameRate, 60);
}

struct FixedCase {
    double dt;
    double timeScale;
    int frames;
    int expectedSteps;
    friend std::ostream& operator<<(std::ostream& os, const FixedCase& c) {
        return os << c.frames << " frames of " << c.dt << " at scale " << c.timeScale;
    }
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, CountsTheStepsOfScaledTime) {
    const FixedCase c = GetParam();
    FrameClock clock;
    clock.timeScale = c.timeScale;
    int total = 0;
    for (int i = 0; i < c.frames; ++i) {
        clock.advance(c.dt);
        total += clock.fixedStepsThisFrame();
    }
    EXPECT_EQ(total, c.expectedSteps);
}

// 99 frames of 0.01 s make 0.99 s, which holds 49 whole steps with 0.01 s left over; 34 frames of
// 0.03 s make 1.02 s, which holds 51.
INSTANTIATE_TEST_SUITE_P(FrameTimes, FixedSteps,
                         ::testing::Values(FixedCase{1.0 / 60, 1.0, 60, 50}, FixedCase{0.02, 1.0, 50, 50},
                                           FixedCase{0.05, 1.0, 20, 50}, FixedCase{0.01, 1.0, 99, 49},
                                           FixedCase{0.03, 1.0, 34, 51}, FixedCase{0.02, 0.5, 100, 50},
                                           FixedCase{0.02, 0.0, 100, 0},
                                           FixedCase{1.0 / 30, 1.0, 3000, 5000}));

TEST(FrameClockTest, FramesOfOneFiftiethHoldExactlyOneStepEach) {
    FrameClock clock;
    // 0.02 has no exact binary form, so plain summing could drift into a frame with no step or
    // with two; a long run would show it.
    for (int i = 0; i < 500; ++i) {
        clock.advance(0.02);
        ASSERT_EQ(clock.fixedStepsThisFrame(), 1) << "frame " << i;
    }
}

}  // namespace
