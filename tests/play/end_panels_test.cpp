// The end and offer panels of the play screen hold the board, the item bar and the pause button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game_play_fixture.h"
#include "play/item_controller.h"
#include "play/level_bot.h"

namespace play_test {
namespace {

class EndPanels : public GamePlayFixture {
  protected:
    // Every item button and the pause button, pressed where they stand.
    void pressItemsAndPause() {
        tapNode("Canvas/objBottom/btn_hint");
        stepSeconds(0.5);
        tapNode("Canvas/objBottom/btn_random");
        stepSeconds(0.5);
        tapNode("Canvas/objBottom/btn_MagicWand");
        stepSeconds(0.5);
        tapNode("Canvas/TopBar/btn_Setting");
        stepSeconds(0.5);
    }
    struct Counts {
        int hint, random, wand;
    };
    static Counts counts() {
        return {ItemController::getNumHintItem(), ItemController::getNumRandomItem(),
                ItemController::getMagicWandItem()};
    }
    void expectUnspent(const Counts& before) {
        Counts now = counts();
        EXPECT_EQ(now.hint, before.hint);
        EXPECT_EQ(now.random, before.random);
        EXPECT_EQ(now.wand, before.wand);
        EXPECT_FALSE(map->isShowSetting) << "the pause opened under an end panel";
        EXPECT_FALSE(shown("pn_Setting"));
    }
};

TEST_F(EndPanels, TheWinPanelHoldsTheItemsAndThePause) {
    putLevel("Misson", 1, onePairLevel());
    open();
    pair({1, 1}, {1, 2});
    ASSERT_TRUE(shown("pn_win"));
    const Counts before = counts();
    pressItemsAndPause();
    expectUnspent(before);
    // A shuffle of the empty board must not turn the win into a frozen loss.
    EXPECT_FALSE(map->isGameOver);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    stepSeconds(3.0);
    EXPECT_TRUE(shown("ResultBar/gr_btn_win")) << "Next, Replay and Home never came";
    EXPECT_FALSE(shown("pn_LeveFail"));
    EXPECT_FALSE(shown("pn_OutOfTime"));
}

TEST_F(EndPanels, EveryLossPanelHoldsTheItemsThePauseAndTheBoard) {
    // The countdown ran out with the pair still there: neither a hint nor a touch may win it now.
    for (int continues : {1, 0}) {
        SCOPED_TRACE(continues);
        store.setInt("numberContinueGame", continues);
        store.setInt("unlock_level", 1);
        putLevel("Misson", 1, onePairLevel(5.0f));
        open();
        stepSeconds(6.0);
        ASSERT_TRUE(map->isGameOver);
        ASSERT_TRUE(shown(continues ? "pn_OutOfTime" : "pn_LeveFail"));
        const Counts before = counts();
        pressItemsAndPause();
        expectUnspent(before);
        for (Vec2 cell : {Vec2(1, 1), Vec2(1, 2)}) {
            Vector3 p = LevelBot::pixelOf(*map, cell, 1280, 720);
            engine.input().queueTap(p.x, p.y);
            step();
        }
        stepSeconds(1.0);
        EXPECT_EQ(map->MAP[0][1][1], 0) << "the board took a touch under the panel";
        EXPECT_FALSE(shown("pn_win"));
        EXPECT_EQ(stored("unlock_level", 1), 1);
    }
}

TEST_F(EndPanels, TheItemsRefuseOutsidePlayWithoutSpending) {
    putLevel("Misson", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {3, 3, 1}, {3, 6, 1}}));
    open();
    struct Case {
        const char* why;
        MapState state;
        bool gameOver;
    };
    const Case cases[] = {
        {"result", MapState::result, false},
        {"dialog", MapState::dialog_recover, false},
        {"dealing", MapState::none, false},
        {"moving", MapState::moving, false},
        {"lost while playing", MapState::playing, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        map->mapState = c.state;
        map->isGameOver = c.gameOver;
        const Counts before = counts();
        map->Hint();
        play->ItemRandomMap();
        play->ItemMagicWandMap();
        Counts now = counts();
        EXPECT_EQ(now.hint, before.hint);
        EXPECT_EQ(now.random, before.random);
        EXPECT_EQ(now.wand, before.wand);
        EXPECT_FALSE(map->isMagicWandMap);
        EXPECT_EQ(map->MAP[0][1][1], 0);
    }
}

TEST_F(EndPanels, TheWinPanelLightsTheStarsEarned) {
    for (int wanted : {3, 2, 1}) {
        SCOPED_TRACE(wanted);
        // Three stars for the first 10 s, two until 20 s, one until 30 s.
        nlohmann::json level = nlohmann::json::parse(onePairLevel(40.0f));
        level["time_star_1"] = 30;
        level["time_star_3"] = 10;
        putLevel("Misson", 1, level.dump());
        open();
        for (int frames = 0; play->timeBar->getNumStar() > wanted && frames < 60 * 40; ++frames) step();
        ASSERT_EQ(play->timeBar->getNumStar(), wanted);
        pair({1, 1}, {1, 2});
        ASSERT_TRUE(shown("pn_win"));
        ASSERT_EQ(stored("number_star_level1"), std::max(wanted, stored("number_star_level1")));
        // The stars earned light one after another; by 1.5 s every one of them is lit.
        stepSeconds(1.5);
        for (int k = 1; k <= 3; ++k) {
            const Node* star = panel(("ResultBar/starBar/Star" + std::to_string(k)).c_str());
            ASSERT_NE(star, nullptr);
            EXPECT_EQ(star->get<Image>()->picture, k <= wanted ? "star_full" : "star_empty") << "star " << k;
        }
    }
}

}  // namespace
}  // namespace play_test
