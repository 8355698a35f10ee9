// The difficulty curve of the mission, classic and major sets, as tables and small formulas.
#include "curve.h"

#include <algorithm>
#include <string>

#include "level_spec.h"
#include "levels/fill_plan.h"
#include "outline.h"

namespace levelgen {

namespace {

struct Chapter {
    int lastLevel;
    int lowTiles, highTiles;  // random tiles at the chapter's first and last level
};

// Mission chapters follow the kinds table: ten levels per kinds count, each ending near the most
// tiles that count fills without leftovers.
constexpr Chapter kMission[] = {
    {1, 24, 24},  {10, 24, 32}, {20, 36, 56},  {30, 48, 70},  {40, 56, 78},
    {50, 64, 86}, {60, 72, 94}, {70, 80, 102}, {75, 92, 110},
};
// Classic starts big (its kinds start at 24) and climbs quickly; its files also serve mission
// levels 76 to 150, so the second half keeps near the mission limits.
constexpr Chapter kClassic[] = {
    {1, 60, 60},     {10, 64, 100},   {20, 84, 112},   {30, 92, 118},   {40, 96, 124},   {50, 100, 128},
    {60, 100, 126},  {70, 104, 128},  {80, 100, 126},  {90, 104, 128},  {100, 104, 128}, {105, 108, 128},
    {115, 108, 132}, {125, 112, 136}, {135, 112, 136}, {150, 116, 136},
};
// The hard set stays compact: its kinds (20) allow 80 random tiles at most.
constexpr Chapter kMajor[] = {{10, 56, 72}, {20, 60, 76}, {30, 64, 80}};

// Small ups and downs inside a chapter, so that difficulty breathes instead of rising in a line.
constexpr int kWobble[] = {0, 4, -2, 2, 6, -4, 2, 0, -6, 4};

// The free reshuffles board filling gives a mission level.
int missionResets(int level) {
    const std::optional<MissionFill> m = missionFill(level);
    return m ? m->resets : 0;
}

// Reshuffle items a player has for a level on top of the automatic ones.
constexpr int kItemReshuffles = 2;
// The classic run's lives are its reshuffles; a fresh run has 10.
constexpr int kClassicLives = 10;
constexpr int kMajorResets = 3;

template <size_t N>
int chapterTiles(const Chapter (&table)[N], int level) {
    int first = 1;
    for (const Chapter& ch : table) {
        if (level <= ch.lastLevel) {
            int span = ch.lastLevel - first;
            int at = level - first;
            int base = span == 0 ? ch.lowTiles : ch.lowTiles + (ch.highTiles - ch.lowTiles) * at / span;
            return base + (span == 0 ? 0 : kWobble[at % 10]);
        }
        first = ch.lastLevel + 1;
    }
    return table[N - 1].highTiles;
}

constexpr RuleKind kRuleCycle[] = {
    RuleKind::Down,         RuleKind::Left,        RuleKind::Right,    RuleKind::Up,
    RuleKind::SplitOut,     RuleKind::SplitInRows, RuleKind::DownLeft, RuleKind::SplitIn,
    RuleKind::SplitOutRows, RuleKind::DownSplitIn, RuleKind::LeftUp,
};

// When each feature first shows up in a set, and how often after that.
struct Schedule {
    int stonesFrom, rulesFrom, iceFrom, lockedFrom, generatorFrom;
};
constexpr Schedule kMissionSchedule = {10, 15, 20, 30, 40};
constexpr Schedule kClassicSchedule = {4, 6, 9, 12, 18};
constexpr Schedule kMajorSchedule = {1, 1, 2, 3, 6};

void planFeatures(LevelPlan& p, const Schedule& s, int level, int last) {
    const int q = level;
    // Stones on three levels of four, crates where tiles slide (or every third stone level).
    if (q >= s.stonesFrom && (q - s.stonesFrom) % 4 != 3) {
        int n = 2 + 2 * ((q - s.stonesFrom) * 4 / std::max(1, last - s.stonesFrom + 1));
        p.stones = std::min(n, 10);
    }
    // Rules on three levels of five, cycling through the layouts in order of difficulty.
    auto hasRule = [&](int x) {
        return x >= s.rulesFrom && (x - s.rulesFrom) % 5 != 2 && (x - s.rulesFrom) % 5 != 4;
    };
    if (hasRule(q)) {
        int nth = 0;
        for (int x = s.rulesFrom; x < q; ++x) nth += hasRule(x);
        p.rule = kRuleCycle[nth % (sizeof kRuleCycle / sizeof kRuleCycle[0])];
    }
    if (p.stones > 0 && (p.rule != RuleKind::None || (q - s.stonesFrom) % 3 == 2)) {
        p.crates = p.stones / 2;
        p.stones -= p.crates;
        if (p.crates % 2) {
            p.crates += 1;
            p.stones = std::max(0, p.stones - 1);
        }
    }
    if (q >= s.iceFrom && (q - s.iceFrom) % 3 != 1)
        p.ice = std::min(2 + 2 * ((q - s.iceFrom) * 4 / std::max(1, last - s.iceFrom + 1)), 10);
    if (q >= s.lockedFrom && (q - s.lockedFrom) % 2 == 0)
        p.locked = std::min(2 + 2 * ((q - s.lockedFrom) * 3 / std::max(1, last - s.lockedFrom + 1)), 8);
    if (q >= s.generatorFrom && (q - s.generatorFrom) % 3 == 0) {
        int along = (q - s.generatorFrom) * 100 / std::max(1, last - s.generatorFrom);
        p.generator = true;
        p.generatorWait = 30 - along * 12 / 100;  // 30 s between clocks early, 18 s late
        p.generatorRun = 10 - along * 3 / 100;    // a clock runs 10 s early, 7 s late
    }
}

// A curve through knots (level, pace), straight between them.
struct PaceKnot {
    int level;
    LimitPaces paces;
};

template <size_t N>
LimitPaces alongKnots(const PaceKnot (&knots)[N], int level) {
    if (level <= knots[0].level) return knots[0].paces;
    for (size_t i = 1; i < N; ++i) {
        if (level > knots[i].level) continue;
        const PaceKnot &a = knots[i - 1], &b = knots[i];
        const double t = static_cast<double>(level - a.level) / (b.level - a.level);
        auto mix = [t](double x, double y) { return x + (y - x) * t; };
        return {mix(a.paces.three, b.paces.three), mix(a.paces.two, b.paces.two),
                mix(a.paces.one, b.paces.one), mix(a.paces.dead, b.paces.dead)};
    }
    return knots[N - 1].paces;
}

// Mission levels 1-150: three stars at 2.5 s a pair all through the first band, for about half of
// the last; at 4 s a pair one or two stars from the middle on; the countdown never near on the first
// levels and running out at about 7 s a pair on the last band.
constexpr PaceKnot kMissionPaces[] = {
    {1, {3.6, 5.0, 7.0, 15.0}},  {25, {3.4, 4.7, 6.6, 12.5}}, {75, {3.0, 4.3, 5.9, 9.5}},
    {125, {2.6, 3.9, 5.3, 7.1}}, {150, {2.4, 3.7, 5.0, 6.6}},
};
// Classic files 76-150 are played only in the classic run, where a lost level ends the run: the
// stars keep tightening, the countdown gives a little more room than the mission's last band.
constexpr PaceKnot kClassicLatePaces[] = {
    {76, {2.4, 3.7, 5.0, 7.2}},
    {150, {2.2, 3.3, 4.5, 7.0}},
};
// The hard set: three stars want a quick eye from its first level on, the countdown closes in fast.
constexpr PaceKnot kMajorPaces[] = {
    {1, {3.0, 4.2, 5.8, 11.0}},
    {30, {2.3, 3.4, 4.6, 6.5}},
};

}  // namespace

LimitPaces limitPaces(LevelSet set, int level) {
    switch (set) {
        case LevelSet::Mission:
            return alongKnots(kMissionPaces, level);
        case LevelSet::Classic:
            return level + 75 <= 150 ? alongKnots(kMissionPaces, level + 75)
                                     : alongKnots(kClassicLatePaces, level);
        case LevelSet::Major:
            return alongKnots(kMajorPaces, level);
    }
    return {};
}

int levelsIn(LevelSet set) {
    switch (set) {
        case LevelSet::Mission:
            return 75;
        case LevelSet::Classic:
            return 150;
        case LevelSet::Major:
            return 30;
    }
    return 0;
}

const char* setName(LevelSet set) {
    switch (set) {
        case LevelSet::Mission:
            return "mission";
        case LevelSet::Classic:
            return "classic";
        case LevelSet::Major:
            return "major";
    }
    return "";
}

std::vector<int> soundTileCounts(const std::vector<LevelRole>& roles, int locked) {
    std::vector<int> out;
    for (int tk = 2; tk + locked <= (kRows - 2) * (kCols - 2); tk += 2) {
        LevelSpec sketch;
        sketch.timeDead = 100;
        sketch.timeStar1 = 90;
        sketch.timeStar2 = 60;
        sketch.timeStar3 = 30;
        sketch.shape = IntGrid(kRows, kCols, 0);
        int placed = 0;
        for (int r = 1; r <= kRows - 2; ++r)
            for (int c = 1; c <= kCols - 2; ++c, ++placed)
                sketch.shape[r][c] = placed < locked ? 2 : placed < locked + tk;
        LevelData d;
        if (!d.parse(levelJson(sketch), "probe")) continue;
        bool ok = true;
        for (const LevelRole& role : roles) ok = ok && !checkLevelLimits(d, role.modePlay, role.level);
        if (ok) out.push_back(tk);
    }
    return out;
}

LevelPlan planLevel(LevelSet set, int level) {
    LevelPlan p;
    p.set = set;
    p.level = level;
    const int last = levelsIn(set);
    p.progress = last > 1 ? (level - 1) * 100 / (last - 1) : 0;
    p.paces = limitPaces(set, level);
    switch (set) {
        case LevelSet::Mission:
            p.path = "Level/Misson/level" + std::to_string(level) + ".json";
            p.roles = {{0, level}};
            p.plays = {{0, level, true, missionResets(level) + kItemReshuffles}};
            p.randomTiles = chapterTiles(kMission, level);
            planFeatures(p, kMissionSchedule, level, last);
            if (level == 1) p.family = "pyramid";  // the first board should look friendly
            break;
        case LevelSet::Classic:
            p.path = "Level/Classic/level" + std::to_string(level) + ".json";
            p.roles = {{1, level}, {0, level + 75}};
            p.plays = {{1, level, true, kClassicLives}};
            if (level + 75 <= 150)
                p.plays.push_back({0, level + 75, true, missionResets(level + 75) + kItemReshuffles});
            if (level == 1) p.plays.push_back({1, level, false, kClassicLives});
            p.randomTiles = chapterTiles(kClassic, level);
            planFeatures(p, kClassicSchedule, level, last);
            if (level == 1) p.family = "heart";
            break;
        case LevelSet::Major:
            p.path = "Level/Major/level" + std::to_string(level) + ".json";
            p.roles = {{2, level}};
            p.plays = {{2, level, true, kMajorResets + kItemReshuffles}};
            p.randomTiles = chapterTiles(kMajor, level);
            planFeatures(p, kMajorSchedule, level, last);
            break;
    }
    for (const LevelRole& r : p.roles) {
        p.maxKinds = std::max(p.maxKinds, fillKinds(r.modePlay, r.level, true));
        if (r.modePlay == 1) p.maxKinds = std::max(p.maxKinds, fillKinds(1, r.level, false));
    }
    // Locked cells never outnumber the kinds of any role.
    for (const LevelRole& r : p.roles) {
        int kinds = fillKinds(r.modePlay, r.level, true);
        if (r.modePlay == 1) kinds = std::min(kinds, fillKinds(1, r.level, false));
        p.locked = std::min(p.locked, kinds);
    }
    return p;
}

}  // namespace levelgen
