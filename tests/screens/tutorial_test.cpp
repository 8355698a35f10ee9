// The tutorial scene played through with touches and presses: each step takes only what it asks for.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "board/kobble.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

// One thing a player can do on the tutorial screen.
struct Action {
    enum Kind { Cell, HintCell, Finger, Button } kind;
    Vec2 cell{};                   // Cell
    int hint = 0;                  // HintCell: 1 or 2
    const char* button = nullptr;  // Button
};
Action cell(int r, int c) {
    return {Action::Cell, Vec2(r, c)};
}
Action hintCell(int n) {
    return {Action::HintCell, Vec2(), n};
}
Action finger() {
    return {Action::Finger};
}
Action button(const char* name) {
    return {Action::Button, Vec2(), 0, name};
}

struct Step {
    int step;
    std::vector<Action> refused;  // each leaves the step and the board as they were
    Action advances;
};

const std::vector<Step> kWalk = {
    {1, {cell(8, 12), cell(1, 2), finger()}, cell(8, 6)},
    {2, {cell(1, 15), finger()}, cell(8, 12)},
    {3, {cell(1, 15), cell(5, 8)}, cell(1, 2)},
    {4, {cell(1, 3), finger()}, cell(1, 15)},
    {5, {cell(1, 14)}, cell(1, 3)},
    {6, {cell(1, 5)}, cell(1, 14)},
    {7, {cell(1, 12), cell(1, 1)}, cell(1, 5)},
    {8, {cell(1, 16)}, cell(1, 12)},
    {9, {cell(1, 1), cell(5, 8), button("RandomButton")}, finger()},
    {10, {finger(), hintCell(2)}, hintCell(1)},
    {11, {finger(), button("HintButton")}, hintCell(2)},
    {12, {cell(5, 8), cell(1, 1), button("HintButton")}, button("RandomButton")},
    {13, {cell(5, 9), button("RandomButton")}, finger()},
};

class TutorialScene : public TutorialFixture {
  protected:
    void run(const Action& a) {
        switch (a.kind) {
            case Action::Cell:
                tapCell(a.cell);
                break;
            case Action::HintCell:
                tapCell(a.hint == 1 ? *map->HINT_POS1 : *map->HINT_POS2);
                break;
            case Action::Finger:
                pressFinger();
                break;
            case Action::Button:
                tapNode(find(a.button));
                break;
        }
    }
    // Plays the first `steps` steps the right way.
    void walk(int steps) {
        for (int s = 0; s < steps; ++s) {
            run(kWalk[s].advances);
            settle();
        }
    }
};

TEST_F(TutorialScene, WalksThroughItsThirteenStepsRefusingEveryOtherTouchAndGoesHome) {
    openTutorial();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->showStep1);
    EXPECT_EQ(stored("tutorial"), 1) << "stored as soon as the first step shows";
    const int hints = Save::getItemCount(Save::itemHint);
    const int shuffles = Save::getItemCount(Save::itemRandom);

    for (const Step& s : kWalk) {
        SCOPED_TRACE("step " + std::to_string(s.step));
        ASSERT_EQ(tutorial->step, s.step);
        const tutorial_steps::Step* want = tutorial_steps::at(s.step);
        const std::string say = want->say;
        EXPECT_EQ(tutorial->txt_step->get<Text>()->text, say);
        // The finger hangs under the board on a tile step, under the very button on a button step.
        ASSERT_TRUE(tutorial->finger->activeInHierarchy());
        if (want->type == Tutorial::TYPE_GAME)
            EXPECT_EQ(tutorial->finger->parent(), &map->node());
        else
            EXPECT_EQ(tutorial->finger->parent(), find(want->button));

        for (const Action& a : s.refused) {
            const IntGrid before = map->MAP[0];
            const OptVec2 selection = map->POS1;
            run(a);
            settle();
            EXPECT_EQ(tutorial->step, s.step) << "a refused action moved the step on";
            EXPECT_EQ(map->POS1, selection) << "a refused touch selected a tile";
            EXPECT_TRUE(map->MAP[0] == before) << "a refused action changed the board";
        }
        run(s.advances);
        if (s.step < 13) {
            EXPECT_EQ(tutorial->step, s.step + 1);
            settle();
        }
    }

    // Home in background: the tutorial stays up while the menu loads.
    EXPECT_EQ(engine.scenes().activeScene(), kTutorialSceneName);
    EXPECT_TRUE(engine.scenes().isLoading());
    step(5);
    EXPECT_EQ(engine.scenes().activeScene(), "Main");
    EXPECT_NE(find("MainMenu"), nullptr);
    EXPECT_EQ(stored("tutorial"), 1);
    // The lesson costs nothing and leaves the in-play guidance to the real levels.
    EXPECT_EQ(Save::getItemCount(Save::itemHint), hints);
    EXPECT_EQ(Save::getItemCount(Save::itemRandom), shuffles);
    EXPECT_EQ(stored("str_tutorial_mission"), 0);
}

TEST_F(TutorialScene, PairsTouchedOnTheBoardGoAndTheHintShowsALeftPair) {
    openTutorial();
    walk(8);
    // Four pairs gone, the two left untouched.
    for (Vec2 gone :
         {Vec2(8, 6), Vec2(8, 12), Vec2(1, 2), Vec2(1, 15), Vec2(1, 3), Vec2(1, 14), Vec2(1, 5), Vec2(1, 12)})
        EXPECT_EQ(map->MAP[0][gone.R][gone.C], -1) << gone.R << "," << gone.C;
    EXPECT_EQ(map->MAP[0][1][1], 4);
    EXPECT_EQ(map->MAP[0][5][8], 5);
    pressFinger();
    ASSERT_TRUE(map->HINT_POS1 && map->HINT_POS2);
    const Vec2 a = *map->HINT_POS1, b = *map->HINT_POS2;
    EXPECT_EQ(map->MAP[0][a.R][a.C], map->MAP[0][b.R][b.C]);
    EXPECT_TRUE(map->getKobbleClass(a.R, a.C)->isHint);
    EXPECT_EQ(map->mapState, MapState::playing) << "the tutorial's hint shows the pair, it does not play it";
    tapCell(a);
    tapCell(b);
    settle();
    EXPECT_EQ(map->MAP[0][a.R][a.C], -1);
    EXPECT_EQ(map->MAP[0][b.R][b.C], -1);
    EXPECT_EQ(tutorial->step, 12);
}

TEST_F(TutorialScene, HintIsFreeForAPlayerWithoutHints) {
    store.setInt("num_item_type_0", 0);
    openTutorial();
    walk(8);
    pressFinger();
    EXPECT_EQ(tutorial->step, 10);
    EXPECT_TRUE(map->HINT_POS1.has_value());
    EXPECT_EQ(shopOpened, 0);
    EXPECT_EQ(store.getInt("num_item_type_0"), 0);
}

TEST_F(TutorialScene, LeavingEarlyStillCountsAsStarted) {
    openTutorial();
    tapCell({8, 6});
    tapNode(find("BackButton"));
    step(5);
    EXPECT_EQ(engine.scenes().activeScene(), "Main");
    EXPECT_EQ(stored("tutorial"), 1);
}

TEST_F(TutorialScene, KeepsTheClassicRunsSavedGame) {
    // The player comes from a classic run: the tutorial board must never be saved as that run.
    PlayModes::modePlay = PlayMode::classic;
    store.setString("map_data", "{\"saved\":\"run\"}");
    openTutorial();
    tapCell({8, 6});
    tapCell({8, 12});
    stepSeconds(4.0);
    EXPECT_EQ(store.getString("map_data"), "{\"saved\":\"run\"}");
    EXPECT_EQ(map->logicLevel->level, 9001);
    EXPECT_EQ(map->MAP[0][8][6], -1);
}

TEST_F(TutorialScene, NoCountdownNoScoreLinesAndTheFingerInsteadOfThePlayPointer) {
    openTutorial();
    const Node* canvas = engine.sceneRoot().find("Canvas");
    for (const char* gone :
         {"TopBar/TimeBar", "TopBar/ScoreBar", "TopBar/btn_Setting", "objBottom/btn_MagicWand"})
        EXPECT_FALSE(canvas->find(gone)->activeSelf()) << gone;
    EXPECT_TRUE(shown("objBottom")) << "the item buttons the steps point at";
    EXPECT_FALSE(map->tutorialObj->activeSelf());
    EXPECT_FALSE(canvas->find("tutorialHint")->activeInHierarchy());
    // The finger's tip sits a little right of and below the first tile, which rests where it shows.
    const Vector3 tile = map->getKobble(8, 6)->position();
    const Vector3 at = tutorial->finger->position();
    EXPECT_NEAR(at.x, tile.x + 10.0f, 0.01f);
    EXPECT_NEAR(at.y, tile.y - 20.0f, 0.01f);
    EXPECT_FLOAT_EQ(tutorial->finger->localScale.x, 1.0f);
    const Vector3 glow = tutorial->finger->find("ring")->position();
    EXPECT_NEAR(glow.x, tile.x, 0.01f);
    EXPECT_NEAR(glow.y, tile.y, 0.01f);
}

}  // namespace
}  // namespace tutorial_test
