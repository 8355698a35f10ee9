// The ice loss over plain grids, and the tile codes it reads: free tiles, breakers, patches.
#include "board/ice_loss.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/tile_codes.h"

namespace {

using namespace TileCode;

// A 12 x 18 board from rows of the inner cells, row 1 first: '.' empty, 'a'..'z' tiles (ids 0..),
// 'A'..'Z' iced tiles, '#' a fixed stone, '%' a crate.
struct Sketch {
    IntGrid ids{12, 18, kEmpty};
    IntGrid ice{12, 18, kEmpty};
};

Sketch sketch(const std::vector<std::string>& rows) {
    Sketch s;
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows[i].size(); ++j) {
            const int r = static_cast<int>(i) + 1, c = static_cast<int>(j) + 1;
            const char ch = rows[i][j];
            if (ch >= 'a' && ch <= 'z') s.ids[r][c] = ch - 'a';
            if (ch >= 'A' && ch <= 'Z') {
                s.ids[r][c] = ch - 'A';
                s.ice[r][c] = kIce;
            }
            if (ch == '#') s.ids[r][c] = kFixedStone;
            if (ch == '%') s.ids[r][c] = kMovingStone;
        }
    return s;
}

// The rules ask whether a cell of the grid in play holds a tile; the readers whether a value may be
// stored as a tile id: the two differ only on values no reader lets into the grid.
TEST(TileCodes, EachQuestionOfACell) {
    struct Case {
        int v;
        bool holds, tile, stone, board, movable;
    };
    const Case cases[] = {
        {kEmpty, false, false, false, true, false},
        {0, true, true, false, true, true},
        {39, true, true, false, true, true},
        {kLastTileId, true, true, false, true, true},
        {kIce, true, false, false, false, true},
        {kMovingStone, false, false, true, true, true},
        {kFixedStone, false, false, true, true, false},
        {-2, true, false, false, false, true},
        {117, true, false, false, false, true},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(holdsTile(k.v), k.holds) << k.v;
        EXPECT_EQ(isTileCode(k.v), k.tile) << k.v;
        EXPECT_EQ(isStoneCode(k.v), k.stone) << k.v;
        EXPECT_EQ(isBoardCode(k.v), k.board) << k.v;
        EXPECT_EQ(isMovableCode(k.v), k.movable) << k.v;
        EXPECT_EQ(canLeaveCell(k.v, kEmpty), k.v != kEmpty && k.v != kFixedStone) << k.v;
        EXPECT_FALSE(canLeaveCell(k.v, kIce)) << k.v;
    }
}

TEST(IceLossRule, FreeTilesPatchesAndBreakers) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int free;                   // counted up to 3
        std::vector<int> breakers;  // per patch, in row order of their first cells
        bool lost;
    };
    const Case cases[] = {
        {"no ice", {"ab", "ba"}, 3, {}, false},
        {"one free tile left", {"aB"}, 1, {1}, true},
        {"ice walled in by stones and holes", {"#A#.aa", ".#"}, 2, {0}, true},
        {"a crate can still slide off", {"%A#.aa", ".#"}, 2, {1}, false},
        {"an iced neighbour breaks nothing", {"#AB#aa", ".##"}, 2, {0}, true},
        {"one tile beside two cells counts once", {"#AB#aa", ".cC#"}, 3, {1}, false},
        {"two patches, one stuck", {"Ab", "#..#B#", "b...#"}, 2, {1, 0}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Sketch s = sketch(k.rows);
        EXPECT_EQ(freeTiles(s.ids, s.ice, 3), k.free);
        EXPECT_EQ(tooFewFreeTiles(s.ids, s.ice), k.free <= 1);
        std::vector<int> breakers;
        for (const IcePatch& p : icePatches(s.ids, s.ice)) {
            breakers.push_back(p.breakers);
            EXPECT_EQ(iceBreakers(p.cells, s.ids, s.ice), p.breakers);
        }
        EXPECT_EQ(breakers, k.breakers);
        EXPECT_EQ(isIceLoss(s.ids, s.ice), k.lost);
    }
}

// The edge of the inner board bounds a patch and its breakers alike: ice in the last inner row and
// column is broken from inside, never from the margin ring.
TEST(IceLossRule, InnerEdgesHoldPatchesAndBreakers) {
    Sketch s = sketch({"aa"});
    s.ids[10][16] = 3;
    s.ice[10][16] = kIce;
    s.ids[10][15] = kFixedStone;
    s.ids[9][16] = 4;
    std::vector<IcePatch> patches = icePatches(s.ids, s.ice);
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].cells, std::vector<Vec2>{Vec2(10, 16)});
    EXPECT_EQ(patches[0].breakers, 1);
    s.ids[9][16] = kFixedStone;
    EXPECT_EQ(iceBreakers({Vec2(10, 16)}, s.ids, s.ice), 0);
    EXPECT_TRUE(isIceLoss(s.ids, s.ice));
}

}  // namespace
