// Tests of the score and level texts, the counting number and the star icon.
#include <gtest/gtest.h>

#include "play/info_bar.h"
#include "play/number_increase.h"
#include "play/score_bar.h"
#include "play/star.h"
#include "play_fixture.h"

namespace {

using ScoreDisplaysTest = play_test::PlayFixture;

// The bar gets both labels before its first frame. After that frame they read 0 and 1, though no
// setter has been called yet.
TEST_F(ScoreDisplaysTest, ScoreBarShowsScoreAndLevel) {
    Node* root = engine.createNode("ScoreBar");
    auto* bar = root->addBehaviour<ScoreBar>();
    bar->scoreTxt = textNode("score", root);
    bar->levelTxt = textNode("level", root);
    step();
    EXPECT_EQ(textOf(bar->scoreTxt), "Score: 0");
    EXPECT_EQ(textOf(bar->levelTxt), "Lv: 1");

    struct Case {
        std::function<void()> act;
        const char* score;
        const char* level;
    };
    // The rows run in order on one bar, and each builds on the one before. SetScore(130) must keep
    // level 7 from setInfo, and setLevel(8) must keep score 130, so reordering the rows changes
    // the expected texts.
    const Case cases[] = {
        {[&] { bar->setInfo(7, 120); }, "Score: 120", "Lv: 7"},
        {[&] { bar->SetScore(130); }, "Score: 130", "Lv: 7"},
        {[&] { bar->setLevel(8); }, "Score: 130", "Lv: 8"},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(textOf(bar->scoreTxt), c.score);
        EXPECT_EQ(textOf(bar->levelTxt), c.level);
    }
}

TEST_F(ScoreDisplaysTest, InfoBarFillsItsTemplate) {
    Node* n = textNode("InfoBar");
    auto* info = n->addBehaviour<InfoBar>();
    step();
    EXPECT_EQ(textOf(n), "Level\n1 \n\nScore\n0");
    info->SetLevel(12);
    info->SetScore(450);
    EXPECT_EQ(textOf(n), "Level\n12 \n\nScore\n450");
    // The new template is checked only after the next setter call. That redraw takes level 12 from
    // the earlier SetLevel and replaces both _tiles marks, not just the first.
    info->textContent = "_tiles/_tiles on _level";
    info->SetScore(3);
    EXPECT_EQ(textOf(n), "3/3 on 12");
}

TEST_F(ScoreDisplaysTest, NumberCountsInJumpsAndLandsOnTheTarget) {
    struct Case {
        const char* shown;
        float to;
        const char* afterOneJump;
    };
    // In each row the first jump is a twentieth of the distance: 200 / 20 = 10 up or down, and 40
    // / 20 = 2. An empty label counts from 0.
    const Case cases[] = {{"100", 300.0f, "110"}, {"300", 100.0f, "290"}, {"", 40.0f, "2"}};
    for (const Case& c : cases) {
        Node* n = textNode("number");
        n->get<Text>()->text = c.shown;
        auto* number = n->addBehaviour<NumberIncrease>();
        int done = 0;
        number->changeTo(c.to, [&] { ++done; });
        engine.step(0.21);  // one jump of 0.2 s
        EXPECT_EQ(textOf(n), c.afterOneJump) << c.shown << " -> " << c.to;
        // Twenty jumps of 0.2 s take 4 s, so 5 s leaves room to land and to show a second call of
        // done.
        stepSeconds(5.0);
        EXPECT_EQ(number->getValue(), static_cast<int>(c.to));
        EXPECT_EQ(done, 1) << "done is called once";
        // The callback refers to this row's done, so its node is destroyed before that variable
        // goes out of scope.
        n->destroy();
        step();
    }
}

TEST_F(ScoreDisplaysTest, NumberAlreadyThereIsDoneAtOnce) {
    Node* n = textNode("number");
    n->get<Text>()->text = "50";
    auto* number = n->addBehaviour<NumberIncrease>();
    int done = 0;
    // No frame has run yet: done must be called inside changeTo itself, and the 30 frames after it
    // must not call it again.
    number->changeTo(50.0f, [&] { ++done; });
    EXPECT_EQ(done, 1);
    step(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(textOf(n), "50");
}

TEST_F(ScoreDisplaysTest, StarShowsExactlyOnePicture) {
    Node* root = engine.createNode("Star");
    auto* star = root->addBehaviour<Star>();
    star->on = engine.createNode("on", root);
    star->off = engine.createNode("off", root);
    star->on->add<Sprite>();
    star->off->add<Sprite>();
    // The second true makes the on picture come back after it was hidden.
    for (bool isOn : {true, false, true}) {
        star->SetActive(isOn);
        EXPECT_EQ(star->on->activeSelf(), isOn);
        EXPECT_EQ(star->off->activeSelf(), !isOn);
    }
}

}  // namespace
