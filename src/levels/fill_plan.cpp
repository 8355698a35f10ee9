// The kinds and copies tables of board filling.
#include "levels/fill_plan.h"

#include <algorithm>

#include "board/kobble.h"
#include "levels/map_fill.h"

namespace {

struct MissionRow {
    int lastLevel;
    MissionFill fill;
};

// Mission levels grow in kinds and in free reshuffles; the first level has fewer kinds still.
constexpr MissionFill kFirstMission = {6, 0};
constexpr MissionRow kMission[] = {
    {10, {8, 0}},  {20, {12, 0}}, {30, {16, 1}},  {40, {18, 1}},  {50, {20, 2}},  {60, {22, 2}},
    {70, {24, 2}}, {80, {26, 2}}, {100, {28, 3}}, {180, {30, 3}}, {210, {32, 3}},
};

int classicKinds(int level) {
    if (level <= 10) return 24;
    if (level <= 20) return 26;
    if (level <= 30) return 28;
    if (level <= 40) return 30;
    if (level <= 50) return 32;
    return 34;
}

// Classic play without finished guidance deals this many kinds.
constexpr int kClassicGuidanceKinds = 20;

int classicSixCopyKinds(int totalKobble, int kinds) {
    if (totalKobble <= 4 * kinds) return 0;
    int u = (totalKobble - 4 * kinds) / 6;
    return u % 2 == 0 ? u + 2 : u + 1;
}

// The last id a split deals, the top-up included.
int lastDealtId(int totalKobble, int kinds, int six) {
    const int F = (totalKobble - 6 * six - 2 * kinds) / 2;
    const int pairKinds = std::max(0, kinds - std::max(0, six + F));
    const int surplus = totalKobble - 6 * six - 4 * std::max(0, F) - 2 * pairKinds;
    return (pairKinds > 0 ? kinds : std::max(six, six + F)) - 1 + (surplus > 0 ? 1 : 0);
}

}  // namespace

std::optional<MissionFill> missionFill(int level) {
    if (level == 1) return kFirstMission;
    for (const MissionRow& r : kMission)
        if (level <= r.lastLevel) return r.fill;
    return std::nullopt;
}

int fillKinds(int modePlay, int level, bool tutorialDone) {
    switch (modePlay) {
        case 0:
            if (auto row = missionFill(level)) return row->kinds;
            return MapFill::kLateMissionKobbleTypes;
        case 1:
            return tutorialDone ? classicKinds(level) : kClassicGuidanceKinds;
        case 2:
            return MapFill::kMajorKobbleTypes;
        default:
            return 0;
    }
}

int fillSixCopyKinds(int modePlay, int totalKobble, int kinds, bool tutorialDone, int previous) {
    if (modePlay == 0) return 4 * kinds < totalKobble && totalKobble > 39 ? 2 : 0;
    if (modePlay != 1) return previous;
    if (tutorialDone || lastDealtId(totalKobble, kinds, previous) >= Kobble::kPictureKinds)
        return classicSixCopyKinds(totalKobble, kinds);
    return previous;
}

FillPlan splitFill(int totalKobble, int kinds, int six) {
    FillPlan p;
    const int T = kinds, S = six;
    const int F = (totalKobble - 6 * S - 2 * T) / 2;
    p.total_kobble = totalKobble;
    p.total_kobble_type = T;
    p.number_kobble_6 = S;
    p.number_kobble_4 = F;
    p.number_kobble_2 = T - S - F;
    for (int id = 0; id < S; ++id) p.pool.insert(p.pool.end(), 6, id);
    for (int id = S; id < S + F; ++id) p.pool.insert(p.pool.end(), 4, id);
    // With F below zero the pairs start under S; below id 0 they would read as empty cells.
    for (int id = std::max(0, S + F); id < T; ++id) p.pool.insert(p.pool.end(), 2, id);
    p.temp2 = totalKobble - static_cast<int>(p.pool.size());
    if (p.temp2 > 0) {
        // The surplus becomes one kind past the level's range.
        const int extra = p.pool.empty() ? T : p.pool.back() + 1;
        p.pool.insert(p.pool.end(), p.temp2, extra);
    }
    return p;
}

FillPlan planFill(int modePlay, int level, int totalKobble, bool tutorialDone) {
    const int kinds = fillKinds(modePlay, level, tutorialDone);
    return splitFill(totalKobble, kinds, fillSixCopyKinds(modePlay, totalKobble, kinds, tutorialDone, 0));
}
