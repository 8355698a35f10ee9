// The sliding rules after a removed pair: stretches, blocks, directions, rule order, sounds, timeline.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level_board_fixture.h"

namespace {

// A rule object of a level file.
std::string rule(int direction, int r1, int c1, int r2, int c2) {
    // The two cells are opposite corners of the rule's rectangle. In the cases below, direction 1
    // packs left, 2 right, 3 up and 4 down, while 0 and 7 move nothing.
    return R"({"direction":)" + std::to_string(direction) + R"(,"cell1":{"row":)" + std::to_string(r1) +
           R"(,"col":)" + std::to_string(c1) + R"(},"cell2":{"row":)" + std::to_string(r2) + R"(,"col":)" +
           std::to_string(c2) + "}}";
}
// Covers the full 10 by 16 board, so a case using it tests the direction alone and the rectangle
// never cuts a stretch short.
std::string whole(int direction) {
    return rule(direction, 1, 1, 10, 16);
}
// Returns a bare member without enclosing braces, so a case can append further members such as
// stones_fixed after a comma. The order of the vector is the file order the rules run in.
std::string constraints(const std::vector<std::string>& rules) {
    std::string out = R"("constraint":[)";
    for (size_t i = 0; i < rules.size(); ++i) out += (i ? "," : "") + rules[i];
    return out + "]";
}

// Board rows by row number, each written from column 1 and padded with empty cells.
using Rows = std::map<int, std::string>;

// Tokens are re-joined with single spaces, so spacing in a case cannot cause a mismatch. "1 2"
// becomes "1 2" followed by fourteen dots. More than sixteen tokens would pass through uncut.
std::string padded(const std::string& tokens) {
    std::istringstream in(tokens);
    std::string t, out;
    int n = 0;
    while (in >> t) out += (n++ ? " " : "") + t;
    // With no tokens n is still 0, so the first dot goes in without a leading space, just like a
    // first tile.
    for (; n < 16; ++n) out += n ? " ." : ".";
    return out;
}

// Row 10 is written first, so the text reads like the board with row 1 at the bottom. A row
// missing from the map becomes sixteen empty cells, which lets a case list only the rows it cares
// about.
std::string boardOf(const Rows& rows) {
    std::string out;
    for (int r = 10; r >= 1; --r) {
        auto it = rows.find(r);
        out += padded(it == rows.end() ? "" : it->second) + "\n";
    }
    return out;
}

// The order of a and b matters: the rules run for the first cell, then for the second on the board
// the first one left behind.
struct ShiftCase {
    const char* name;
    std::string level;  // members of the level file's board object
    Rows before;
    Vec2 a, b;  // the removed pair, first cell first
    Rows after;
    // Counts compactions that moved something, not tiles moved. Two gaps in one stretch give 1,
    // because the first compaction closes both and the second finds nothing to move.
    int fallSounds;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const ShiftCase& c, std::ostream* os) {
    *os << c.name;
}

// In the rows "." is an empty cell, "#" a fixed stone, "%" a movable stone and anything else a
// tile. With ice at column 6 and gaps at 3 and 8, the tiles left of the ice close up to "1 2 4 5
// ." and those right of it to "7 9". These are two separate stretches, hence two sounds.
std::vector<ShiftCase> shiftCases() {
    // Rule order shows in the two-rule cases. Removing (1,1) and (2,2) with Left first closes row
    // 1 to "2 3" and row 2 to "5 7". With Down first, the 5 drops into (1,1), row 1 is full again,
    // and only the 7 is left to slide to column 1.
    return {
        {"LeftOverTheWholeBoardClosesBothGapsAndLeavesOtherRows",
         constraints({whole(1)}),
         {{3, "1 2 3 4 5 6 7 8"}, {2, ". 9 . 9"}},
         {3, 4},
         {3, 7},
         {{3, "1 2 3 5 6 8"}, {2, ". 9 . 9"}},
         1},
        {"AFixedStoneSplitsTheRowIntoTwoStretches",
         constraints({whole(1)}) + R"(,"stones_fixed":[{"row":3,"col":5}])",
         {{3, "1 2 3 4 # 6 7 8"}},
         {3, 4},
         {3, 7},
         {{3, "1 2 3 . # 6 8"}},
         1},
        {"AnIcedTileBoundsTheStretchLikeAStone",
         constraints({whole(1)}) + R"(,"frozens_fixed":[{"row":3,"col":6}])",
         {{3, "1 2 3 4 5 6 7 8 9"}},
         {3, 3},
         {3, 8},
         {{3, "1 2 4 5 . 6 7 9"}},
         2},
        {"AMeltedTileSlidesInTheSameUpdate",
         constraints({whole(1)}) + R"(,"frozens_fixed":[{"row":3,"col":5}])",
         {{3, "1 2 3 4 5 6 7 8"}},
         {3, 4},
         {3, 7},
         {{3, "1 2 3 5 6 8"}},
         1},
        {"AMovableStoneSlidesAndKeepsItsPlaceInTheOrder",
         constraints({whole(1)}),
         {{3, "1 2 % 3 4 % 5"}},
         {3, 1},
         {3, 4},
         {{3, "2 % 4 % 5"}},
         1},
        {"RightPacksTowardsTheHighColumns",
         constraints({whole(2)}),
         {{3, "1 2 3 4 5 6 7 8"}},
         {3, 4},
         {3, 7},
         {{3, ". . . . . . . . . . 1 2 3 5 6 8"}},
         1},
        {"UpPacksTowardsTheTopRow",
         constraints({whole(3)}),
         {{4, ". . . . 4"}, {3, ". . . . 3"}, {2, ". . . . 2"}, {1, ". . . . 1 . . . . . . . . . . 9"}},
         {2, 5},
         {1, 16},
         {{10, ". . . . 4"}, {9, ". . . . 3"}, {8, ". . . . 1"}},
         1},
        {"DownIsGravityInTheRemovedColumnsOnly",
         constraints({whole(4)}),
         {{5, ". . . . 5"},
          {4, ". . . . 4 9"},
          {3, ". . . . 3 . 8"},
          {2, ". . . . 2 9 7"},
          {1, ". . . . 1 . 6"}},
         {2, 5},
         {2, 7},
         {{4, ". . . . 5 9"}, {3, ". . . . 4 ."}, {2, ". . . . 3 9 8"}, {1, ". . . . 1 . 6"}},
         2},
        {"ARuleOverPartOfARowLeavesTheRestOfIt",
         constraints({rule(1, 3, 8, 3, 3)}),
         {{3, "1 2 3 4 5 6 7 8 9 a"}},
         {3, 4},
         {3, 10},
         {{3, "1 2 3 5 6 7 8 . 9"}},
         1},
        {"ACellOutsideEveryRectangleMovesNothing",
         constraints({rule(1, 5, 1, 10, 16)}),
         {{3, "1 2 3 4 5"}},
         {3, 2},
         {3, 4},
         {{3, "1 . 3 . 5"}},
         0},
        {"ALevelWithoutRulesNeverShifts",
         R"("shape":[])",
         {{3, "1 2 3 4 5"}},
         {3, 2},
         {3, 4},
         {{3, "1 . 3 . 5"}},
         0},
        {"AnUnknownDirectionDoesNothing",
         constraints({whole(0), whole(7)}),
         {{3, "1 2 3 4 5"}},
         {3, 2},
         {3, 4},
         {{3, "1 . 3 . 5"}},
         0},
        {"AGapAlreadyAtThePackingEndMovesNothing",
         constraints({whole(1)}),
         {{5, "4"}, {3, "1 2 3"}},
         {3, 3},
         {5, 1},
         {{3, "1 2"}},
         0},
        // Left, then down, for the first cell; then both again for the second.
        {"TwoRulesApplyInFileOrderLeftThenDown",
         constraints({whole(1), whole(4)}),
         {{2, "5 6 7"}, {1, "1 2 3"}},
         {1, 1},
         {2, 2},
         {{2, "5 7"}, {1, "2 3"}},
         2},
        {"TwoRulesApplyInFileOrderDownThenLeft",
         constraints({whole(4), whole(1)}),
         {{2, "5 6 7"}, {1, "1 2 3"}},
         {1, 1},
         {2, 2},
         {{2, "7"}, {1, "5 2 3"}},
         2},
        // Down for the first cell drops the 8 into row 2 before Left runs for the second cell.
        {"TheSecondCellSeesTheFirstCellsShifts",
         constraints({whole(1), whole(4)}),
         {{3, "8"}, {2, ". 7 9"}, {1, "1 2 3"}},
         {1, 1},
         {2, 3},
         {{2, "8 7"}, {1, "2 3"}},
         2},
    };
}

class ShiftRules : public LevelBoardFixture, public ::testing::WithParamInterface<ShiftCase> {};

// The number grid must be final as soon as the removal returns, while the tile objects catch up
// over time_move. The grid is therefore checked before any frame runs and the objects after the
// slide.
TEST_P(ShiftRules, TheRemovedPairsLinesAreCompacted) {
    const ShiftCase& c = GetParam();
    setLevel(c.level);
    load(boardOf(c.before));
    // Cases with frozens_fixed need their ice on the board before the pair goes, since ice either
    // bounds a stretch or melts through the removal beside it.
    layIce();
    logic->time_move = 0.2f;

    removePair(c.a, c.b);
    EXPECT_EQ(boardText(10), boardOf(c.after)) << "the grid changes at once";
    EXPECT_TRUE(logic->list_pos_need_update.empty());
    expectGridsAgree();

    // Longer than the 0.2 s slide, so the sounds played at its end have been counted and the
    // objects are at rest.
    stepSeconds(0.25);
    EXPECT_EQ(effectCount("sound_fall_down"), c.fallSounds) << "one falling sound per compaction that moved";
    // Every object has slid into its cell and carries that cell's name.
    for (int r = 1; r <= 10; ++r)
        for (int col = 1; col <= 16; ++col)
            if (Node* n = map->getKobble(r, col); n && cell(r, col) != 99) {
                EXPECT_NEAR(n->localPosition.x, map->POS[r][col].x, 1e-3) << r << "," << col;
                EXPECT_NEAR(n->localPosition.y, map->POS[r][col].y, 1e-3) << r << "," << col;
                // The name has to follow the tile: one that slid from (3,5) to (3,4) must now be
                // called kobble_clone_3_4. Cells holding 99, the fixed stones, are skipped by the
                // condition above.
                EXPECT_EQ(n->name, "kobble_clone_" + std::to_string(r) + "_" + std::to_string(col));
            }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftRules, ::testing::ValuesIn(shiftCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class ShiftParts : public LevelBoardFixture {};

// A stretch ends one cell short of the nearest block on that side. From column 7 of row 3, the
// blocks at 2 and 9 give 3 and 8, and the block at 12 is hidden behind the one at 9.
TEST_F(ShiftParts, StretchEndsStopAtTheNearestBlocksAndTheRectangle) {
    const std::vector<Vec2> blocks = {{3, 2}, {3, 9}, {3, 12}, {6, 5}, {1, 5}, {8, 5}};
    const Vec2 c1(1, 1), c2(10, 16);
    EXPECT_EQ(logic->getBoundLeft(blocks, Vec2(3, 7), c1, c2), Vec2(3, 3));
    EXPECT_EQ(logic->getBoundRight(blocks, Vec2(3, 7), c1, c2), Vec2(3, 8));
    // The cell is already at the edge, and the block at column 2 lies on its other side, so it
    // must not count.
    EXPECT_EQ(logic->getBoundLeft(blocks, Vec2(3, 1), c1, c2), Vec2(3, 1)) << "no block to the left";
    EXPECT_EQ(logic->getBoundRight(blocks, Vec2(3, 14), c1, c2), Vec2(3, 16)) << "no block to the right";
    EXPECT_EQ(logic->getBoundBottom(blocks, Vec2(4, 5), c1, c2), Vec2(2, 5));
    EXPECT_EQ(logic->getBoundTop(blocks, Vec2(4, 5), c1, c2), Vec2(5, 5));
    EXPECT_EQ(logic->getBoundTop(blocks, Vec2(9, 5), c1, c2), Vec2(10, 5));
    // The rectangle's corners may come in either order; a block outside it is further than its edge.
    EXPECT_EQ(logic->getBoundLeft(blocks, Vec2(3, 7), Vec2(3, 11), Vec2(3, 5)), Vec2(3, 5));
    EXPECT_EQ(logic->getBoundRight(blocks, Vec2(3, 7), Vec2(3, 11), Vec2(3, 5)), Vec2(3, 8));
    // The block in row 6 lies below the rectangle, whose lowest row is 7, so the edge is the limit
    // and not the cell after the block.
    EXPECT_EQ(logic->getBoundBottom(blocks, Vec2(7, 5), Vec2(10, 5), Vec2(7, 5)), Vec2(7, 5));
}

// The first corner is the larger one on both axes here, so the check has to sort the corners
// itself. An empty optional is outside whatever the rectangle.
TEST_F(ShiftParts, InBoundIncludesBothCornersAndNeverNoCell) {
    const Vec2 c1(7, 9), c2(3, 2);
    EXPECT_TRUE(logic->isInBound(Vec2(3, 2), c1, c2));
    EXPECT_TRUE(logic->isInBound(Vec2(7, 9), c1, c2));
    EXPECT_TRUE(logic->isInBound(Vec2(5, 5), c1, c2));
    EXPECT_FALSE(logic->isInBound(Vec2(8, 5), c1, c2));
    EXPECT_FALSE(logic->isInBound(Vec2(5, 1), c1, c2));
    EXPECT_FALSE(logic->isInBound(std::nullopt, c1, c2));
}

TEST_F(ShiftParts, TheFallingSoundComesWhenTheSlideEnds) {
    setLevel(constraints({whole(4)}));
    load(boardOf({{3, ". 3 . 6"}, {2, ". 2 . 5"}, {1, ". 1 . 4"}}));
    logic->time_move = 0.2f;
    removePair(Vec2(1, 2), Vec2(1, 4));
    // Stops two frames of 1/60 s before the slide ends; the next step goes two frames past it,
    // which pins the sound to the end of the slide without depending on the exact frame.
    stepSeconds(0.2 - 2.0 / 60.0);
    EXPECT_EQ(effectCount("sound_fall_down"), 0) << "still sliding";
    stepSeconds(4.0 / 60.0);
    EXPECT_EQ(effectCount("sound_fall_down"), 2) << "both columns moved and sound together";
    stepSeconds(1.0);
    // A further second adds nothing, so each column sounds once and does not repeat.
    EXPECT_EQ(effectCount("sound_fall_down"), 2);
}

TEST_F(ShiftParts, NoLevelRulesObjectLeavesTheBoardAlone) {
    setLevel(constraints({whole(1)}));
    load(boardOf({{3, "1 2 3 4"}}));
    // Without the level object the removal must still clear both cells, but nothing closes the
    // gap.
    map->logicLevel = nullptr;
    removePair(Vec2(3, 1), Vec2(3, 2));
    EXPECT_EQ(rowText(3), padded(". . 3 4"));
    map->logicLevel = logic;
}

// The whole timeline: touches, removal, one frame, the slide, 0.01 s, the end-of-pair step.
TEST_F(ShiftParts, APairRemovedByTouchesSlidesItsRowOneFrameAfterTheRemoval) {
    setLevel(constraints({whole(1)}));
    // The 5s still form a joinable pair once the 2s are gone, and their row shows that rows
    // without a removed cell do not slide.
    load(boardOf({{6, "5 5"}, {3, "1 2 2 3 4"}}));
    const double dt = 0.004;
    touch(Vec2(3, 2));
    touch(Vec2(3, 3));
    ASSERT_EQ(map->mapState, MapState::eating);
    int frames = 0;
    // The frame limit keeps a removal that never comes from hanging the test; the assertion after
    // the loop then reports it.
    while (cell(3, 2) != -1 && frames < 20) {
        step(1, dt);
        ++frames;
    }
    ASSERT_EQ(rowText(3), padded("1 . . 3 4")) << "removed, not slid yet";
    step(1, dt);
    EXPECT_EQ(rowText(3), padded("1 3 4")) << "one frame after the removal";
    EXPECT_EQ(rowText(6), padded("5 5"));
    EXPECT_EQ(map->mapState, MapState::eating);
    // 0.01 s is two frames of 4 ms too few and three enough.
    step(2, dt);
    EXPECT_EQ(map->mapState, MapState::eating);
    EXPECT_TRUE(map->POS1.has_value()) << "the end-of-pair step has not run yet";
    step(1, dt);
    EXPECT_EQ(map->mapState, MapState::playing);
    EXPECT_FALSE(map->POS1.has_value());
    EXPECT_FALSE(map->checking_paire);
    expectGridsAgree();
}

}  // namespace
