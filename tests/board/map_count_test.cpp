// The pair counter against the rule written out plainly: same lists, same count, same hint cells.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/map.h"
#include "support/board_text.h"

namespace {

struct Counted {
    int count = 0;
    int remain = 0;
    std::vector<Vec2> first, second;
    OptVec2 hint1, hint2;
};

// Every free tile P against every free tile Q of its id in a later row or a later column, row-major,
// each tested by the line search; the hint cells end at the last pair looked at.
Counted countPlainly(Map& m) {
    Counted out;
    out.hint1 = m.HINT_POS1;
    out.hint2 = m.HINT_POS2;
    const IntGrid& g = m.MAP[0];
    const IntGrid& ice = m.MAP_FROZEN[0];
    auto isTile = [](int v) { return v != -1 && v != 98 && v != 99; };
    for (int i = 1; i <= m.row - 2; ++i)
        for (int j = 1; j <= m.col - 2; ++j) {
            if (!isTile(g[i][j])) continue;
            ++out.remain;
            if (ice[i][j] != -1) continue;
            for (int k = 1; k <= m.row - 2; ++k)
                for (int l = 1; l <= m.col - 2; ++l) {
                    if (k <= i && l <= j) continue;
                    if (g[k][l] != g[i][j] || ice[k][l] != -1) continue;
                    out.hint1 = Vec2(i, j);
                    out.hint2 = Vec2(k, l);
                    if (m.checkPaire(Vec2(i, j), Vec2(k, l), false)) {
                        out.first.emplace_back(i, j);
                        out.second.emplace_back(k, l);
                        ++out.count;
                    }
                }
        }
    return out;
}

std::unique_ptr<Map> mapWith(const IntGrid& g, const IntGrid& ice) {
    auto m = std::make_unique<Map>();
    m->row = 12;
    m->col = 18;
    m->MAP = {g};
    m->MAP_FROZEN = {ice};
    return m;
}

void expectSameAsPlainCount(Map& m, const std::string& what) {
    SCOPED_TRACE(what);
    Counted want = countPlainly(m);
    const int got = m.getNumberKobbleCanEat(0);
    EXPECT_EQ(got, want.count);
    EXPECT_EQ(m.numberKobbleRemain, want.remain);
    EXPECT_EQ(m.list_kobble_can_eat1, want.first);
    EXPECT_EQ(m.list_kobble_can_eat2, want.second);
    EXPECT_EQ(m.HINT_POS1, want.hint1);
    EXPECT_EQ(m.HINT_POS2, want.hint2);
    EXPECT_TRUE(m.LPath.empty()) << "counting records no line";
}

unsigned seedFromEnvironment(unsigned fallback) {
    const char* s = std::getenv("PAIRVALE_TEST_SEED");
    return s ? static_cast<unsigned>(std::strtoul(s, nullptr, 10)) : fallback;
}

}  // namespace

// A board with every inner cell taken by a tile of its own kind, for the cases to edit.
IntGrid fullBoardOfSingles() {
    IntGrid g(12, 18, -1);
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 16; ++c) g[r][c] = 100 + r * 16 + c;
    return g;
}

TEST(MapCount, SmallBoards) {
    struct Case {
        const char* name;
        std::vector<std::pair<Vec2, int>> cells;  // edits of a full board of single tiles
        std::vector<Vec2> iced;
        int count;
        int remain;
    };
    const Case cases[] = {
        {"neighbours deep inside a full board", {{{5, 7}, 0}, {{5, 8}, 0}}, {}, 1, 160},
        {"diagonal neighbours deep inside", {{{5, 7}, 0}, {{6, 8}, 0}}, {}, 0, 160},
        {"across one empty cell", {{{5, 7}, 0}, {{5, 8}, -1}, {{5, 9}, 0}}, {}, 1, 159},
        {"one side open, the other shut", {{{5, 7}, 0}, {{5, 8}, -1}, {{3, 3}, 0}}, {}, 0, 159},
        {"on the edge rows, out through the margin", {{{1, 1}, 0}, {{1, 16}, 0}}, {}, 1, 160},
        {"an iced tile never pairs, but counts", {{{1, 1}, 0}, {{1, 2}, 0}}, {{1, 2}}, 0, 160},
        {"stones do not count", {{{1, 1}, 99}, {{1, 2}, 99}, {{1, 3}, 98}, {{1, 4}, 98}}, {}, 0, 156},
    };
    for (const Case& c : cases) {
        IntGrid g = fullBoardOfSingles();
        for (const auto& [cell, v] : c.cells) g[cell.R][cell.C] = v;
        IntGrid ice(12, 18, -1);
        for (const Vec2& cell : c.iced) ice[cell.R][cell.C] = 97;
        auto m = mapWith(g, ice);
        expectSameAsPlainCount(*m, c.name);
        EXPECT_EQ(m->getNumberKobbleCanEat(0), c.count) << c.name;
        EXPECT_EQ(m->numberKobbleRemain, c.remain) << c.name;
    }
}

TEST(MapCount, WithNoPairLookedAtTheHintCellsStay) {
    auto m = mapWith(boardFromText(". 1 2 3 . . . . . . . . . . . ."), IntGrid(12, 18, -1));
    m->HINT_POS1 = Vec2(7, 7);
    m->HINT_POS2 = std::nullopt;
    EXPECT_EQ(m->getNumberKobbleCanEat(0), 0);
    EXPECT_EQ(m->HINT_POS1, Vec2(7, 7));
    EXPECT_EQ(m->HINT_POS2, std::nullopt);
    EXPECT_EQ(m->numberKobbleRemain, 3);
}

// Boards of every density with stones, ice and even stray values on the margin, which the line
// search never reads: the counter must agree with the plain rule on all of them.
TEST(MapCount, AgreesWithThePlainRuleOnRandomBoards) {
    const unsigned seed = seedFromEnvironment(20261224u);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (repeat with PAIRVALE_TEST_SEED)");
    std::mt19937 rng(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    for (int board = 0; board < 300; ++board) {
        IntGrid g(12, 18, -1), ice(12, 18, -1);
        const double density = std::uniform_real_distribution<double>(0.05, 1.0)(rng);
        const int kinds = 1 + static_cast<int>(rng() % 40);
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 16; ++c) {
                if (!chance(density)) continue;
                g[r][c] = chance(0.08) ? (chance(0.5) ? 98 : 99) : static_cast<int>(rng() % kinds);
                if (g[r][c] < 98 && chance(0.1)) ice[r][c] = 97;
            }
        if (board % 10 == 9)
            for (int k = 0; k < 6; ++k) g[0][1 + static_cast<int>(rng() % 16)] = 5;
        auto m = mapWith(g, ice);
        expectSameAsPlainCount(*m, "board " + std::to_string(board));
        if (testing::Test::HasFailure()) break;
    }
}
