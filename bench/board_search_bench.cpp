// Speed of the line search and the pair counter on full and half-empty boards, beside a breadth-first search.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "board/map.h"
#include "support/bfs_path.h"

namespace {

constexpr int kRows = 12, kCols = 18;
constexpr unsigned kSeed = 20240611u;

// 160 tiles of 34 kinds (12 kinds six times, 22 kinds four times) in a seeded random order; the
// half-empty board is the same one after 40 random pairs of equal tiles have gone, as in mid-game.
IntGrid makeBoard(int tilesLeft) {
    std::vector<int> ids;
    for (int k = 0; k < 34; ++k)
        for (int n = 0; n < (k < 12 ? 6 : 4); ++n) ids.push_back(k);
    std::mt19937 rng(kSeed);
    std::shuffle(ids.begin(), ids.end(), rng);
    IntGrid g(kRows, kCols, -1);
    std::vector<Vec2> cells;
    for (int r = 1; r <= kRows - 2; ++r)
        for (int c = 1; c <= kCols - 2; ++c) {
            g[r][c] = ids[cells.size()];
            cells.emplace_back(r, c);
        }
    int tiles = static_cast<int>(cells.size());
    while (tiles > tilesLeft) {
        Vec2 a = cells[rng() % cells.size()];
        if (g[a.R][a.C] == -1) continue;
        for (const Vec2& b : cells) {
            if (b == a || g[b.R][b.C] != g[a.R][a.C]) continue;
            g[a.R][a.C] = g[b.R][b.C] = -1;
            tiles -= 2;
            break;
        }
    }
    return g;
}

std::unique_ptr<Map> mapWith(const IntGrid& g) {
    auto m = std::make_unique<Map>();
    m->row = kRows;
    m->col = kCols;
    m->MAP = {g};
    m->MAP_FROZEN = {IntGrid(kRows, kCols, -1)};
    return m;
}

// The pairs the counter examines, in its order: every equal tile in a later row or a later column.
std::vector<std::pair<Vec2, Vec2>> examinedPairs(const IntGrid& g) {
    std::vector<std::pair<Vec2, Vec2>> out;
    for (int i = 1; i <= kRows - 2; ++i)
        for (int j = 1; j <= kCols - 2; ++j) {
            if (g[i][j] == -1) continue;
            for (int k = 1; k <= kRows - 2; ++k)
                for (int l = 1; l <= kCols - 2; ++l)
                    if ((k > i || l > j) && g[k][l] == g[i][j]) out.emplace_back(Vec2(i, j), Vec2(k, l));
        }
    return out;
}

int tilesFor(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

void BM_CheckPaire(benchmark::State& state) {
    IntGrid g = makeBoard(tilesFor(state));
    auto m = mapWith(g);
    auto pairs = examinedPairs(g);
    for (auto _ : state)
        for (const auto& [a, b] : pairs) benchmark::DoNotOptimize(m->checkPaire(a, b, false));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
    state.SetLabel(std::to_string(pairs.size()) + " equal-tile pairs");
}

void BM_CheckPaireReference(benchmark::State& state) {
    IntGrid g = makeBoard(tilesFor(state));
    auto pairs = examinedPairs(g);
    for (auto _ : state)
        for (const auto& [a, b] : pairs) benchmark::DoNotOptimize(bfsConnected(g, a, b));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
    state.SetLabel(std::to_string(pairs.size()) + " equal-tile pairs");
}

void BM_Count(benchmark::State& state) {
    IntGrid g = makeBoard(tilesFor(state));
    auto m = mapWith(g);
    int count = 0;
    for (auto _ : state) {
        count = m->getNumberKobbleCanEat(0);
        benchmark::DoNotOptimize(count);
    }
    state.SetLabel(std::to_string(count) + " listed, " + std::to_string(m->numberKobbleRemain) + " tiles");
}

// The same job through the reference: the counter's pairs, each tested and listed.
void BM_CountReference(benchmark::State& state) {
    IntGrid g = makeBoard(tilesFor(state));
    auto pairs = examinedPairs(g);
    std::vector<Vec2> first, second;
    for (auto _ : state) {
        first.clear();
        second.clear();
        for (const auto& [a, b] : pairs)
            if (bfsConnected(g, a, b)) {
                first.push_back(a);
                second.push_back(b);
            }
        benchmark::DoNotOptimize(first.data());
    }
    // The two must list the same pairs, or the comparison means nothing.
    auto m = mapWith(g);
    m->getNumberKobbleCanEat(0);
    if (m->list_kobble_can_eat1 != first || m->list_kobble_can_eat2 != second)
        state.SkipWithError("the counter and the reference list different pairs");
    state.SetLabel(std::to_string(first.size()) + " listed");
}

BENCHMARK(BM_CheckPaire)->Arg(160)->Arg(80);
BENCHMARK(BM_CheckPaireReference)->Arg(160)->Arg(80);
BENCHMARK(BM_Count)->Arg(160)->Arg(80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CountReference)->Arg(160)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace
