// Builds each planned level: outline, locked cells, stones, crates, ice, rules, clocks, times, rewards.
#include "generator.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "levels/level_data.h"
#include "outline.h"
#include "pace_times.h"
#include "persistence/const.h"
#include "rng.h"
#include "solver.h"

namespace levelgen {

namespace {

enum Cell { kNone = 0, kTile = 1, kLocked = 2, kStone = 3, kCrate = 4, kIce = 5 };

bool inner(Vec2 v) {
    return v.R >= 1 && v.C >= 1 && v.R <= kRows - 2 && v.C <= kCols - 2;
}

std::vector<Vec2> around(Vec2 v) {
    return {{v.R - 1, v.C}, {v.R + 1, v.C}, {v.R, v.C - 1}, {v.R, v.C + 1}};
}

// Every tile cell can still be reached from the margin through cells that are not blocks, so no
// tile is walled in for good.
bool noTileWalledIn(const IntGrid& g) {
    IntGrid seen(kRows, kCols, 0);
    std::vector<Vec2> stack;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (!inner({r, c})) {
                seen[r][c] = 1;
                stack.push_back({r, c});
            }
    while (!stack.empty()) {
        Vec2 v = stack.back();
        stack.pop_back();
        for (Vec2 n : around(v)) {
            if (!inner(n) || seen[n.R][n.C] || g[n.R][n.C] == kStone || g[n.R][n.C] == kCrate) continue;
            seen[n.R][n.C] = 1;
            stack.push_back(n);
        }
    }
    for (int r = 1; r <= kRows - 2; ++r)
        for (int c = 1; c <= kCols - 2; ++c)
            if ((g[r][c] == kTile || g[r][c] == kLocked || g[r][c] == kIce) && !seen[r][c]) return false;
    return true;
}

int tileNeighbours(const IntGrid& g, Vec2 v) {
    int n = 0;
    for (Vec2 a : around(v)) n += inner(a) && (g[a.R][a.C] == kTile || g[a.R][a.C] == kLocked);
    return n;
}

bool onEdge(const IntGrid& g, Vec2 v) {
    for (Vec2 a : around(v))
        if (!inner(a) || g[a.R][a.C] == kNone) return true;
    return false;
}

// Puts `count` cells of kind `what` on tile cells, whole mirror groups at a time (a left-right pair
// out of a group of four when only two are left), best `score` first among random ties.
template <class Accept, class Score>
bool placeGroups(IntGrid& g, Symmetry sym, int count, Cell what, Rng& rng, Accept accept, Score score) {
    std::vector<std::vector<Vec2>> groups;
    IntGrid seen(kRows, kCols, 0);
    for (int r = 1; r <= kRows - 2; ++r)
        for (int c = 1; c <= kCols - 2; ++c) {
            if (seen[r][c] || g[r][c] != kTile) continue;
            std::vector<Vec2> grp;
            for (Vec2 v : orbitOf({r, c}, sym)) {
                seen[v.R][v.C] = 1;
                if (g[v.R][v.C] == kTile) grp.push_back(v);
            }
            if (grp.size() % 2 == 0) groups.push_back(grp);
        }
    rng.shuffle(groups);
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const auto& a, const auto& b) { return score(g, a[0]) > score(g, b[0]); });
    int left = count;
    for (std::vector<Vec2> grp : groups) {
        if (left <= 0) break;
        if (static_cast<int>(grp.size()) > left) {
            if (left != 2) continue;
            grp = {grp[0], grp[1]};
            if (grp[1].R != grp[0].R) continue;  // keep the pair a left-right one
        }
        bool ok = true;
        for (Vec2 v : grp) ok = ok && g[v.R][v.C] == kTile && accept(g, v);
        if (!ok) continue;
        for (Vec2 v : grp) g[v.R][v.C] = what;
        if ((what == kStone || what == kCrate) && !noTileWalledIn(g)) {
            for (Vec2 v : grp) g[v.R][v.C] = kTile;
            continue;
        }
        left -= static_cast<int>(grp.size());
    }
    return left == 0;
}

struct Bounds {
    int r0 = kRows, r1 = -1, c0 = kCols, c1 = -1;
};

Bounds boundsOf(const IntGrid& mask) {
    Bounds b;
    for (int r = 1; r <= kRows - 2; ++r)
        for (int c = 1; c <= kCols - 2; ++c)
            if (mask[r][c]) {
                b.r0 = std::min(b.r0, r);
                b.r1 = std::max(b.r1, r);
                b.c0 = std::min(b.c0, c);
                b.c1 = std::max(b.c1, c);
            }
    return b;
}

std::vector<Rule> rulesFor(RuleKind kind, const IntGrid& mask) {
    const Bounds b = boundsOf(mask);
    const int midC = (kCols - 2) / 2,
              midR = (kRows - 2) / 2;  // the left half ends at column 8, the lower at row 5
    auto whole = [&](int dir) { return Rule{dir, {b.r0, b.c0}, {b.r1, b.c1}}; };
    auto leftHalf = [&](int dir) { return Rule{dir, {b.r0, b.c0}, {b.r1, midC}}; };
    auto rightHalf = [&](int dir) { return Rule{dir, {b.r0, midC + 1}, {b.r1, b.c1}}; };
    auto lowHalf = [&](int dir) { return Rule{dir, {b.r0, b.c0}, {midR, b.c1}}; };
    auto highHalf = [&](int dir) { return Rule{dir, {midR + 1, b.c0}, {b.r1, b.c1}}; };
    const bool splitsCols = b.c0 <= midC && b.c1 > midC, splitsRows = b.r0 <= midR && b.r1 > midR;
    switch (kind) {
        case RuleKind::None:
            return {};
        case RuleKind::Down:
            return {whole(Const::DIRECTION_DOWN)};
        case RuleKind::Left:
            return {whole(Const::DIRECTION_LEFT)};
        case RuleKind::Right:
            return {whole(Const::DIRECTION_RIGHT)};
        case RuleKind::Up:
            return {whole(Const::DIRECTION_UP)};
        case RuleKind::SplitOut:
            if (!splitsCols) return {whole(Const::DIRECTION_LEFT)};
            return {leftHalf(Const::DIRECTION_LEFT), rightHalf(Const::DIRECTION_RIGHT)};
        case RuleKind::SplitIn:
            if (!splitsCols) return {whole(Const::DIRECTION_RIGHT)};
            return {leftHalf(Const::DIRECTION_RIGHT), rightHalf(Const::DIRECTION_LEFT)};
        case RuleKind::SplitInRows:
            if (!splitsRows) return {whole(Const::DIRECTION_DOWN)};
            return {highHalf(Const::DIRECTION_DOWN), lowHalf(Const::DIRECTION_UP)};
        case RuleKind::SplitOutRows:
            if (!splitsRows) return {whole(Const::DIRECTION_UP)};
            return {highHalf(Const::DIRECTION_UP), lowHalf(Const::DIRECTION_DOWN)};
        case RuleKind::DownLeft:
            return {whole(Const::DIRECTION_DOWN), whole(Const::DIRECTION_LEFT)};
        case RuleKind::DownSplitIn:
            if (!splitsCols) return {whole(Const::DIRECTION_DOWN), whole(Const::DIRECTION_RIGHT)};
            return {whole(Const::DIRECTION_DOWN), leftHalf(Const::DIRECTION_RIGHT),
                    rightHalf(Const::DIRECTION_LEFT)};
        case RuleKind::LeftUp:
            return {whole(Const::DIRECTION_LEFT), whole(Const::DIRECTION_UP)};
    }
    return {};
}

// Countdown and star limits at the plan's paces, read off the bot's times; whole seconds, each limit
// at least a second past the one before.
void setTimes(LevelSpec& sketch, const LevelPlan& p, const PaceTimes& times) {
    auto at = [&](double pace) { return static_cast<int>(times.at(pace) + 0.5); };
    sketch.timeStar3 = std::max(10, at(p.paces.three));
    sketch.timeStar2 = std::max(at(p.paces.two), sketch.timeStar3 + 1);
    sketch.timeStar1 = std::max(at(p.paces.one), sketch.timeStar2 + 1);
    sketch.timeDead = std::max(at(p.paces.dead), sketch.timeStar1 + 1);
}

// Small rewards; more stars pay more often, later levels a little more often.
std::vector<Reward> rewardsFor(const LevelPlan& p) {
    const int late = p.progress / 10;  // 0..10
    const int hard = p.set == LevelSet::Major ? 6 : 0;
    Reward hint{
        Const::REWARD_HINT, p.level % 10 == 0 ? 2 : 1, {0, 6 + hard, 12 + late + hard, 24 + late + hard}};
    Reward shuffle{Const::REWARD_RANDOM, 1, {0, 4 + hard, 10 + late + hard, 20 + late + hard}};
    Reward energy{Const::REWARD_ENERGY, 1, {0, 0, 4 + late / 2, 10 + late}};
    return {hint, shuffle, energy};
}

int nearestCount(const std::vector<int>& counts, int wanted) {
    int best = counts.front();
    for (int n : counts)
        if (std::abs(n - wanted) < std::abs(best - wanted) ||
            (std::abs(n - wanted) == std::abs(best - wanted) && n < best))
            best = n;
    return best;
}

int differingCells(const IntGrid& a, const IntGrid& b) {
    int n = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) n += (a[r][c] != 0) != (b[r][c] != 0);
    return n;
}

struct Attempt {
    BuiltLevel level;
    bool ok = false;
};

Attempt tryLevel(const LevelPlan& planIn, int attempt, const GeneratorOptions& opt,
                 const std::vector<std::string>& recentFamilies, const IntGrid* previousMask) {
    Attempt out;
    LevelPlan p = planIn;
    // Later attempts ask for less: fewer ice cells and crates first, then fewer stones and locks.
    if (attempt >= 8) {
        p.ice /= 2;
        p.crates = 0;
    }
    if (attempt >= 12) {
        p.stones = p.stones / 4 * 2;
        p.locked = p.locked / 4 * 2;
        p.ice = 0;
    }
    Rng rng = Rng::forKey(opt.seed, p.path + "#" + std::to_string(attempt));
    std::vector<int> counts = soundTileCounts(p.roles, p.locked);
    if (counts.empty()) return out;
    const int tiles = nearestCount(counts, p.randomTiles);
    const int cells = tiles + p.stones + p.crates + p.locked;

    std::vector<const Family*> choices;
    for (const Family& f : families())
        if (std::find(recentFamilies.begin(), recentFamilies.end(), f.name) == recentFamilies.end())
            choices.push_back(&f);
    rng.shuffle(choices);
    if (const Family* wanted = familyNamed(p.family); wanted && attempt < 4)
        choices.insert(choices.begin(), wanted);
    std::optional<Outline> outline;
    for (const Family* f : choices) {
        Style st = drawStyle(rng);
        outline = makeOutline(*f, st, cells);
        if (outline && previousMask && differingCells(outline->mask, *previousMask) < 8) outline.reset();
        if (outline) break;
    }
    if (!outline) return out;

    IntGrid g = outline->mask;  // kTile on every outline cell to begin with
    auto any = [](const IntGrid&, Vec2) { return true; };
    auto random = [](const IntGrid&, Vec2) { return 0; };
    // Locks on the edge of the outline, where their partners can reach them.
    if (!placeGroups(
            g, outline->symmetry, p.locked, kLocked, rng,
            [](const IntGrid& m, Vec2 v) { return onEdge(m, v); }, random))
        return out;
    auto apart = [](const IntGrid& m, Vec2 v) {
        for (Vec2 a : around(v))
            if (inner(a) && (m[a.R][a.C] == kStone || m[a.R][a.C] == kCrate)) return false;
        return true;
    };
    auto interior = [](const IntGrid& m, Vec2 v) { return tileNeighbours(m, v); };
    if (!placeGroups(g, outline->symmetry, p.stones, kStone, rng, apart, interior)) return out;
    if (!placeGroups(g, outline->symmetry, p.crates, kCrate, rng, apart, interior)) return out;
    // Ice over tiles with at least two tile neighbours, never in patches.
    auto icy = [](const IntGrid& m, Vec2 v) {
        for (Vec2 a : around(v))
            if (inner(a) && m[a.R][a.C] == kIce) return false;
        return tileNeighbours(m, v) >= 2;
    };
    if (!placeGroups(g, outline->symmetry, p.ice, kIce, rng, icy, random)) return out;
    (void)any;

    LevelSpec sketch;
    sketch.shape = IntGrid(kRows, kCols, 0);
    for (int r = 1; r <= kRows - 2; ++r)
        for (int c = 1; c <= kCols - 2; ++c) {
            int v = g[r][c];
            if (v == kNone) continue;
            sketch.shape[r][c] = v == kLocked ? 2 : 1;
            if (v == kStone) sketch.stones.push_back({r, c});
            if (v == kCrate) sketch.crates.push_back({r, c});
            if (v == kIce) sketch.ice.push_back({r, c});
        }
    sketch.rules = rulesFor(p.rule, outline->mask);
    if (p.generator) sketch.generators.push_back({Const::AUTO_GEN_FROZEN, p.generatorWait, p.generatorRun});
    sketch.rewards = rewardsFor(p);
    // A guess until the bot has played the kept layout (setStarLimits).
    setTimes(sketch, p, estimatedTimes(pairsOf(sketch)));

    BuiltLevel& b = out.level;
    b.plan = p;
    b.sketch = sketch;
    b.text = levelJson(sketch);
    b.family = outline->family;
    b.cells = cells;
    b.randomTiles = tiles;
    b.attempts = attempt + 1;

    LevelData data;
    if (!data.parse(b.text, p.path)) throw std::logic_error(data.error());
    for (const LevelRole& role : p.roles)
        if (auto e = checkLevelLimits(data, role.modePlay, role.level))
            throw std::logic_error(p.path + ": generated a level that fails its check: " + *e);

    for (size_t s = 0; s < p.plays.size(); ++s) {
        int wins = 0;
        for (int i = 0; i < opt.playsPerSetup; ++i) {
            std::uint64_t seed =
                Rng::forKey(opt.seed, p.path + "/play" + std::to_string(s) + "/" + std::to_string(i)).next();
            wins += playOnce(data, p.plays[s], seed).won;
        }
        b.wins += wins;
        b.plays += opt.playsPerSetup;
        // Every way the file is played must clear most fillings.
        if (wins * 10 < opt.playsPerSetup * 8) return out;
    }
    out.ok = true;
    return out;
}

}  // namespace

std::vector<BuiltLevel> buildSet(LevelSet set, const GeneratorOptions& opt) {
    std::vector<BuiltLevel> out;
    std::vector<std::string> recent;
    constexpr int kAttempts = 16;
    for (int level = 1; level <= levelsIn(set); ++level) {
        LevelPlan plan = planLevel(set, level);
        const IntGrid* previous = out.empty() ? nullptr : &out.back().sketch.shape;
        std::optional<BuiltLevel> best;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            Attempt a = tryLevel(plan, attempt, opt, recent, previous);
            if (a.level.text.empty()) continue;
            if (a.ok) {
                best = a.level;
                break;
            }
            if (!best || a.level.wins * best->plays > best->wins * a.level.plays) best = a.level;
        }
        if (!best) throw std::runtime_error(plan.path + ": no layout fits the plan");
        if (best->plays > 0 && best->wins * 10 < best->plays * 8)
            std::cerr << "levelgen: " << plan.path << " kept with only " << best->wins << "/" << best->plays
                      << " solver wins\n";
        recent.push_back(best->family);
        if (recent.size() > 3) recent.erase(recent.begin());
        out.push_back(*best);
    }
    return out;
}

void setStarLimits(BuiltLevel& b, const PaceTimes& times) {
    setTimes(b.sketch, b.plan, times);
    b.text = levelJson(b.sketch);
    LevelData data;
    if (!data.parse(b.text, b.plan.path)) throw std::logic_error(data.error());
    for (const LevelRole& role : b.plan.roles)
        if (auto e = checkLevelLimits(data, role.modePlay, role.level))
            throw std::logic_error(b.plan.path + ": its star limits fail the level check: " + *e);
}

LevelSpec tutorialBoard() {
    LevelSpec s;
    // The tutorial points at these cells in this order: each pair is joined once the ones before it
    // are gone (row 8 in a straight line, the bottom row through the margin below it). The pair on
    // (1,1) and (1,16) starts the tutorial and stays for the hint; the pair in the middle is the
    // other pair the hint may show, so a pair is always left for the reshuffle step.
    const FixedTile tiles[] = {
        {{8, 6}, 0}, {{8, 12}, 0}, {{1, 2}, 1}, {{1, 15}, 1}, {{1, 3}, 2}, {{1, 14}, 2},
        {{1, 5}, 3}, {{1, 12}, 3}, {{1, 1}, 4}, {{1, 16}, 4}, {{5, 8}, 5}, {{5, 9}, 5},
    };
    s.shape = IntGrid(kRows, kCols, 0);
    for (const FixedTile& t : tiles) {
        s.fixedTiles.push_back(t);
        s.shape[t.cell.R][t.cell.C] = 1;
    }
    // The tutorial does not run the countdown; a level file still needs sound limits.
    s.timeStar3 = 300;
    s.timeStar2 = 450;
    s.timeStar1 = 600;
    s.timeDead = 900;
    s.rewards = {};
    return s;
}

}  // namespace levelgen
