// The records of ice follow the ice grid: ice_cells keeps them so, and the board invariants name
// each one that strays.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "levels/ice_cells.h"
#include "levels/level_board_fixture.h"
#include "levels/level_rules.h"
#include "support/level_invariants.h"

namespace {

using Cells = std::vector<Vec2>;

// Ice is recorded in several places: the grid, the ice blocks, the flag on each tile, the ice list
// and the list of immovable cells for sliding. These tests change the ice, or a single record of
// it, and ask the invariants whether the rest still agree.
class IceRecords : public LevelBoardFixture {
  protected:
    // Tiles on row 5, a fixed stone at (5,9) and ice on (5,2) and (5,4), laid as filling lays them.
    void deal() {
        // (5,4) is named before (5,2) on purpose. The lists keep this order, which sets them apart
        // from lists built by going through the grid.
        setLevel(
            R"("stones_fixed":[{"row":5,"col":9}],"frozens_fixed":[{"row":5,"col":4},{"row":5,"col":2}])");
        load(onRowFive("1 2 3 4 1 5 5 . # . . . . . . ."));
        layIce();
    }
    // Empty when every rule holds, otherwise the report of the first one that does not.
    std::string broken() const { return level_invariants::firstBroken(*map); }
    // Board text with the given 16 cells on row 5 and rows 4 ... 1 empty.
    static std::string onRowFive(const std::string& cells) {
        // Board text starts with the top row, so the given cells need four rows after them to
        // stand on row 5.
        std::string out = cells + "\n";
        for (int r = 4; r >= 1; --r) out += ". . . . . . . . . . . . . . . .\n";
        return out;
    }
};

TEST_F(IceRecords, EveryRecordFollowsTheGridThroughDealMeltAndNewIce) {
    deal();
    EXPECT_EQ(broken(), "");
    EXPECT_EQ(*ice->list_block_frozen, (Cells{{5, 4}, {5, 2}})) << "the level's order kept";
    EXPECT_EQ(logic->levelData.list_block_stone_and_frozen, (Cells{{5, 9}, {5, 4}, {5, 2}}));
    EXPECT_TRUE(tile(5, 2)->isFrozen && tile(5, 4)->isFrozen && !tile(5, 3)->isFrozen);

    // New ice has to reach both lists, or the tile would be iced but still free to slide.
    ice->genFrozen(Vec2(5, 6));
    EXPECT_EQ(broken(), "");
    EXPECT_EQ(*ice->list_block_frozen, (Cells{{5, 4}, {5, 2}, {5, 6}})) << "new ice joins at the end";
    EXPECT_EQ(logic->levelData.list_block_stone_and_frozen, (Cells{{5, 9}, {5, 4}, {5, 2}, {5, 6}}));

    map->RemoveKobble(Vec2(5, 3), 0);
    // (5,3) lies between the two iced cells, so its removal melts both (5,2) and (5,4). (5,6) is
    // not next to it and keeps its ice.
    map->UpdateFrozenState(Vec2(5, 3));
    EXPECT_EQ(broken(), "");
    EXPECT_EQ(*ice->list_block_frozen, Cells{Vec2(5, 6)});
    EXPECT_EQ(logic->levelData.list_block_stone_and_frozen, (Cells{{5, 9}, {5, 6}})) << "the stone stays";
    EXPECT_FALSE(tile(5, 2)->isFrozen);
}

TEST_F(IceRecords, RelistingStartsBothListsAgainInGridOrder) {
    deal();
    ice->genFrozen(Vec2(5, 6));
    // The order 4, 2, 6 becomes 2, 4, 6 by column, with the fixed stone still ahead of the ice in
    // the combined list.
    ice_cells::relist(*ice);
    EXPECT_EQ(*ice->list_block_frozen, (Cells{{5, 2}, {5, 4}, {5, 6}}));
    EXPECT_EQ(logic->levelData.list_block_stone_and_frozen, (Cells{{5, 9}, {5, 2}, {5, 4}, {5, 6}}));
    EXPECT_EQ(broken(), "");
}

TEST_F(IceRecords, WhileTheDealIsStillFallingTheListsHoldTheIceToCome) {
    setLevel(R"("frozens_fixed":[{"row":5,"col":4}])");
    // layIce() is not called, so the level lists (5,4) while the grid has no ice there.
    load(onRowFive("1 2 3 4 . . . . . . . . . . . ."));
    map->mapState = MapState::none;
    EXPECT_EQ(broken(), "");
    map->mapState = MapState::playing;
    EXPECT_NE(broken(), "") << "once playing, listed ice must be on the grid";
}

// The rules are used without a test for null, so the map must have them attached, as it has in
// these fixtures.
MapIce& iceOf(Map& m) {
    return LevelRules::of(m)->ice;
}

struct StrayCase {
    const char* name;
    // Breaks one record of a board that was whole until then. It gets the map and the level data
    // because the list for sliding is kept in the latter.
    std::function<void(Map&, LevelData&)> stray;
    std::string named;  // a part of the report
};
// Makes a failing case print its name instead of the bytes of the struct. The test library finds
// it because it stands in the same namespace as the type.
void PrintTo(const StrayCase& c, std::ostream* os) {
    *os << c.name;
}

class IceRecordStrays : public IceRecords, public ::testing::WithParamInterface<StrayCase> {};

TEST_P(IceRecordStrays, TheInvariantsNameTheRecordThatStrays) {
    deal();
    // Without a whole board at the start, the report below could come from the deal and not from
    // the stray record.
    ASSERT_EQ(broken(), "");
    GetParam().stray(*map, logic->levelData);
    EXPECT_NE(broken().find(GetParam().named), std::string::npos) << broken();
}

// Since the first broken rule is the one reported, each case changes as little as it can.
// pop_back() takes (5,2) from both lists, because the level names that cell last.
INSTANTIATE_TEST_SUITE_P(
    Cases, IceRecordStrays,
    ::testing::Values(
        StrayCase{"GridLosesIceItsBlockKeeps",
                  [](Map& m, LevelData&) {
                      m.MAP_FROZEN[0][5][2] = -1;
                      // The tile's flag goes together with the grid value, so the block is the
                      // record left behind and the one to be named.
                      m.getKobbleClass(5, 2)->isFrozen = false;
                  },
                  "an ice block over cell (5,2), which has no ice"},
        StrayCase{"BlockGoesGridKeepsIce", [](Map& m, LevelData&) { iceOf(m).getFrozen(5, 2)->destroy(); },
                  "iced cell (5,2) has no ice block"},
        StrayCase{"TwoBlocksOnACell",
                  [](Map& m, LevelData&) {
                      // The second block gets the name used for the block of this cell, so that
                      // both count as ice over (5,2).
                      iceOf(m).AddSpecialItem(97, "frozen_ice", 5, 2)->node().name = "frozen_5_2";
                  },
                  "iced cell (5,2) has 2 ice blocks"},
        StrayCase{"TileForgetsItsIce", [](Map& m, LevelData&) { m.getKobbleClass(5, 4)->isFrozen = false; },
                  "an iced tile that does not know it"},
        StrayCase{"FreeTileMarkedIced", [](Map& m, LevelData&) { m.getKobbleClass(5, 3)->isFrozen = true; },
                  "a free tile marked iced"},
        StrayCase{"ListMissesACell", [](Map& m, LevelData&) { iceOf(m).list_block_frozen->pop_back(); },
                  "iced cell (5,2) is missing from the ice list"},
        StrayCase{"ListHoldsAFreeCell",
                  [](Map& m, LevelData&) { iceOf(m).list_block_frozen->push_back(Vec2(5, 3)); },
                  "the ice list holds (5,3), which has no ice"},
        StrayCase{"ListHoldsACellTwice",
                  [](Map& m, LevelData&) { iceOf(m).list_block_frozen->push_back(Vec2(5, 4)); },
                  "the ice list holds (5,4) twice"},
        StrayCase{"SlidesMissAnIcedCell",
                  [](Map&, LevelData& d) { d.list_block_stone_and_frozen.pop_back(); },
                  "iced cell (5,2) is not immovable for the sliding rules"},
        StrayCase{"SlidesHoldAFreeCell",
                  [](Map&, LevelData& d) { d.list_block_stone_and_frozen.push_back(Vec2(5, 3)); },
                  "the sliding rules hold (5,3) immovable, which is neither a fixed stone nor iced"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
