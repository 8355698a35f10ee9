// Tweens: easing values, end points, delays, paths, value callbacks, pausing and dying with the node.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ease.h"
#include "platform/engine.h"
#include "support/engine_steps.h"

namespace {

// One row of the easing table: a curve and the values it must give at a half and a quarter of the
// way. Two samples are needed because one can hide a difference: Linear and EaseInOutSine both
// give 0.5 at half and only part at the quarter, 0.25 against about 0.146.
struct EaseCase {
    Ease curve;
    float atHalf;
    float atQuarter;
    // GoogleTest prints parameters through this operator, so a failing row shows its curve number
    // instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const EaseCase& c) {
        return os << "curve " << static_cast<int>(c.curve);
    }
};

class Easing : public ::testing::TestWithParam<EaseCase> {};

// Runs once per row of the table below. Inputs outside 0 to 1 must give the nearer end value, so a
// frame that overshoots the duration cannot push a tween past its target.
TEST_P(Easing, StartsAtZeroEndsAtOneAndBendsAsNamed) {
    const EaseCase c = GetParam();
    EXPECT_FLOAT_EQ(ease(c.curve, 0.0f), 0.0f);
    EXPECT_NEAR(ease(c.curve, 0.25f), c.atQuarter, 1e-5f);
    EXPECT_NEAR(ease(c.curve, 0.5f), c.atHalf, 1e-6f);
    EXPECT_NEAR(ease(c.curve, 1.0f), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(ease(c.curve, -0.5f), 0.0f);  // clamped
    EXPECT_NEAR(ease(c.curve, 1.5f), 1.0f, 1e-6f);
}

// The expected numbers follow from the formulas. EaseOutQuart is 1 - (1 - t)^4, so half gives 1 -
// 0.0625 = 0.9375; EaseOutQuad is 1 - (1 - t)^2, so a quarter gives 1 - 0.5625 = 0.4375. The
// Default row repeats the EaseOutQuad numbers, which ties the two together.
INSTANTIATE_TEST_SUITE_P(Curves, Easing,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f, 0.25f},
                                           EaseCase{Ease::EaseInOutSine, 0.5f, 0.1464466f},
                                           EaseCase{Ease::EaseOutQuart, 0.9375f, 0.6835938f},
                                           EaseCase{Ease::EaseOutQuad, 0.75f, 0.4375f},
                                           EaseCase{Ease::Default, 0.75f, 0.4375f}));

// GoogleTest builds a new fixture for each test, so tweens, frame counts and time scale do not
// carry over. The engine is declared before the node because members are initialised in order and
// the node is created from it.
class TweenTest : public ::testing::Test {
  protected:
    Engine engine;
    Node* node = engine.createNode("tile");
};

TEST_F(TweenTest, MoveStartsNextFrameAndEndsExactlyOnTheTarget) {
    int completed = 0;
    std::uint64_t completedAt = 0;
    engine.tweens().move(node, {100, 50, 0}, 1.0f).setEase(Ease::Linear).setOnComplete([&] {
        ++completed;
        completedAt = engine.frameCount();
    });
    // The first step already counts as travel: five steps of 0.1 s make half the duration, hence
    // 50 and 25.
    stepFrames(engine, 5, 0.1);
    EXPECT_NEAR(node->position().x, 50.0f, 1e-4f);
    EXPECT_NEAR(node->position().y, 25.0f, 1e-4f);
    stepFrames(engine, 10, 0.1);
    // Exact equality on purpose: the end must be the target itself, whatever rounding the ten 0.1
    // s steps leave. The five extra frames also show that completion fires once, on frame 10.
    EXPECT_EQ(node->position(), (Vector3{100, 50, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedAt, 10u);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, DefaultEasingIsEaseOutQuad) {
    engine.tweens().move(node, {100, 0, 0}, 1.0f);
    stepFrames(engine, 5, 0.1);
    // Half the time under 1 - (1 - t)^2 is 0.75 of the way; a linear default would give 50.
    EXPECT_NEAR(node->position().x, 75.0f, 1e-3f);
}

TEST_F(TweenTest, DelayHoldsTheNodeAndTheStartIsTakenWhenTheDelayEnds) {
    engine.tweens().move(node, {10, 0, 0}, 1.0f).setDelay(0.5f).setEase(Ease::Linear);
    stepFrames(engine, 4, 0.1);
    EXPECT_EQ(node->position(), Vector3::zero());
    node->localPosition = {-10, 0, 0};  // moved by someone else during the delay
    stepFrames(engine, 6, 0.1);         // 0.5 s delay over, then 0.5 s of travel
    // Halfway from -10 to 10 is 0. Had the start been taken when the tween was created, halfway
    // from 0 to 10 would give 5.
    EXPECT_NEAR(node->position().x, 0.0f, 1e-4f);
    stepFrames(engine, 5, 0.1);
    EXPECT_EQ(node->position().x, 10.0f);
}

TEST_F(TweenTest, MoveLocalWorksInTheParentsUnits) {
    Node* parent = engine.createNode("toasts");
    parent->localPosition = {0, 100, 0};
    parent->localScale = {2, 2, 1};
    Node* toast = parent->addChild("toast");
    toast->localPosition = {0, -165, 0};
    engine.tweens().moveLocal(toast, {0, -115, 0}, 2.5f).setEase(Ease::EaseOutQuart);
    stepSeconds(engine, 2.5, 0.1);
    EXPECT_EQ(toast->localPosition, (Vector3{0, -115, 0}));
    // World y is the parent's 100 plus its scale 2 times the local -115, which is -130.
    EXPECT_EQ(toast->position(), (Vector3{0, -130, 0}));
}

TEST_F(TweenTest, PathIsWalkedAtConstantSpeed) {
    // 30 units right, then 40 up: 70 units in 7 s.
    engine.tweens().movePath(node, {{0, 0, 0}, {30, 0, 0}, {30, 40, 0}}, 7.0f).setEase(Ease::Linear);
    std::vector<Vector3> seen;
    // Three steps of a third make one second, or 10 units of path. Sharing time equally between
    // the two segments would instead reach the corner at 3.5 s and fail the third sample.
    for (int i = 0; i < 7; ++i) {
        engine.step(1.0 / 3.0);
        engine.step(1.0 / 3.0);
        engine.step(1.0 / 3.0);
        seen.push_back(node->position());
    }
    const std::vector<Vector3> expected{{10, 0, 0},  {20, 0, 0},  {30, 0, 0}, {30, 10, 0},
                                        {30, 20, 0}, {30, 30, 0}, {30, 40, 0}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].x, expected[i].x, 1e-3f) << "second " << i + 1;
        EXPECT_NEAR(seen[i].y, expected[i].y, 1e-3f) << "second " << i + 1;
    }
}

TEST_F(TweenTest, PathStartsOnItsFirstPointAfterTheDelay) {
    // The node starts well off the path, so staying here during the delay and then jumping to the
    // first point are both visible.
    node->localPosition = {-500, -500, 0};
    engine.tweens()
        .movePath(node, {{0, 0, 0}, {100, 0, 0}}, 10.0f)
        .setDelay(1.0f)
        .setEase(Ease::EaseInOutSine);
    stepFrames(engine, 9, 0.1);
    EXPECT_EQ(node->position(), (Vector3{-500, -500, 0}));
    engine.step(0.1);  // one second: the delay is over
    EXPECT_EQ(node->position(), Vector3::zero());
    stepSeconds(engine, 5.0, 0.1);
    // At the midpoint the node moves about 15.7 units a second, or 1.57 per step, so a tolerance
    // of 0.5 still catches a slip of one frame.
    EXPECT_NEAR(node->position().x, 50.0f, 0.5f);  // half the time: half the way under in-out sine
}

TEST_F(TweenTest, ValueTweenReportsEveryStepThenCompletesOnce) {
    std::vector<float> values;
    std::vector<std::string> events;
    engine.tweens()
        .value(node, 1.0f, 0.0f, 0.2f)
        .setEase(Ease::Linear)
        .setOnUpdate([&](float v) {
            values.push_back(v);
            events.push_back("update");
        })
        .setOnComplete([&] { events.push_back("complete"); });
    // Four steps of 0.05 s fill the 0.2 s; the other four must add no values and no second
    // completion.
    stepFrames(engine, 8, 0.05);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[0], 0.75f, 1e-5f);
    EXPECT_NEAR(values[1], 0.5f, 1e-5f);
    EXPECT_NEAR(values[2], 0.25f, 1e-5f);
    EXPECT_EQ(values[3], 0.0f);
    // The last update, carrying the exact end value, comes before the completion callback.
    EXPECT_EQ(events.back(), "complete");
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete"), 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweensUnlessTheyIgnoreIt) {
    Node* button = engine.createNode("button");
    engine.tweens().move(node, {10, 0, 0}, 0.5f);
    float alpha = 1.0f;
    engine.tweens().value(button, 1.0f, 0.5f, 0.1f).setIgnoreTimeScale().setOnUpdate([&](float a) {
        alpha = a;
    });
    // The scale changes after both tweens exist, so it must be applied while they run, not fixed
    // at creation.
    engine.setTimeScale(0.0);
    stepFrames(engine, 30);
    EXPECT_EQ(node->position(), Vector3::zero());
    EXPECT_EQ(alpha, 0.5f);
    engine.setTimeScale(1.0);
    stepFrames(engine, 30);
    EXPECT_EQ(node->position().x, 10.0f);
}

TEST_F(TweenTest, TweenDiesWithItsNodeWithoutCompleting) {
    int updates = 0, completes = 0;
    TweenId id = engine.tweens()
                     .value(node, 0, 1, 1.0f)
                     .setOnUpdate([&](float) { ++updates; })
                     .setOnComplete([&] { ++completes; })
                     .id();
    stepFrames(engine, 3);
    node->destroy();
    // Checked before any further step: destroying the node ends its tween at once, not on the next
    // frame.
    EXPECT_FALSE(engine.tweens().isActive(id));
    stepFrames(engine, 100);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, CancelByIdOrByNodeStopsWithoutCompleting) {
    Node* other = engine.createNode("other");
    int completes = 0;
    TweenId a = engine.tweens().move(node, {1, 0, 0}, 1.0f).setOnComplete([&] { ++completes; }).id();
    engine.tweens().moveLocal(node, {1, 0, 0}, 1.0f).setOnComplete([&] { ++completes; });
    engine.tweens().move(other, {1, 0, 0}, 1.0f).setOnComplete([&] { ++completes; });
    EXPECT_TRUE(engine.tweens().cancel(a));
    EXPECT_FALSE(engine.tweens().cancel(a));
    EXPECT_TRUE(engine.tweens().isTweening(node));
    // The count is 1 because the move was already cancelled by id, leaving only the moveLocal on
    // this node.
    EXPECT_EQ(engine.tweens().cancelAll(node), 1);
    EXPECT_FALSE(engine.tweens().isTweening(node));
    stepSeconds(engine, 2.0);
    EXPECT_EQ(completes, 1);  // only the other node's
}

TEST_F(TweenTest, ACompletionMayStartTheNextTweenOrCancelOthers) {
    std::vector<std::string> events;
    // A value tween may have no node. At 10 s it cannot finish within the 0.5 s stepped here, so
    // only the cancel can end it.
    TweenId other = engine.tweens().value(nullptr, 0, 1, 10.0f).id();
    // This callback changes the set of tweens while the engine is stepping them, so the update
    // loop must tolerate both a removal and an addition from inside a completion.
    engine.tweens().move(node, {10, 0, 0}, 0.1f).setOnComplete([&] {
        events.push_back("first done");
        engine.tweens().cancel(other);
        engine.tweens().move(node, {0, 0, 0}, 0.1f).setOnComplete([&] { events.push_back("back home"); });
    });
    stepSeconds(engine, 0.5, 0.05);
    EXPECT_EQ(events, (std::vector<std::string>{"first done", "back home"}));
    EXPECT_EQ(node->position(), Vector3::zero());
    EXPECT_FALSE(engine.tweens().isActive(other));
}

TEST_F(TweenTest, MovingNothingIsHarmless) {
    int completes = 0;
    engine.tweens().move(nullptr, {1, 1, 0}, 0.1f).setOnComplete([&] { ++completes; });
    stepFrames(engine, 20);
    // Unlike a value tween without a node, a move without one never reports completion, so callers
    // cannot rely on the callback to continue a sequence.
    EXPECT_EQ(completes, 0);
}

}  // namespace
