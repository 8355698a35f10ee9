// Ice over tiles: blocks, putting ice on, breaking it next to removed tiles, grouping, the ice loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "board/ice_loss.h"
#include "levels/level_board_fixture.h"
#include "persistence/string_utils.h"
#include "play/board_sketch.h"
#include "support/level_invariants.h"

namespace {

using Cells = std::vector<Vec2>;
using Rows = std::map<int, std::string>;

// Writes row 10 first and row 1 last, one text line a row, with the cells split by single spaces.
// A row missing from the map, or one shorter than 16 cells, is filled up with dots: {3, "1 2"}
// becomes "1 2" and fourteen dots on the eighth line.
std::string boardOf(const Rows& rows) {
    std::string out;
    for (int r = 10; r >= 1; --r) {
        auto it = rows.find(r);
        std::istringstream in(it == rows.end() ? "" : it->second);
        std::string t, line;
        int n = 0;
        while (in >> t) line += (n++ ? " " : "") + t;
        // n goes on from the cells already read, so a longer row is neither padded nor cut. The
        // test on n keeps a row without cells from starting with a space.
        for (; n < 16; ++n) line += n ? " ." : ".";
        out += line + "\n";
    }
    return out;
}

// Keeps the table's own order, so comparing the result checks the order in which cells joined a
// group as well as which cells they are.
std::vector<std::string> keysOf(const FrozenTable& t) {
    std::vector<std::string> out;
    for (const auto& e : t.entries) out.push_back(e.key);
    return out;
}

class Ice : public LevelBoardFixture {
  protected:
    // A level with no rules (or the board members given); the board drawn as rows, then ice on the
    // given cells.
    void setUp(const Rows& rows, const Cells& iced, const std::string& level = R"("shape":[])") {
        setLevel(level);
        load(boardOf(rows));
        for (Vec2 c : iced) addIce(c);
        // Grouping works on the ice laid so far, so it has to follow the loop; the tests that read
        // singles and groups right after setUp depend on this.
        ice->updateListFrozen();
    }
    bool listed(const Cells& list, Vec2 c) const {
        return std::find(list.begin(), list.end(), c) != list.end();
    }
};

TEST_F(Ice, TheBlockIsANamedSpecialTileOverTheCellUnderTheBoardsOwnNode) {
    setUp({{3, ". . . . . . 4"}}, {});
    // The id goes both into the object and into the ice grid, while the prefix, row and column
    // make the node's name: "frozen_" with 3 and 7 gives frozen_3_7.
    Kobble* k = ice->AddSpecialItem(97, "frozen_", 3, 7);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->node().name, "frozen_3_7");
    EXPECT_EQ(k->node().parent(), &map->node());
    EXPECT_EQ(k->id, 97);
    EXPECT_TRUE(k->isFrozen);
    EXPECT_EQ(k->POS, Vec2(3, 7));
    EXPECT_NEAR(k->node().localPosition.x, map->POS[3][7].x, 1e-4);
    EXPECT_NEAR(k->node().localPosition.y, map->POS[3][7].y, 1e-4);
    ASSERT_NE(k->node().get<Sprite>(), nullptr);
    EXPECT_EQ(k->node().get<Sprite>()->picture, "IceBox");
    EXPECT_EQ(k->node().get<Sprite>()->sortingOrder, 1000) << "drawn above every tile";
    EXPECT_EQ(map->MAP_FROZEN[0][3][7], 97);
    EXPECT_EQ(cell(3, 7), 4) << "the tile keeps its id under the ice";
    EXPECT_TRUE(ice->list_block_frozen->empty()) << "the lists are the caller's";
    // Neither the lists nor a sound come from this call. Both are expected of genFrozen, in the
    // test of generated ice below.
    EXPECT_TRUE(audio.effects().empty());
    EXPECT_EQ(ice->getFrozen(3, 7), &k->node());
    // The same numbers swapped must find nothing, which catches a lookup that mixes up row and
    // column.
    EXPECT_EQ(ice->getFrozen(7, 3), nullptr);
}

TEST_F(Ice, IceGoesOnlyOnAFreeTile) {
    setUp({{2, "1 # % ."}, {1, "2"}}, {Vec2(1, 1)});
    // Row 2 offers in turn a tile, a fixed stone, a movable stone and an empty cell; (1, 1) has a
    // tile that is already under ice. Ice is accepted on the first alone.
    const struct {
        Vec2 cell;
        bool can;
    } cases[] = {{{2, 1}, true}, {{2, 2}, false}, {{2, 3}, false}, {{2, 4}, false}, {{1, 1}, false}};
    for (const auto& c : cases) EXPECT_EQ(ice->canPutFrozen(c.cell), c.can) << c.cell.Print();
}

TEST_F(Ice, GeneratedIceReleasesASelectedTileAndJoinsBothLists) {
    setUp({{4, "1 2 . 1"}}, {});
    touch(Vec2(4, 1));
    ASSERT_EQ(map->POS1, Vec2(4, 1));
    // The list of sounds is compared as a whole further down, so whatever the touch played has to
    // be dropped first.
    audio.clear();
    ice->genFrozen(Vec2(4, 1));
    EXPECT_FALSE(map->POS1.has_value());
    EXPECT_EQ(tile(4, 1)->node().get<Sprite>()->colour, Colour::white()) << "deselected";
    EXPECT_EQ(map->MAP_FROZEN[0][4][1], 97);
    EXPECT_NE(ice->getFrozen(4, 1), nullptr);
    EXPECT_EQ(audio.effects(), std::vector<std::string>{"sound_ice_add"});
    // Two separate records have to gain the cell: the board's list of ice, and the level's list of
    // cells that do not move, which also holds the stones.
    EXPECT_EQ(*ice->list_block_frozen, Cells{Vec2(4, 1)});
    EXPECT_EQ(logic->levelData.list_block_stone_and_frozen, Cells{Vec2(4, 1)});
    EXPECT_TRUE(tile(4, 1)->isFrozen);

    // A hinted tile loses its hint the same way.
    map->HINT_POS1 = Vec2(4, 2);
    tile(4, 2)->Hint();
    ice->genFrozen(Vec2(4, 2));
    EXPECT_FALSE(tile(4, 2)->isHint);
}

TEST_F(Ice, RemovingWithoutTheEffectIsSilent) {
    setUp({{4, "1 2"}}, {Vec2(4, 1)});
    // Set by hand so that finding it cleared below proves a change, whatever laying the ice did to
    // the flag.
    tile(4, 1)->isFrozen = true;
    ice->removeFrozen(4, 1, false);
    EXPECT_EQ(ice->getFrozen(4, 1), nullptr) << "gone at once, not at the end of the frame";
    EXPECT_EQ(map->MAP_FROZEN[0][4][1], -1);
    EXPECT_FALSE(tile(4, 1)->isFrozen);
    EXPECT_TRUE(ice->list_block_frozen->empty());
    EXPECT_TRUE(audio.effects().empty());
    EXPECT_EQ(breakEffects(), 0);
    // The lookup by cell must deny the block straight after the removal, but its node may stay
    // under the board until the frame has run; the search by name therefore waits for a step.
    step();
    EXPECT_EQ(map->node().find("frozen_4_1"), nullptr);
}

TEST_F(Ice, BreakingShowsOneEffectOverTheCellForTwoSeconds) {
    setUp({{4, ". . . . 1"}}, {Vec2(4, 5)});
    ice->removeFrozen(4, 5, true);
    ice->removeFrozen(4, 5, true);  // nothing left to break: no second effect
    EXPECT_EQ(effectCount("sound_ice_break"), 1);
    ASSERT_EQ(breakEffects(), 1);
    Node* fx = map->node().find("IceBreakParticle");
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(fx->localPosition.x, map->POS[4][5].x, 1e-4);
    EXPECT_NEAR(fx->localPosition.y, map->POS[4][5].y, 1e-4);
    // The two waits stand on either side of the two seconds: after 1.9 the effect must still be
    // there, after 2.1 it must be gone. The tenth on each side leaves room for the length of a
    // frame.
    stepSeconds(1.9);
    EXPECT_EQ(breakEffects(), 1);
    stepSeconds(0.2);
    EXPECT_EQ(breakEffects(), 0);
}

TEST_F(Ice, UpdatingTheDataDropsOnlyTheFirstEqualEntry) {
    setUp({}, {});
    // The equal entries stand at both ends so that the result tells which one went: dropping the
    // last would leave (3, 3), (4, 4) instead of (4, 4), (3, 3).
    logic->levelData.list_block_stone_and_frozen = {{3, 3}, {4, 4}, {3, 3}};
    ice->updateDataFrozen(3, 3);
    EXPECT_EQ(logic->levelData.list_block_stone_and_frozen, (Cells{{4, 4}, {3, 3}}));
}

// The board, the ice and the removals are the input, the rest is what must follow. One number
// serves for the visible effects and the sounds, since a broken block gives one of each.
struct BreakCase {
    const char* name;
    Rows board;
    Cells ice;
    Cells removed;  // tiles removed, then their neighbours' ice broken, in this order
    Cells broken;   // in the order their lines are queued for the sliding rules
    int effects;
};
// GoogleTest finds this overload through the argument's type and prints the case by name in a
// failure, instead of dumping its bytes.
void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter comes in through WithParamInterface because Ice already derives from a test
// fixture; TestWithParam would bring in a second testing::Test base.
class IceBreaking : public Ice, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(IceBreaking, ARemovedTileBreaksTheIceOfItsDirectNeighbours) {
    const BreakCase& c = GetParam();
    setUp(c.board, c.ice, R"("stones_fixed":[{"row":9,"col":16}])");  // a stone's entry stays
    // The stone from the level stands before the ice that setUp added. It shares the list with the
    // ice, so it shows that a break takes out its own cell and not simply the first entry.
    ASSERT_EQ(logic->levelData.list_block_stone_and_frozen.front(), Vec2(9, 16));
    // Both cells of a pair are emptied before any ice is looked at. With ice on (4, 5) between (4,
    // 4) and (4, 6), the first pass breaks it and the second finds nothing, hence one effect and
    // one queued cell.
    for (Vec2 p : c.removed) map->RemoveKobble(p, 0);
    for (Vec2 p : c.removed) map->UpdateFrozenState(p);

    EXPECT_EQ(logic->list_pos_need_update, c.broken);
    EXPECT_EQ(breakEffects(), c.effects);
    EXPECT_EQ(effectCount("sound_ice_break"), c.effects);
    for (Vec2 i : c.ice) {
        bool broke = listed(c.broken, i);
        EXPECT_EQ(map->MAP_FROZEN[0][i.R][i.C], broke ? -1 : 97) << i.Print();
        EXPECT_EQ(ice->getFrozen(i.R, i.C) == nullptr, broke) << i.Print();
        EXPECT_EQ(listed(*ice->list_block_frozen, i), !broke) << i.Print();
        EXPECT_EQ(listed(logic->levelData.list_block_stone_and_frozen, i), !broke) << i.Print();
        // Says something about broken ice alone: it must have left the singles. Ice that stayed
        // may be a single or belong to a group, and then the expression is false either way.
        EXPECT_EQ(listed(ice->list_block_frozen_normal, i) && broke, false) << "grouping refreshed";
        if (broke) {
            EXPECT_FALSE(tile(i.R, i.C)->isFrozen);
        }
    }
    EXPECT_TRUE(listed(logic->levelData.list_block_stone_and_frozen, Vec2(9, 16)));
}

// With all four sides of (5, 5) iced, the expected order is the row below, the row above, the left
// and the right cell, although the ice was laid right, above, left, below. The order of the queue
// is part of what the sliding rules receive. The last argument turns each name into part of the
// test's name, so names are limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, IceBreaking,
    ::testing::Values(
        BreakCase{"IceBetweenBothCellsOfAPairBreaksOnce",
                  {{4, ". . . 1 2 1"}},
                  {{4, 5}},
                  {{4, 4}, {4, 6}},
                  {{4, 5}},
                  1},
        BreakCase{
            "OnlyTheDirectNeighbourBreaks", {{5, ". . . 1 2 3"}}, {{5, 5}, {5, 6}}, {{5, 4}}, {{5, 5}}, 1},
        BreakCase{"AllIcedNeighboursBreakAtOnceInNeighbourOrder",
                  {{6, ". . . . 1"}, {5, ". . . 2 3 4"}, {4, ". . . . 5"}},
                  {{5, 6}, {6, 5}, {5, 4}, {4, 5}},
                  {{5, 5}},
                  {{4, 5}, {6, 5}, {5, 4}, {5, 6}},
                  4},
        BreakCase{"DiagonalIceStays", {{6, ". . . . . 1"}, {5, ". . . . 2"}}, {{6, 6}}, {{5, 5}}, {}, 0},
        BreakCase{"NoNeighbourIcedBreaksNothing", {{5, "1 2"}}, {{5, 2}}, {{3, 3}}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The playing cells are rows 1 to 10 and columns 1 to 16, with a margin one cell wide around them.
// Each case puts ice on the margin directly, without asking canPutFrozen, and then reports the
// inner cell beside it as removed. The ice of earlier cases stays on the board, so the two closing
// checks cover all four sides together.
TEST_F(Ice, TheMarginRowsAndColumnsNeverBreak) {
    setUp({}, {});
    const struct {
        Vec2 removed, margin;
    } cases[] = {{{1, 5}, {0, 5}}, {{10, 5}, {11, 5}}, {{5, 1}, {5, 0}}, {{5, 16}, {5, 17}}};
    for (const auto& c : cases) {
        ice->AddSpecialItem(97, "frozen_", c.margin.R, c.margin.C);
        map->UpdateFrozenState(c.removed);
        EXPECT_EQ(map->MAP_FROZEN[0][c.margin.R][c.margin.C], 97) << c.margin.Print();
        EXPECT_NE(ice->getFrozen(c.margin.R, c.margin.C), nullptr) << c.margin.Print();
    }
    EXPECT_TRUE(logic->list_pos_need_update.empty());
    EXPECT_TRUE(audio.effects().empty());
}

struct EdgeCase {
    const char* name;
    Rows board;
    Vec2 ice;
    Vec2 a, b;  // the pair touched; a stands next to the ice
};
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

// Drives whole moves through touches, where IceBreaking calls the removal and the breaking itself.
class IceOnTheEdge : public Ice, public ::testing::WithParamInterface<EdgeCase> {};

// The inner cells next to the margin hold ice like any other: a pair taken beside it breaks it, and
// the records of ice follow the grid.
TEST_P(IceOnTheEdge, APairTakenBesideIceOnAnInnerEdgeBreaksIt) {
    const EdgeCase& c = GetParam();
    setUp(c.board, {c.ice});
    ASSERT_EQ(map->MAP_FROZEN[0][c.ice.R][c.ice.C], 97);
    // An empty string means that no invariant is broken. Asking before the touches as well puts
    // the blame for a later failure on the move and not on the drawn board.
    ASSERT_EQ(level_invariants::firstBroken(*map), "");
    touch(c.a);
    touch(c.b);
    // Gives the taking of the pair and the breaking time to run to their end before the grids are
    // read.
    stepSeconds(1.0);
    EXPECT_EQ(cell(c.a.R, c.a.C), -1) << "the pair was taken";
    EXPECT_EQ(map->MAP_FROZEN[0][c.ice.R][c.ice.C], -1) << "the ice broke";
    EXPECT_EQ(ice->getFrozen(c.ice.R, c.ice.C), nullptr);
    EXPECT_EQ(effectCount("sound_ice_break"), 1);
    // The tile is looked up at the cell where it was drawn, which works because this level has no
    // rule that slides tiles after a pair.
    EXPECT_FALSE(tile(c.ice.R, c.ice.C)->isFrozen);
    EXPECT_EQ(level_invariants::firstBroken(*map), "");
}

// In each case the two 1s are the pair taken. The "3 4 4" elsewhere gives the iced 3 a partner and
// leaves a free pair on the board once the 1s are gone. At the top, for example, (9, 5) touches
// the ice on (10, 5), while (9, 7) stands two columns away and touches none.
INSTANTIATE_TEST_SUITE_P(
    Cases, IceOnTheEdge,
    ::testing::Values(
        EdgeCase{
            "TopInnerRow", {{10, ". . . . 3"}, {9, ". . . . 1 . 1"}, {1, "3 4 4"}}, {10, 5}, {9, 5}, {9, 7}},
        EdgeCase{
            "BottomInnerRow", {{2, ". . . . 1 . 1"}, {1, ". . . . 3"}, {9, "3 4 4"}}, {1, 5}, {2, 5}, {2, 7}},
        EdgeCase{"RightmostInnerColumn",
                 {{5, ". . . . . . . . . . . . . . 1 3"}, {3, ". . . . . . . . . . . . . . 1"}, {9, "3 4 4"}},
                 {5, 16},
                 {5, 15},
                 {3, 15}},
        EdgeCase{
            "LeftmostInnerColumn", {{5, "3 1"}, {3, ". 1"}, {9, ". . . 3 4 4"}}, {5, 1}, {5, 2}, {3, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ice, AMeltedCellLeavesTheImmovableCellsBeforeThePairsCells) {
    setLevel(R"("stones_fixed":[{"row":3,"col":9}],"frozens_fixed":[{"row":3,"col":5}])");
    load(boardOf({{3, "1 2 3 4 5 6 7 8 #"}}));
    // Here the ice comes from the level's own data and not from setUp, so the list starts with the
    // stone and then the ice, the order checked next.
    layIce();
    ASSERT_EQ(logic->levelData.list_block_stone_and_frozen, (Cells{{3, 9}, {3, 5}}));
    map->RemoveKobble(Vec2(3, 4), 0);
    map->RemoveKobble(Vec2(3, 7), 0);
    // (3, 4) lies beside the ice on (3, 5). The neighbours of (3, 7) carry none, so its call must
    // add nothing to the queue.
    map->UpdateFrozenState(Vec2(3, 4));
    map->UpdateFrozenState(Vec2(3, 7));
    EXPECT_EQ(logic->levelData.list_block_stone_and_frozen, Cells{Vec2(3, 9)});
    EXPECT_TRUE(ice->list_block_frozen->empty());
    EXPECT_TRUE(logic->levelData.list_block_frozen_fixed.empty()) << "one list shared with the level";
    EXPECT_EQ(logic->list_pos_need_update, Cells{Vec2(3, 5)});
    // The tiles were removed by direct calls, so the selection that a touched pair would have left
    // is put in place by hand before the shift.
    map->POS1 = Vec2(3, 4);
    map->POS2 = Vec2(3, 7);
    map->shiftAfterPair();
    // The queue is used up by the shift, so a melted cell is not carried over to the next pair.
    EXPECT_TRUE(logic->list_pos_need_update.empty());
}

// A cell with no iced neighbour belongs in normal; cells that touch by a side form a group,
// written as "row_column" keys.
struct GroupCase {
    const char* name;
    Cells ice;  // in the order of the board's list
    Cells normal;
    std::vector<std::vector<std::string>> groups;
};
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class IceGrouping : public Ice, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(IceGrouping, SinglesAndOrthogonallyJoinedGroups) {
    const GroupCase& c = GetParam();
    setUp({}, c.ice);
    // setUp has already grouped the ice once. The second call must rebuild both results; lists
    // that were merely added to would now hold each cell twice.
    ice->updateListFrozen();
    EXPECT_EQ(ice->list_block_frozen_normal, c.normal);
    std::vector<std::vector<std::string>> groups;
    for (const auto& g : ice->list_block_frozen_special) groups.push_back(keysOf(g));
    EXPECT_EQ(groups, c.groups);
    for (const auto& g : ice->list_block_frozen_special)
        for (const auto& e : g.entries) EXPECT_EQ(e.key, e.cell.key());
}

// Keys are expected in the order the cells joined. In the chain, 2_5 opens the group and 2_4, 2_3
// and 2_2 follow as each touches the one before. In the last case (8, 7) and (7, 8) both touch (7,
// 7) and join it, although the single (5, 10) stands between them in the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, IceGrouping,
    ::testing::Values(GroupCase{"NoIce", {}, {}, {}},
                      GroupCase{"SideBySideIsOneGroup", {{2, 2}, {2, 3}}, {}, {{"2_2", "2_3"}}},
                      GroupCase{"DiagonalCellsAreTwoSingles", {{2, 2}, {3, 3}}, {{2, 2}, {3, 3}}, {}},
                      // The end of the chain comes first: the group grows over two passes.
                      GroupCase{"AChainListedOutOfOrderIsStillOneGroup",
                                {{2, 5}, {2, 2}, {2, 3}, {2, 4}},
                                {},
                                {{"2_5", "2_4", "2_3", "2_2"}}},
                      GroupCase{"TwoGroupsAndASingle",
                                {{2, 2}, {2, 3}, {7, 7}, {5, 10}, {8, 7}, {7, 8}},
                                {{5, 10}},
                                {{"2_2", "2_3"}, {"7_7", "8_7", "7_8"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DestroyCase {
    const char* name;
    Rows board;
    Cells ice;  // the first is the cell asked about
    bool can;
};
void PrintTo(const DestroyCase& c, std::ostream* os) {
    *os << c.name;
}

class IceDestroyable : public Ice, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(IceDestroyable, IceCanBreakWhileARemovableNeighbourIsLeft) {
    const DestroyCase& c = GetParam();
    setUp(c.board, c.ice);
    // Just the first iced cell is asked about; further ice is there as a neighbour that cannot
    // help.
    EXPECT_EQ(ice->canDestroyFrozen(c.ice.front()), c.can);
}

// In the case with stones, (5, 5) has a stone above and to the left, an iced tile to the right and
// an empty cell below, and none of them can break it. A movable stone does count, even with no
// free tile near, while a tile that touches by a corner does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, IceDestroyable,
    ::testing::Values(
        DestroyCase{"EmptyAround", {{5, ". . . . 1"}}, {{5, 5}}, false},
        DestroyCase{"StonesEmptyAndIceAround",
                    {{6, ". . . . #"}, {5, ". . . # 1 2"}, {4, ". . . . ."}},
                    {{5, 5}, {5, 6}},
                    false},
        DestroyCase{"AFreeTileAround", {{5, ". . . . 1 2"}}, {{5, 5}}, true},
        DestroyCase{"AMovableStoneAround", {{5, ". . . . 1"}, {4, ". . . . %"}}, {{5, 5}}, true},
        DestroyCase{"AFreeTileOnlyDiagonally", {{6, ". . . . . 2"}, {5, ". . . . 1"}}, {{5, 5}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing cell is answered with true, so it can never be taken for hopeless ice.
TEST_F(Ice, NoCellCanAlwaysBeDestroyed) {
    setUp({}, {});
    EXPECT_TRUE(ice->canDestroyFrozen(std::nullopt));
}

struct AllFrozenCase {
    const char* name;
    Rows board;
    Cells ice;
    bool lost;
};
void PrintTo(const AllFrozenCase& c, std::ostream* os) {
    *os << c.name;
}

class IceAllFrozen : public Ice, public ::testing::WithParamInterface<AllFrozenCase> {};

// Taking a pair needs two free tiles, so with one or none no move is left, wherever the ice lies.
TEST_P(IceAllFrozen, AtMostOneFreeTileLeftLosesTheLevel) {
    const AllFrozenCase& c = GetParam();
    setUp(c.board, c.ice);
    EXPECT_EQ(map->checkGameOverByAllFrozen(0), c.lost);
}

// Stones of either kind are not free tiles: in "1 2 # %" with the 1 iced, only the 2 counts. Two
// free tiles are enough to go on even if they differ, as the 3 and 4 do in the third case, and
// however far apart they are; this check neither matches nor connects them.
INSTANTIATE_TEST_SUITE_P(
    Cases, IceAllFrozen,
    ::testing::Values(
        AllFrozenCase{"OneFreeTileTheRestIced", {{5, "1 2 3 4"}}, {{5, 1}, {5, 2}, {5, 4}}, true},
        AllFrozenCase{"OneFreeTileAmongStones", {{5, "1 2 # %"}}, {{5, 1}}, true},
        AllFrozenCase{"TwoFreeTilesSideBySide", {{5, "1 2 3 4"}}, {{5, 1}, {5, 2}}, false},
        AllFrozenCase{
            "TwoFreeTilesInFarCorners",
            {{10, "1 . . . . . . . . . . . . . . ."}, {5, "3"}, {1, ". . . . . . . . . . . . . . . 2"}},
            {{5, 1}},
            false}),
    [](const auto& info) { return std::string(info.param.name); });

class IceLoss : public Ice {
  protected:
    void SetUp() override {
        // Runs first because the engine and the board used below are set up there.
        Ice::SetUp();
        Node* f = engine.createNode("finger");
        // Starting from a scale of one, the sign of y later tells whether the pointer stands
        // upright or has been turned over.
        f->localScale = Vector3(1, 1, 1);
        map->finger = f;
    }
    int storedDieFroze() const { return store.getInt("die_froze", 0); }
};

TEST_F(IceLoss, AHopelessSingleIceZoomsToItAndIsStored) {
    // A free pair elsewhere, so only the hopeless ice loses.
    setUp({{6, ". . . . #"}, {5, ". . . # 4 #"}, {1, "3 3"}}, {{5, 5}});
    // Rules out the count of free tiles as the cause, so the loss on the next line must come from
    // the walled-in ice.
    ASSERT_FALSE(map->checkGameOverByAllFrozen(0));
    EXPECT_TRUE(map->checkGameOver());

    ASSERT_EQ(recording->toasts.size(), 1u);
    EXPECT_EQ(recording->toasts[0].text, StringUtils::can_not_eat_ice);
    EXPECT_FALSE(recording->toasts[0].useLastToast);
    EXPECT_FLOAT_EQ(recording->toasts[0].seconds, 5.0f);
    ASSERT_EQ(recording->zooms.size(), 1u);
    const auto& z = recording->zooms[0];
    // The target is worked out from the cell: column 5 gives 5 - 8 = -3, doubled to -6 cell
    // widths, and row 5 gives 2 * 5 - 12 = -2 cell heights.
    EXPECT_FLOAT_EQ(z.target.x, (5 - 8) * Map::CELL_WIDH * 2.0f);
    EXPECT_FLOAT_EQ(z.target.y, (2 * 5 - 12) * Map::CELL_HEIGHT * 1.0f);
    EXPECT_FLOAT_EQ(z.target.z, -10.0f);
    EXPECT_FLOAT_EQ(z.amount, 80.0f);
    EXPECT_FLOAT_EQ(z.seconds, 1.3f);
    // The losses to ice are counted in a static and in the store, and both have to go up together.
    EXPECT_EQ(Map::dieFrozens, 1);
    EXPECT_EQ(storedDieFroze(), 1);

    // The pointer stands upright below the tile.
    EXPECT_EQ(map->finger->parent(), &map->node());
    Vector3 t = tile(5, 5)->node().localPosition;
    EXPECT_NEAR(map->finger->localPosition.x, t.x, 1e-3);
    EXPECT_NEAR(map->finger->localPosition.y, t.y - 35.0f, 1e-3);
    EXPECT_GT(map->finger->localScale.y, 0.0f);
}

TEST_F(IceLoss, OnALowRowThePointerHangsUpsideDownAboveTheTile) {
    setUp({{3, ". . . . #"}, {2, ". . . # 4 #"}, {7, "3 3"}}, {{2, 5}});
    EXPECT_TRUE(map->checkGameOver());
    Vector3 t = tile(2, 5)->node().localPosition;
    // On row 2 the pointer sits 25 above the tile instead of 35 below it as on row 5, and a
    // negative y scale flips it to point down.
    EXPECT_NEAR(map->finger->localPosition.y, t.y + 25.0f, 1e-3);
    EXPECT_LT(map->finger->localScale.y, 0.0f);
    ASSERT_EQ(recording->zooms.size(), 1u);
    EXPECT_FLOAT_EQ(recording->zooms[0].target.y, (2 * 2 - 12) * Map::CELL_HEIGHT * 1.0f);
}

TEST_F(IceLoss, AHopelessGroupZoomsToItsLastCell) {
    // Stones close off all six sides of the two iced cells, so neither has a neighbour that could
    // free it.
    setUp({{6, ". . . . # #"}, {5, ". . . # 4 5 #"}, {4, ". . . . # #"}, {1, "3 3"}}, {{5, 5}, {5, 6}});
    ASSERT_EQ(ice->list_block_frozen_special.size(), 1u);
    EXPECT_TRUE(map->checkGameOver());
    ASSERT_EQ(recording->zooms.size(), 1u);
    // The last cell is in column 6, which gives (6 - 8) * 2 = -4 cell widths; a zoom to the first
    // cell would give -6.
    EXPECT_FLOAT_EQ(recording->zooms[0].target.x, (6 - 8) * Map::CELL_WIDH * 2.0f);
}

TEST_F(IceLoss, IceThatCanStillBreakIsNoLoss) {
    // The free 6 on (5, 7) touches only the second iced cell. The first has stones, ice and an
    // empty cell around it, yet the group is judged as a whole, and one cell that can break saves
    // it.
    setUp({{6, ". . . . # #"}, {5, ". . . # 4 5 6"}, {1, "3 3"}}, {{5, 5}, {5, 6}});
    EXPECT_FALSE(map->checkGameOver());
    EXPECT_TRUE(recording->zooms.empty());
    EXPECT_TRUE(recording->toasts.empty());
    EXPECT_EQ(Map::dieFrozens, 0);
    EXPECT_EQ(storedDieFroze(), 0);
}

TEST_F(IceLoss, EveryTileIcedButOneLosesWithoutAZoom) {
    // The ice has a free tile beside it and so is not hopeless. The loss comes from the count of
    // free tiles, which has no single cell to zoom to.
    setUp({{5, "1 2"}}, {{5, 1}});
    EXPECT_TRUE(map->checkGameOver());
    EXPECT_TRUE(recording->zooms.empty());
}

// An automatic reshuffle does not start on a board where ice leaves one free tile: the level is lost.
TEST_F(Ice, AllTilesFrozenButOneLosesBeforeShuffling) {
    load(". 1 1 2 . . . . . . . . . . . .");
    // Written straight into the grid, with no blocks and no list entries: the count of free tiles
    // needs nothing else. Ice on both 1s leaves the 2 in column 4 as the one free tile.
    map->MAP_FROZEN[0][1][2] = 97;
    map->MAP_FROZEN[0][1][3] = 97;
    EXPECT_TRUE(map->checkGameOverByAllFrozen(0));
    map->_resetMap(0);
    EXPECT_TRUE(map->isGameOver);
    // The lost level also stops the clock.
    EXPECT_EQ(engine.timeScale(), 0.0f);
    // Freeing one cell brings the count to two, and the same check no longer reports a loss.
    map->MAP_FROZEN[0][1][3] = -1;
    EXPECT_FALSE(map->checkGameOverByAllFrozen(0));
}

}  // namespace

namespace {

struct LossCase {
    const char* name;
    Rows board;
    Cells ice;
    bool lost;
};
void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.name;
}

class IceLossJudges : public Ice, public ::testing::WithParamInterface<LossCase> {};

// The game's loss test, the bot's picture of the board and the rule over the bare grids (the level
// generator's) give one answer on every board.
TEST_P(IceLossJudges, TheGameTheBotAndTheGridRuleAgree) {
    const LossCase& c = GetParam();
    setUp(c.board, c.ice);
    EXPECT_EQ(isIceLoss(map->MAP[0], map->MAP_FROZEN[0]), c.lost);
    EXPECT_EQ(BoardSketch::of(*map).isIceLost(), c.lost);
    // Asked last because this one acts on its answer: a loss through hopeless ice also shows a
    // message, zooms and is counted, while the two lines above are asked for their answer alone.
    EXPECT_EQ(map->checkGameOver(), c.lost);
}

// The second and third boards differ in one cell: with a fixed stone on (1, 1) the ice on (1, 2)
// is shut in, with a crate there it is not. The fourth and fifth differ mainly by the 4 on (2, 1),
// a free tile above the first iced cell that saves the whole group. The last has free neighbours
// but a single free tile, so it falls under the count.
INSTANTIATE_TEST_SUITE_P(
    Cases, IceLossJudges,
    ::testing::Values(LossCase{"AFreeNeighbour", {{1, "1 2 # 3 3"}}, {{1, 2}}, false},
                      LossCase{"WalledInByStones", {{2, ". #"}, {1, "# 2 # 3 3"}}, {{1, 2}}, true},
                      LossCase{"ACrateMaySlideOff", {{2, ". #"}, {1, "% 2 # 3 3"}}, {{1, 2}}, false},
                      LossCase{"AGroupWithoutABreaker", {{1, "1 2 # 3 3"}}, {{1, 1}, {1, 2}}, true},
                      LossCase{"AGroupWithOne", {{2, "4"}, {1, "1 2 # 3 3 4"}}, {{1, 1}, {1, 2}}, false},
                      LossCase{"OneFreeTileLeft", {{1, "1 1 2 2"}}, {{1, 1}, {1, 2}, {1, 3}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
