// The board's pair steps under the play screen's rules: the points of a pair where the play counts them,
// and the hint that spends an item.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "play/map_play.h"
#include "support/board_fixture.h"

namespace {

class BoardPlayRules : public BoardFixture {
  protected:
    // The base SetUp has to run first, since it makes the map that the rules refer to. The map
    // then owns the MapPlay object.
    void SetUp() override {
        BoardFixture::SetUp();
        map->setRules(std::make_unique<MapPlay>(*map));
    }
};

// The first hint only marks both tiles. The second plays the pair: the state and the 10 points
// change within the call, while the cells read -1 only after a frame. The last check covers both
// calls, so one item in all was spent.
TEST_F(BoardPlayRules, TheHintPlaysThePairOnANormalBoardAndOnlyShowsItOnTheTutorial) {
    load(". 5 5 . . . . . . . . . . . . .");
    PlayModes::modePlay = PlayMode::classic;
    map->getNumberKobbleCanEat(0);
    const int hints = Save::getItemCount(Save::itemHint);
    map->isTutorial = true;
    map->Hint();
    EXPECT_TRUE(tile(1, 2)->isHint);
    EXPECT_TRUE(tile(1, 3)->isHint);
    EXPECT_EQ(Save::getItemCount(Save::itemHint), hints) << "the tutorial's hint is free";
    map->isTutorial = false;
    map->Hint();
    EXPECT_EQ(map->mapState, MapState::eating);
    EXPECT_EQ(PlayModes::currentScore, 10);
    step();
    EXPECT_EQ(cell(1, 2), -1);
    EXPECT_EQ(Save::getItemCount(Save::itemHint), hints - 1);
}

// The 5 and the 6 do not match, so there is no pair to show, yet an item goes. With the count at 0
// the hint leaves it there and does not take it to -1.
TEST_F(BoardPlayRules, TheHintWithoutItemsDoesNothingAndAnEmptyListStillSpends) {
    load(". 5 . . . . . 6 . . . . . . . .");
    map->getNumberKobbleCanEat(0);
    map->Hint();
    EXPECT_EQ(store.getInt("num_item_type_0"), 4) << "spent although nothing could be shown";
    store.setInt("num_item_type_0", 0);
    map->Hint();
    EXPECT_EQ(store.getInt("num_item_type_0"), 0);
}

struct ScoreCase {
    int modePlay;
    int levelCurrent;
    int unlockLevel;
    int points;
};

TEST_F(BoardPlayRules, PointsOnlyWhereThePlayCounts) {
    // Mode 0 scores at the unlocked level (5 of 5) but not on a replay of level 3. Mode 1 scores
    // even below the unlocked level, and mode 2 gives nothing even at it.
    const ScoreCase cases[] = {{0, 5, 5, 10}, {0, 3, 5, 0}, {1, 3, 5, 10}, {2, 5, 5, 0}};
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.modePlay) + " level " + std::to_string(c.levelCurrent));
        PlayModes::modePlay = static_cast<PlayMode>(c.modePlay);
        PlayModes::levelCurrent = c.levelCurrent;
        // The score is a running total in a static, so each case starts from 0.
        PlayModes::currentScore = 0;
        store.setInt("unlock_level", c.unlockLevel);
        map->scorePair();
        EXPECT_EQ(PlayModes::currentScore, c.points);
    }
}

}  // namespace
