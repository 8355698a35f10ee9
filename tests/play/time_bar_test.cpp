// Tests of the level countdown: warning, star losses, time-out, restart, pause, mark placement.
#include "play/time_bar.h"

#include <gtest/gtest.h>

#include "play/time_text_bar.h"
#include "play_fixture.h"

namespace {

// Runs a TimeBar inside a small hand-built node tree and checks its countdown against stepped
// engine time. The tests arm the bar with startBar, set the star limits with setTarget where they
// need them, step some seconds and then read back stars, marks and fill. startBar goes first
// because a mark's place depends on the total time, which setTarget is not given. The bar reports
// through two callbacks, which the fixture turns into a warning count and a list of time-outs.
class TimeBarTest : public play_test::PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        Node* root = engine.createNode("TimeBar");
        // The root is off the origin and the two ends differ in height, so a mark placed by local
        // coordinates or at the height of the end node fails the placement test.
        root->localPosition = Vector3(40.0f, -10.0f, 0.0f);
        bar = root->addBehaviour<TimeBar>();
        Node* fill = engine.createNode("fill", root);
        fill->add<Image>().fillMethod = FillMethod::Horizontal;
        bar->fillImage = fill;
        bar->start = engine.createNode("start", root);
        bar->start->localPosition = Vector3(-200.0f, 7.0f, 0.0f);
        bar->end = engine.createNode("end", root);
        bar->end->localPosition = Vector3(200.0f, 30.0f, 0.0f);
        // The marks are not handed to the bar as the fill and the ends are; it has to find them,
        // so keep these names and this parent.
        for (const char* name : {"Star1", "Star2", "Star3"}) engine.createNode(name, root);
        bar->onOneMinuteLeft = [this] { ++warnings; };
        bar->onTimeOut = [this](bool byTime) { timeOuts.push_back(byTime); };
    }

    bool markShown(int k) const { return bar->starMark(k)->activeSelf(); }

    TimeBar* bar = nullptr;
    int warnings = 0;
    std::vector<bool> timeOuts;
};

TEST_F(TimeBarTest, StartingArmsTheBar) {
    // Stale values go in first, so the checks below prove that startBar itself resets the stars
    // and the warning flag.
    bar->numStar = 0;
    bar->_isTrigger1MinSound = true;
    bar->startBar(120.0f);
    EXPECT_EQ(bar->totalTime, 120.0f);
    EXPECT_EQ(bar->currentTime, 120.0f);
    EXPECT_TRUE(bar->isRun);
    EXPECT_EQ(bar->getNumStar(), 3);
    EXPECT_FALSE(bar->_isTrigger1MinSound);

    // The second argument is the time left, not the time gone: 30 of 200 left means 170 s have
    // run.
    bar->startBar(200.0f, 30.0f);
    EXPECT_EQ(bar->totalTime, 200.0f);
    EXPECT_EQ(bar->currentTime, 30.0f);
    EXPECT_EQ(bar->getTimeRun(), 170);
    EXPECT_EQ(bar->getTimeRemain(), 30);
}

TEST_F(TimeBarTest, MarksArePlacedBetweenTheEndsAtTheirShareOfTheLimit) {
    bar->startBar(100.0f);
    // Hidden first, to show that setTarget turns the marks on again.
    for (int k = 1; k <= 3; ++k) bar->starMark(k)->setActive(false);
    bar->setTarget(25.0f, 50.0f, 90.0f);
    EXPECT_EQ(bar->timeStar1, 25.0f);
    EXPECT_EQ(bar->timeStar2, 50.0f);
    EXPECT_EQ(bar->timeStar3, 90.0f);
    // World x of start is -160 and of end 240: x = a - (a - b) * limit / total.
    struct Case {
        int k;
        float x;
    };
    // With 100 s in total and 400 units between the ends, a limit of 25 gives -160 + 400 * 0.25 =
    // -60.
    const Case cases[] = {{1, -60.0f}, {2, 40.0f}, {3, 200.0f}};
    for (const Case& c : cases) {
        Node* mark = bar->starMark(c.k);
        EXPECT_TRUE(mark->activeSelf()) << c.k;
        EXPECT_FLOAT_EQ(mark->position().x, c.x) << c.k;
        EXPECT_FLOAT_EQ(mark->position().y, bar->start->position().y) << c.k;
    }
}

TEST_F(TimeBarTest, OneMinuteWarningPlaysOnceWhenLessThanAMinuteIsLeft) {
    struct Case {
        float total;
        double firstSeconds;  // stepped before the first check
        int warningsThen;
    };
    // Stepping 39.5 s of 100 leaves 60.5 s and no warning yet; 40.5 s leaves 59.5 s and warns.
    const Case cases[] = {
        {50.0f, 1.0 / 60.0, 1},  // a short level warns in its first frame
        {100.0f, 39.5, 0},
        {100.0f, 40.5, 1},
    };
    for (const Case& c : cases) {
        warnings = 0;
        bar->startBar(c.total);
        stepSeconds(c.firstSeconds);
        EXPECT_EQ(warnings, c.warningsThen) << c.total << " after " << c.firstSeconds;
        // Five more seconds take the 60.5 s case past the minute and give the other two a chance
        // to warn twice.
        stepSeconds(5.0);
        EXPECT_EQ(warnings, 1) << c.total << ": exactly once";
    }
}

TEST_F(TimeBarTest, StarsAreLostByElapsedTimeSeveralInOneFrame) {
    struct Case {
        float total, remaining;
        float s1, s2, s3;
        int stars;
        bool shown[3];
    };
    const Case cases[] = {
        // A snapshot resumed with 30 s left of 200 s is 170 s in: limits below that go at once.
        {200.0f, 30.0f, 100.0f, 150.0f, 180.0f, 1, {false, false, true}},
        {200.0f, 30.0f, 171.0f, 175.0f, 180.0f, 3, {true, true, true}},
        {200.0f, 10.0f, 100.0f, 150.0f, 180.0f, 0, {false, false, false}},
        {200.0f, 199.5f, 0.25f, 150.0f, 180.0f, 2, {false, true, true}},
    };
    for (const Case& c : cases) {
        bar->startBar(c.total, c.remaining);
        bar->setTarget(c.s1, c.s2, c.s3);
        // Setting limits that have already passed takes no star by itself; the next frame does.
        EXPECT_EQ(bar->getNumStar(), 3);
        step();
        EXPECT_EQ(bar->getNumStar(), c.stars) << c.remaining << " of " << c.total;
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(markShown(k), c.shown[k - 1]) << "Star" << k;
        EXPECT_TRUE(timeOuts.empty());
    }
}

TEST_F(TimeBarTest, StarsGoOneByOneAsTheLimitsPass) {
    bar->startBar(100.0f);
    bar->setTarget(10.0f, 20.0f, 30.0f);
    // The steps add up to 9.5, 10.5, 19.5, 20.5 and 30.5 s, half a second away from each limit, so
    // frame rounding cannot decide the result.
    const std::pair<double, int> checkpoints[] = {{9.5, 3}, {1.0, 2}, {9.0, 2}, {1.0, 1}, {10.0, 0}};
    for (auto [seconds, stars] : checkpoints) {
        stepSeconds(seconds);
        EXPECT_EQ(bar->getNumStar(), stars) << "at " << bar->getTimeRun() << " s";
    }
}

TEST_F(TimeBarTest, TimeOutEndsTheLevelWithNoStarsOnce) {
    bar->startBar(1.0f);
    // The limits lie far beyond the 1 s level, so the stars can only drop to zero through the
    // time-out.
    bar->setTarget(100.0f, 100.0f, 100.0f);
    stepSeconds(0.5);
    EXPECT_EQ(bar->getNumStar(), 3);
    EXPECT_NEAR(bar->fillImage->get<Image>()->fillAmount, 0.5f, 0.02f);
    stepSeconds(0.6);
    EXPECT_FALSE(bar->isRun);
    EXPECT_EQ(bar->getNumStar(), 0);
    ASSERT_EQ(timeOuts.size(), 1u);
    EXPECT_TRUE(timeOuts[0]) << "the loss is marked as caused by time";
    stepSeconds(1.0);
    EXPECT_EQ(timeOuts.size(), 1u);
}

TEST_F(TimeBarTest, RestartAfterAContinueRearmsWarningAndStars) {
    bar->startBar(100.0f);
    bar->setTarget(10.0f, 20.0f, 30.0f);
    // At 45 s only 55 s are left, so the warning has played, and all three limits have passed.
    stepSeconds(45.0);
    ASSERT_EQ(warnings, 1);
    ASSERT_EQ(bar->getNumStar(), 0);

    bar->startBar(100.0f, 30.0f);
    // Read before a frame runs, since 30 s left of 100 is already 70 s in, later than the limits
    // set above.
    EXPECT_EQ(bar->getNumStar(), 3);
    EXPECT_FALSE(bar->_isTrigger1MinSound);
    step();
    EXPECT_EQ(warnings, 2);
}

TEST_F(TimeBarTest, PauseAndTimeScaleZeroStopTheCount) {
    bar->startBar(100.0f);
    stepSeconds(1.0);
    // Compared exactly below: a stopped count must not lose even one frame.
    const float before = bar->currentTime;

    engine.setTimeScale(0.0);
    stepSeconds(5.0);
    EXPECT_EQ(bar->currentTime, before) << "panels stop play with time scale 0";
    engine.setTimeScale(1.0);

    bar->pause();
    stepSeconds(5.0);
    EXPECT_EQ(bar->currentTime, before);
    bar->continueRun();
    // 1 + 10.5 s have counted. The 11.5 s run and 88.5 s left are both cut to whole seconds, so
    // they read 11 and 88.
    stepSeconds(10.5);
    EXPECT_EQ(bar->getTimeRun(), 11);
    EXPECT_EQ(bar->getTimeRemain(), 88);
    EXPECT_NEAR(bar->fillImage->get<Image>()->fillAmount, 0.885f, 0.002f);
}

TEST_F(TimeBarTest, TimeTextCountsWholeSecondsUp) {
    Node* n = textNode("TimeText");
    auto* text = n->addBehaviour<TimeTextBar>();
    EXPECT_TRUE(text->_isRunning) << "runs from creation";
    stepSeconds(2.5);
    EXPECT_EQ(text->GetTime(), 2);
    EXPECT_EQ(textOf(n), "2");
    text->Stop();
    stepSeconds(3.0);
    EXPECT_EQ(textOf(n), "2");
    // StartRun counts from zero again: after 1.25 s the text reads 1, not 3.
    text->StartRun();
    stepSeconds(1.25);
    EXPECT_EQ(textOf(n), "1");
}

}  // namespace
