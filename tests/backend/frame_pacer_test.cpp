// The pacing arithmetic: sleep out the rest of a frame, and never try to catch up after a stall.
#include "backend/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameScheduleTest, SleepsToTheNextSixtiethOfASecond) {
    FrameSchedule s(60.0);
    const double p = 1.0 / 60.0;
    struct Step {
        double now;
        double sleep;
    };
    const Step steps[] = {
        {0.000, p},                  // the first frame counts from its own end
        {p + 0.004, p - 0.004},      // worked 4 ms into the next frame's time
        {2 * p + 0.016, p - 0.016},  // a heavy frame leaves little to sleep
        {3 * p + 0.010, p - 0.010},  // the beat holds: deadlines stay on sixtieths
        {5 * p + 0.004, 0.0},        // late by less than a frame: no sleep, the beat still holds
        {6 * p - 0.004, 0.004},      // and the next frame is back on it
        {10.0, 0.0},                 // a long stall: start again from now instead of rushing
        {10.0 + 0.005, p - 0.005},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.now);
        EXPECT_NEAR(s.sleepBefore(st.now), st.sleep, 1e-6);
    }
}

TEST(VsyncTrustTest, APresentThatDoesNotWaitLosesTrustAfterARunOfFastFrames) {
    const double p = 1.0 / 60.0;
    VsyncTrust trust(true);
    for (int i = 0; i < VsyncTrust::kFastFramesToDistrust - 1; ++i) trust.observe(0.002, p);
    trust.observe(p, p);  // a real refresh wait in between starts the count again
    for (int i = 0; i < VsyncTrust::kFastFramesToDistrust - 1; ++i) trust.observe(0.002, p);
    EXPECT_TRUE(trust.isTrusted());
    trust.observe(0.002, p);
    EXPECT_FALSE(trust.isTrusted());
    trust.observe(p, p);  // once lost, the pacer keeps sleeping
    EXPECT_FALSE(trust.isTrusted());

    VsyncTrust never(false);
    never.observe(p, p);
    EXPECT_FALSE(never.isTrusted());
    VsyncTrust slow(true);
    for (int i = 0; i < 100; ++i) slow.observe(0.030, p);  // slow frames say nothing against vsync
    EXPECT_TRUE(slow.isTrusted());
}

}  // namespace
