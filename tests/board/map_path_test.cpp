// The line search: each shape and tie-break on small boards, and agreement with a breadth-first search.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "board/map.h"
#include "support/bfs_path.h"
#include "support/board_text.h"

namespace {

// One row of the line-search table, run by the first two tests below. Rows count from the bottom
// and cells are written row first, so in a four-line board the top text line is row 4. Rows 0 and
// 11 and columns 0 and 17 form an empty margin that a line may use.
struct PathCase {
    const char* name;
    const char* board;  // inner rows, top line first; shorter boards fill from row 1 up
    // Both ends are given in search order, since the recorded path must begin at a and finish at
    // b; swapping them reverses the expected cells.
    Vec2 a, b;
    bool connected;
    std::vector<Vec2> path;  // expected recorded cells; empty = not checked
};

// Lists the cells of row r from c0 to c1, both ends included, walking down when c1 is smaller.
// rowRun(1, 1, 0) gives (1,1) then (1,0), and equal ends give a single cell.
std::vector<Vec2> rowRun(int r, int c0, int c1) {
    std::vector<Vec2> out;
    for (int c = c0; c0 <= c1 ? c <= c1 : c >= c1; c += c0 <= c1 ? 1 : -1) out.emplace_back(r, c);
    return out;
}
// The same walk along a column. The column comes first in the arguments, yet the cells still come
// out row first: colRun(3, 5, 6) gives (5,3) then (6,3).
std::vector<Vec2> colRun(int c, int r0, int r1) {
    std::vector<Vec2> out;
    for (int r = r0; r0 <= r1 ? r <= r1 : r >= r1; r += r0 <= r1 ? 1 : -1) out.emplace_back(r, c);
    return out;
}
// Chains runs into one path and drops a cell equal to the one just written, because neighbouring
// runs share their corner. colRun(3, 5, 6), rowRun(6, 3, 8) and colRun(8, 6, 5) hold ten cells,
// but the joined path has eight, with (6,3) and (6,8) once each.
std::vector<Vec2> join(std::initializer_list<std::vector<Vec2>> parts) {
    std::vector<Vec2> out;
    for (const auto& p : parts)
        for (const Vec2& v : p)
            if (out.empty() || !(out.back() == v)) out.push_back(v);
    return out;
}

// The order of preference is pinned by the expected paths. An L first tries the corner in a's row
// and b's column, then the other one; a Z takes the smallest free column even when a is the
// right-hand tile. In the three-bend case (4,5) can only leave to the left and (4,8) only
// downwards, so the shortest way turns at (4,4), (2,4) and (2,8), one bend too many.
const std::vector<PathCase>& cases() {
    static const std::vector<PathCase> all = {
        {"SideBySide",
         ". . . . . . . . . . . . . . . .\n"
         ". 1 1 . . . . . . . . . . . . .",
         {1, 2},
         {1, 3},
         true,
         {{1, 2}, {1, 3}}},
        {"UpAroundATileBetween",
         ". . . . . . . . . . . . . . . .\n"
         ". . 1 . 2 . . 1 . . . . . . . .\n"
         "3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .",
         {5, 3},
         {5, 8},
         true,
         join({colRun(3, 5, 6), rowRun(6, 3, 8), colRun(8, 6, 5)})},
        {"TopRowThroughTheMargin",
         ". . 1 . 2 . . 1 . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .",
         {10, 3},
         {10, 8},
         true,
         join({colRun(3, 10, 11), rowRun(11, 3, 8), colRun(8, 11, 10)})},
        {"LTakesTheSecondCornerWhenTheFirstIsTaken",
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . 1 . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". 1 . . . 9 . . . . . . . . . .\n"
         "8 8 8 8 8 8 8 8 8 8 8 8 8 8 8 8",
         {2, 2},
         {5, 6},
         true,
         join({colRun(2, 2, 5), rowRun(5, 2, 6)})},
        {"LTakesTheFirstCornerWhenFree",
         ". . . . . 1 . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". 1 . . . . . . . . . . . . . .",
         {1, 2},
         {4, 6},
         true,
         join({rowRun(1, 2, 6), colRun(6, 1, 4)})},
        {"ZUsesTheSmallestColumn",
         ". 7 . . . . . 1 . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". 1 . . . . . 7 . . . . . . . .",
         {1, 2},
         {4, 8},
         true,
         join({rowRun(1, 2, 3), colRun(3, 1, 4), rowRun(4, 3, 8)})},
        {"ZUsesTheSmallestColumnWhicheverTileIsA",
         ". 7 . . . . . 1 . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". 1 . . . . . 7 . . . . . . . .",
         {4, 8},
         {1, 2},
         true,
         join({rowRun(4, 8, 3), colRun(3, 4, 1), rowRun(1, 3, 2)})},
        {"ZWithAHorizontalMiddleAfterTheColumnsFail",
         ". . . 1 . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . 5 . . . . . . . . . . . . .\n"
         ". 1 5 . . . . . . . . . . . . .",
         {1, 2},
         {4, 4},
         true,
         {}},
        {"SameColumnAroundByTheLeftMargin",
         "1 . . . . . . . . . . . . . . .\n"
         "4 . . . . . . . . . . . . . . .\n"
         "4 . . . . . . . . . . . . . . .\n"
         "1 . . . . . . . . . . . . . . .",
         {1, 1},
         {4, 1},
         true,
         join({rowRun(1, 1, 0), colRun(0, 1, 4), rowRun(4, 0, 1)})},
        {"ThreeBendsAreTooMany",
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . 9 . . 9 . . . . . . . .\n"
         ". . . . 1 9 9 1 9 . . . . . . .\n"
         ". . . . 9 . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         "9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9",
         {4, 5},
         {4, 8},
         false,
         {}},
        {"AdjacentColumnsWithTheirLineBlocked",
         ". 9 . . . . . . . . . . . . . .\n"
         "9 1 9 . . . . . . . . . . . . .\n"
         ". 9 1 9 . . . . . . . . . . . .\n"
         ". . 9 . . . . . . . . . . . . .",
         {3, 2},
         {2, 3},
         false,
         {}},
        {"TheSameCellConnects", ". 1 . . . . . . . . . . . . . .", {1, 2}, {1, 2}, true, {{1, 2}}},
    };
    return all;
}

// Builds a bare map with the grid as board 0 and no engine or tile objects. The size is fixed at
// 12 by 18, margin included, so the grid passed in must match it. The map starts with empty path
// lists, which the tests rely on.
std::unique_ptr<Map> mapWith(const IntGrid& g) {
    auto m = std::make_unique<Map>();
    m->row = 12;
    m->col = 18;
    m->MAP = {g};
    return m;
}

}  // namespace

// Each case gets a fresh map, so nothing recorded by an earlier case can leak into the next one.
TEST(MapPath, ShapesAndTieBreaks) {
    for (const PathCase& c : cases()) {
        SCOPED_TRACE(c.name);
        IntGrid g = boardFromText(c.board);
        auto m = mapWith(g);
        EXPECT_EQ(m->checkPaire(c.a, c.b, true), c.connected);
        // The breadth-first search runs on the same grid, so a wrongly drawn board shows up here
        // and is not mistaken for a fault of the map.
        EXPECT_EQ(bfsConnected(g, c.a, c.b), c.connected) << "the reference disagrees with the case";
        if (!c.path.empty()) {
            // Cells are compared as printed text, so a failure shows both paths in readable form.
            std::vector<std::string> got, want;
            for (auto v : m->LPath) got.push_back(v.Print());
            for (auto v : c.path) want.push_back(v.Print());
            EXPECT_EQ(got, want);
            // The keys run parallel to the path, one per cell in the same order. This has to be an
            // ASSERT, as the loop below indexes both lists with one counter.
            ASSERT_EQ(m->keyLPath.size(), m->LPath.size());
            for (size_t i = 0; i < m->LPath.size(); ++i) EXPECT_EQ(m->keyLPath[i], m->LPath[i].key());
        }
        if (!c.connected) {
            EXPECT_TRUE(m->LPath.empty()) << "a failing search records nothing";
        }
    }
}

// The answer must not depend on the recording flag: the same table is searched with it off, and
// both lists have to stay empty even for connected pairs.
TEST(MapPath, WithoutShowPathNothingIsRecorded) {
    for (const PathCase& c : cases()) {
        SCOPED_TRACE(c.name);
        auto m = mapWith(boardFromText(c.board));
        EXPECT_EQ(m->checkPaire(c.a, c.b, false), c.connected);
        EXPECT_TRUE(m->LPath.empty());
        EXPECT_TRUE(m->keyLPath.empty());
    }
}

TEST(MapPath, NoCellMeansNoLine) {
    // The board is entirely empty, so no tile could block a line and the refusal can come only
    // from the missing cell.
    auto m = mapWith(IntGrid(12, 18, -1));
    EXPECT_FALSE(m->checkPaire(std::nullopt, Vec2(1, 1), true));
    EXPECT_FALSE(m->checkPaire(Vec2(1, 1), std::nullopt, true));
}

// A scan returns the column or row where it stops: the first tile met, or the target when nothing
// lies between. The start cell is not tested, which is why leaving (1,5), itself a tile, still
// reaches row 11.
TEST(MapPath, ScansStopAtTheFirstBlockedCell) {
    auto m = mapWith(boardFromText(". . . . 5 . . . 6 . . . . . . ."));
    EXPECT_EQ(m->get_pos_between_horizontal(Vec2(1, 1), Vec2(1, 12)), 5);
    // The same row scanned from the right meets the 6 in column 9 first, so the result depends on
    // the direction.
    EXPECT_EQ(m->get_pos_between_horizontal(Vec2(1, 12), Vec2(1, 1)), 9);
    EXPECT_EQ(m->get_pos_between_horizontal(Vec2(1, 6), Vec2(1, 9)), 9) << "clear up to the target";
    EXPECT_EQ(m->get_pos_between_vertical(Vec2(1, 5), Vec2(11, 5)), 11);
    EXPECT_EQ(m->get_pos_between_vertical(Vec2(1, 5), Vec2(2, 5)), 2) << "nothing to visit";
}

// Random boards against the breadth-first reference, in both argument orders.
TEST(MapPath, AgreesWithBreadthFirstSearchOnRandomBoards) {
    // The fixed seed repeats the same run, and the trace prints it with a failure. The
    // distributions may still give other boards under another standard library.
    const unsigned seed = 20261223u;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Counts the pairs really compared. At most 400 times 60, or 24000, are possible; the lower
    // bound at the end keeps skipped boards and equal picks from hollowing out the test unnoticed.
    int checked = 0;
    for (int board = 0; board < 400; ++board) {
        IntGrid g(12, 18, -1);
        double density = std::uniform_real_distribution<double>(0.15, 0.9)(rng);
        std::vector<Vec2> tiles;
        // Only the inner cells are filled. The margin stays at -1 so that lines can run round the
        // outside.
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 16; ++c)
                if (std::uniform_real_distribution<double>(0, 1)(rng) < density) {
                    g[r][c] = static_cast<int>(rng() % 5);
                    tiles.emplace_back(r, c);
                }
        // With no tile the modulo below would divide by zero, and with one tile both picks would
        // always be equal.
        if (tiles.size() < 2) continue;
        auto m = mapWith(g);
        for (int k = 0; k < 60; ++k) {
            Vec2 a = tiles[rng() % tiles.size()], b = tiles[rng() % tiles.size()];
            if (a == b) continue;
            bool want = bfsConnected(g, a, b);
            ASSERT_EQ(m->checkPaire(a, b, false), want) << "board " << board << " " << a.Print() << b.Print();
            // The shapes are tried relative to the first cell, so the swapped call can take
            // another route but must reach the same answer.
            ASSERT_EQ(m->checkPaire(b, a, false), want) << "board " << board << " " << b.Print() << a.Print();
            ++checked;
        }
    }
    EXPECT_GT(checked, 10000);
}

// A recorded line is a real line: neighbouring cells, empty between the ends, at most two bends.
TEST(MapPath, RecordedLinesAreWalkable) {
    std::mt19937 rng(77);
    for (int board = 0; board < 200; ++board) {
        IntGrid g(12, 18, -1);
        std::vector<Vec2> tiles;
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 16; ++c)
                if (rng() % 100 < 55) {
                    // All tiles get the same id, so only their positions matter here.
                    g[r][c] = 0;
                    tiles.emplace_back(r, c);
                }
        auto m = mapWith(g);
        // The size test in the loop condition skips boards with fewer than two tiles.
        for (int k = 0; k < 30 && tiles.size() > 1; ++k) {
            Vec2 a = tiles[rng() % tiles.size()], b = tiles[rng() % tiles.size()];
            if (a == b) continue;
            // The map serves many pairs, so both lists are emptied before each search and p holds
            // this line alone.
            m->LPath.clear();
            m->keyLPath.clear();
            // Pairs without a line are passed over; whether that answer is right is the previous
            // test's concern.
            if (!m->checkPaire(a, b, true)) continue;
            const auto& p = m->LPath;
            // The ends differ, so a line has at least two cells. The ASSERT also guards the reads
            // of front and back.
            ASSERT_GE(p.size(), 2u);
            EXPECT_EQ(p.front(), a);
            EXPECT_EQ(p.back(), b);
            int bends = 0;
            for (size_t i = 1; i < p.size(); ++i) {
                ASSERT_EQ(Vec2::FastDistance(p[i - 1], p[i]), 1);
                // A shared row or column is required as well, so a diagonal step fails however the
                // distance is measured.
                ASSERT_TRUE(p[i - 1].R == p[i].R || p[i - 1].C == p[i].C);
                // The last cell holds tile b and is left out; the loop starts at 1, which leaves
                // out tile a.
                if (i + 1 < p.size()) {
                    EXPECT_EQ(g[p[i].R][p[i].C], -1);
                }
                // Three cells in a row lie straight if the outer two share a row or column. For
                // (1,3), (1,4), (2,4) they share neither, so the middle cell is a bend.
                if (i >= 2) {
                    bool straight = (p[i - 2].R == p[i].R) || (p[i - 2].C == p[i].C);
                    if (!straight) ++bends;
                }
            }
            EXPECT_LE(bends, 2);
        }
    }
}
