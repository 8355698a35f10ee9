// The difficulty curve: for each level of each set, its tile count, kinds, blocks, rules and clocks.
#pragma once

#include <string>
#include <vector>

#include "levels/level_check.h"
#include "solver.h"

namespace levelgen {

enum class LevelSet { Mission, Classic, Major };

// Sliding rule layouts, all over the outline's bounding box.
enum class RuleKind {
    None,
    Down,  // gravity
    Left,
    Right,
    Up,
    SplitOut,     // left half slides left, right half right
    SplitInRows,  // top half slides down, bottom half up
    DownLeft,     // two rules on one board
    SplitIn,      // both halves slide towards the middle columns
    SplitOutRows,
    DownSplitIn,  // gravity, then both halves towards the middle
    LeftUp,
};

struct LevelPlan {
    LevelSet set = LevelSet::Mission;
    int level = 1;
    std::string path;              // relative to the output folder, e.g. "Level/Misson/level1.json"
    std::vector<LevelRole> roles;  // how the game reads the file
    std::vector<PlaySetup> plays;  // how the solver plays it
    int maxKinds = 0;              // the most kinds any role fills it with
    int progress = 0;              // 0..100 through its set, for rewards
    int randomTiles = 0;           // wanted random tiles
    int stones = 0, crates = 0, ice = 0, locked = 0;
    RuleKind rule = RuleKind::None;
    bool generator = false;
    int generatorWait = 0, generatorRun = 0;
    int starPercent = 100;  // the star limits scale: below 100 for the hard set
    std::string family;     // an outline family to try first, or empty
};

// The plan of a level before any random choice; `lastLevel` of the set gives the progress.
LevelPlan planLevel(LevelSet set, int level);
int levelsIn(LevelSet set);
const char* setName(LevelSet set);

// Every random-tile count (even) that every role of the file can fill soundly with `locked`
// locked cells, in increasing order.
std::vector<int> soundTileCounts(const std::vector<LevelRole>& roles, int locked);

}  // namespace levelgen
