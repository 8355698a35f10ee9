// Dead ends of the play screen: losses that must reach their panel, deals, reshuffles and hints that
// must leave the board playable, and the developer keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/kobble.h"
#include "game_play_fixture.h"
#include "persistence/const.h"
#include "play/game_static.h"
#include "play/item_controller.h"
#include "play/level_bot.h"
#include "play/result_bar.h"

namespace play_test {
namespace {

using nlohmann::json;

// A level of the given tiles whose first board also holds the members given (ice, stones, rules);
// cells named in "stones_fixed" are part of the outline too.
std::string levelWith(const std::vector<Tile>& tiles, const json& boardMembers, float timeDead = 100.0f) {
    json level = json::parse(levelJson(tiles, timeDead));
    json& board = level["list_map"][0];
    for (auto it = boardMembers.begin(); it != boardMembers.end(); ++it) board[it.key()] = it.value();
    if (boardMembers.contains("stones_fixed"))
        for (const json& c : boardMembers["stones_fixed"])
            board["shape"][c["row"].get<int>()]["shape_row"][c["col"].get<int>()] = 1;
    return level.dump();
}

json cells(const std::vector<Vec2>& list) {
    json out = json::array();
    for (Vec2 c : list) out.push_back({{"row", c.R}, {"col", c.C}});
    return out;
}

class DeadEnds : public GamePlayFixture {
  protected:
    void tapCell(Vec2 cell) {
        Vector3 p = LevelBot::pixelOf(*map, cell, 1280, 720);
        engine.input().queueTap(p.x, p.y);
        step();
    }
    std::string row(int r, int from, int to) const {
        std::string out;
        for (int c = from; c <= to; ++c) out += (c > from ? "," : "") + std::to_string(map->MAP[0][r][c]);
        return out;
    }
};

TEST_F(DeadEnds, AnAllFrozenLossReachesItsPanelOnRealTime) {
    // Four tiles, three of them iced: the free one has no partner and no ice can break.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        PlayModes::modePlay = static_cast<PlayMode>(mode);
        store.setInt("numberContinueGame", 1);
        store.setInt("die_froze", 0);
        putLevel(mode == 1 ? "Classic" : "Misson", 1,
                 levelWith({{1, 1, 0}, {1, 3, 0}, {3, 5, 1}, {3, 7, 1}},
                           {{"frozens_fixed", cells({{1, 3}, {3, 5}, {3, 7}})}}));
        open();
        stepSeconds(1.0);
        ASSERT_TRUE(map->isGameOver);
        EXPECT_EQ(map->mapState, MapState::dialog_recover) << "the loss froze with no panel";
        EXPECT_FALSE(shown("pn_OutOfTime")) << "the countdown did not end this level";
        // Ice lost it: the ice continue is offered, as for ice that can no longer break.
        EXPECT_TRUE(shown("pn_continue_die_froze"));
        EXPECT_EQ(stored("die_froze"), 1);
        GameStatic::mapData = nullptr;
    }
}

TEST_F(DeadEnds, AnEarlierIceLossDoesNotTurnTheNextLossIntoTheIceOffer) {
    store.setInt("die_froze", 1);
    store.setInt("numberContinueGame", 1);
    putLevel("Misson", 1, onePairLevel(3.0f));
    open();
    stepSeconds(3.0);
    ASSERT_TRUE(map->isGameOver);
    EXPECT_TRUE(shown("pn_OutOfTime"));
    EXPECT_FALSE(shown("pn_continue_die_froze"));
}

TEST_F(DeadEnds, MajorPlayAfterALeftClassicRunDealsItsBoardOntoTheCells) {
    GameStatic::mapData = json::parse(R"({"left":"by a classic run"})");
    PlayModes::modePlay = PlayMode::major;
    store.setInt("level_major", 1);
    putLevel("Major", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {4, 6, 1}, {4, 7, 1}}));
    open();
    stepSeconds(2.0);
    for (Vec2 cell : {Vec2(1, 1), Vec2(1, 2), Vec2(4, 6), Vec2(4, 7)}) {
        Node* n = map->getKobble(cell.R, cell.C);
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->activeInHierarchy());
        EXPECT_NEAR(n->localPosition.y, map->POS[cell.R][cell.C].y, 0.5f)
            << "the tile stayed above the board";
    }
    EXPECT_EQ(map->mapState, MapState::playing);
}

TEST_F(DeadEnds, AHintDuringTheRemovalNeitherSpendsNorMovesTheWrongCell) {
    // A Left rule over the whole board and a stone in row 1: the removed tile's gap closes up to it.
    const json rule = {{"direction", Const::DIRECTION_LEFT},
                       {"cell1", {{"row", 1}, {"col", 1}}},
                       {"cell2", {{"row", 10}, {"col", 16}}}};
    putLevel("Misson", 1,
             levelWith({{1, 1, 1},
                        {1, 2, 7},
                        {1, 3, 2},
                        {1, 4, 3},
                        {1, 6, 4},
                        {1, 7, 5},
                        {3, 2, 7},
                        {6, 1, 8},
                        {6, 2, 8}},
                       {{"constraint", json::array({rule})}, {"stones_fixed", cells({{1, 5}})}}));
    open();
    ASSERT_EQ(row(1, 1, 7), "1,7,2,3,99,4,5");
    const int hints = ItemController::getNumHintItem();
    map->Select(Vec2(1, 2));
    map->Select(Vec2(3, 2));
    ASSERT_EQ(map->mapState, MapState::eating);
    tapNode("Canvas/objBottom/btn_hint");
    stepSeconds(1.0);
    EXPECT_EQ(ItemController::getNumHintItem(), hints);
    EXPECT_EQ(row(1, 1, 7), "1,2,3,-1,99,4,5");
    EXPECT_EQ(map->MAP[0][6][1], 8) << "the hinted pair was not played";
}

TEST_F(DeadEnds, TouchesWaitForTheDealToEnd) {
    putLevel("Misson", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {4, 6, 1}, {4, 7, 1}}));
    engine.scenes().load(kPlaySceneName);
    step();
    bindMap();
    step(3);
    ASSERT_EQ(map->mapState, MapState::none) << "still dealing";
    tapCell(Vec2(1, 1));
    tapCell(Vec2(1, 2));
    EXPECT_FALSE(map->POS1) << "a touch was taken during the deal";
    stepSeconds(1.5);
    EXPECT_EQ(map->mapState, MapState::playing);
    EXPECT_EQ(map->MAP[0][1][1], 0);
    EXPECT_EQ(map->MAP_FROZEN[0][1][1], -1);
}

TEST_F(DeadEnds, AnAutomaticReshuffleLetsGoOfTheSelection) {
    putLevel("Misson", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {4, 6, 1}, {4, 7, 1}, {7, 3, 2}, {7, 9, 2}}));
    open();
    map->_numberResetMap = 2;
    tapCell(Vec2(4, 6));
    ASSERT_TRUE(map->POS1);
    map->RandomMap(map->indexMap);
    EXPECT_FALSE(map->POS1);
    EXPECT_FALSE(map->POS2);
    for (Kobble* k : map->getListKobble(0))
        EXPECT_TRUE(k->node().get<Sprite>()->colour == Colour::white()) << "still lit: " << k->id;
}

TEST_F(DeadEnds, DeveloperKeyXShowsATwoStarResultAndZHidesAllOfIt) {
    putLevel("Misson", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {4, 6, 1}, {4, 7, 1}}));
    open();
    engine.input().queueKeyPress("X");
    step();
    stepSeconds(5.0);  // the score counts up to 1000 first
    EXPECT_TRUE(shown("pn_win"));
    EXPECT_TRUE(shown("ResultBar"));
    EXPECT_TRUE(shown("ResultBar/gr_btn_win")) << "the result's buttons came";
    EXPECT_EQ(ResultBar::textOf(play->resultBar->txtTime), "1000");
    EXPECT_EQ(ResultBar::textOf(play->resultBar->txtLevel), "Level: 3");
    EXPECT_EQ(map->mapState, MapState::result);
    engine.input().queueKeyPress("Z");
    step();
    stepSeconds(0.5);
    EXPECT_FALSE(shown("pn_win"));
    EXPECT_FALSE(shown("ResultBar")) << "its stars, score and buttons were left floating";
    EXPECT_FALSE(shown("pn_LeveFail"));
}

TEST_F(DeadEnds, AnIceLossPointsAtTheIceThatCanNoLongerBreak) {
    // Once the 0s are gone, nothing stands next to the iced 1: it can never break, while the 2s
    // could still be paired.
    for (Vec2 iced : {Vec2(5, 5), Vec2(2, 8)}) {
        SCOPED_TRACE(iced.Print());
        putLevel("Misson", 1,
                 levelWith({{1, 1, 0}, {1, 2, 0}, {iced.R, iced.C, 1}, {8, 14, 1}, {9, 2, 2}, {9, 3, 2}},
                           {{"frozens_fixed", cells({iced})}}));
        open();
        pair({1, 1}, {1, 2});
        ASSERT_TRUE(map->isGameOver);
        ASSERT_NE(map->finger, nullptr) << "the play screen has no pointer";
        EXPECT_TRUE(map->finger->activeInHierarchy());
        const Vector3 tile = map->getKobble(iced.R, iced.C)->position();
        const Vector3 at = map->finger->position();
        const float unit = map->boardRoot->lossyScale().y;
        EXPECT_NEAR(at.x, tile.x, 0.5f);
        // Upright below the tile, or upside down above it on the low rows.
        const bool above = iced.R <= 3;
        EXPECT_NEAR(at.y, tile.y + (above ? 25.0f : -35.0f) * unit, 0.5f);
        EXPECT_EQ(map->finger->localScale.y < 0, above);
        const Sprite* hand = map->finger->get<Sprite>();
        ASSERT_NE(hand, nullptr);
        EXPECT_FALSE(hand->picture.empty());
    }
}

}  // namespace
}  // namespace play_test
