// The animation controller: triggers play clips that pose the node and return to idle.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "support/engine_steps.h"

namespace {

// Builds one engine with a single tile whose animator holds four clips, each leaving a mark that a
// test can read: scale, rotation or starPose. A test starts a clip by trigger, boolean or play(),
// steps the engine, then reads the pose and the current clip. Clips advance with engine frames, so
// the number of frames and their length decide which pose is seen. The particle test at the end
// builds its own engine.
class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        Animator& a = tile->add<Animator>();
        // Name, length in seconds, whether it loops, then the pose function. Its t is the fraction
        // of the length played: 0.1 s into this 0.2 s clip gives t = 0.5 and half size.
        a.addClip(
            {"Dissapear", 0.2f, false, [](Node& n, float t) { n.localScale = Vector3::one() * (1.0f - t); }});
        a.addClip({"Hint", 0.5f, true, [](Node& n, float t) { n.localRotation = 10.0f * t; }});
        a.addClip({"RemoveHint", 0.1f, false, [](Node& n, float) { n.localRotation = 0.0f; }});
        a.addClip({"OneStar", 0.1f, false, [this](Node&, float t) { starPose = t; }});
        animator = &a;
    }
    Engine engine;
    Node* tile = engine.createNode("kobble_clone_1_1");
    Animator* animator = nullptr;
    // −1 lies outside the 0 to 1 that a clip passes in, so it marks that OneStar has not posed
    // since the last reset.
    float starPose = -1.0f;
};

TEST_F(AnimatorTest, TriggerPlaysTheClipAndReturnsToIdle) {
    animator->setTrigger("Dissapear");
    EXPECT_EQ(animator->currentClip(), "Dissapear");
    EXPECT_EQ(animator->lastTrigger(), "Dissapear");
    engine.step(0.1);
    EXPECT_EQ(tile->localScale, Vector3::one());  // posed at its start on the first frame
    engine.step(0.1);
    EXPECT_NEAR(tile->localScale.x, 0.5f, 1e-5f);
    engine.step(0.1);
    EXPECT_EQ(tile->localScale, Vector3::zero());
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_EQ(animator->currentClip(), "");
    engine.step(0.1);
    EXPECT_EQ(tile->localScale, Vector3::zero());  // the last pose stays
}

TEST_F(AnimatorTest, LoopingClipRunsUntilAnotherTrigger) {
    animator->setTrigger("Hint");
    stepFrames(engine, 30, 0.1);
    EXPECT_EQ(animator->currentClip(), "Hint");
    animator->setTrigger("RemoveHint");
    stepFrames(engine, 3, 0.1);
    EXPECT_EQ(tile->localRotation, 0.0f);
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, DisabledAnimatorDropsTriggersAndHoldsItsPose) {
    animator->setTrigger("Hint");
    stepFrames(engine, 3, 0.1);
    // The first frame shows t = 0, so three frames reach t = 0.2 / 0.5 = 0.4. The held rotation is
    // about 4, which cannot be confused with an untouched 0.
    float held = tile->localRotation;
    animator->enabled = false;
    animator->setTrigger("Dissapear");
    stepFrames(engine, 5, 0.1);
    EXPECT_EQ(tile->localRotation, held);
    EXPECT_EQ(tile->localScale, Vector3::one());
    animator->enabled = true;
    EXPECT_EQ(animator->currentClip(), "Hint");
}

TEST_F(AnimatorTest, BooleanTurningTruePlaysItsClipOnce) {
    EXPECT_FALSE(animator->getBool("OneStar"));
    animator->setBool("OneStar", true);
    EXPECT_TRUE(animator->getBool("OneStar"));
    stepFrames(engine, 3, 0.1);
    EXPECT_EQ(starPose, 1.0f);
    starPose = -1.0f;
    animator->setBool("OneStar", true);  // no change, no replay
    stepFrames(engine, 3, 0.1);
    EXPECT_EQ(starPose, -1.0f);
    animator->setBool("OneStar", false);
    animator->setBool("TwoStar", true);  // no clip of that name: only stored
    EXPECT_FALSE(animator->getBool("OneStar"));
    EXPECT_TRUE(animator->getBool("TwoStar"));
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, PausedGameStopsAnimationsUnlessTheyRunInRealTime) {
    engine.setTimeScale(0.0);
    animator->setTrigger("Dissapear");
    stepFrames(engine, 10, 0.1);
    EXPECT_EQ(animator->currentClip(), "Dissapear");
    animator->useUnscaledTime = true;
    // Two frames are enough here, not three: the paused frames have already shown the starting
    // pose, so 2 × 0.1 s covers the whole 0.2 s.
    stepFrames(engine, 2, 0.1);
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, InactiveNodeDoesNotAnimate) {
    animator->play("Dissapear");
    tile->setActive(false);
    stepFrames(engine, 10, 0.1);
    EXPECT_EQ(animator->currentClip(), "Dissapear");
    EXPECT_EQ(tile->localScale, Vector3::one());
}

TEST_F(AnimatorTest, UnknownTriggerChangesNothing) {
    animator->setTrigger("NoSuchClip");
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_FALSE(animator->hasClip("NoSuchClip"));
    EXPECT_TRUE(animator->hasClip("Hint"));
}

TEST(ParticleBurstTest, AgesWithScaledTimeAndGoesWhenItsNodeIsDestroyedAfterItsLifetime) {
    Engine engine;
    Node* burst = engine.createNode("ItemExplore");
    ParticleBurst& p = burst->add<ParticleBurst>();
    p.templateName = "Prefab/ItemExplore";
    p.lifetime = 0.5f;
    engine.destroyAfter(burst, p.lifetime);
    stepFrames(engine, 20, 0.02);
    EXPECT_NEAR(p.age, 0.4f, 1e-5f);
    EXPECT_FALSE(p.isFinished());
    // 25 × 0.02 s reaches the 0.5 s given to destroyAfter. The burst goes with its node, so the
    // check looks the name up and leaves p alone.
    stepFrames(engine, 5, 0.02);
    EXPECT_EQ(engine.find("ItemExplore"), nullptr);
}

}  // namespace
