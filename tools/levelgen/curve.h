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

// The paces (seconds a pair, as `pairvale-cli play --pace` plays) at which a level's limits fall: a
// player at `three` just keeps three stars, at `dead` just runs out of time.
struct LimitPaces {
    double three = 0, two = 0, one = 0, dead = 0;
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
    LimitPaces paces;    // where its star limits and countdown fall
    std::string family;  // an outline family to try first, or empty
};

// The plan of a level before any random choice; `lastLevel` of the set gives the progress.
LevelPlan planLevel(LevelSet set, int level);
int levelsIn(LevelSet set);
// The limit paces of a set's level: mission from the first level's easy three stars to the last
// band's countdown at about 7 s a pair; classic files 1-75 are also mission levels 76-150 and follow
// the mission curve there; major is the hard set.
LimitPaces limitPaces(LevelSet set, int level);
const char* setName(LevelSet set);

// Every random-tile count (even) that every role of the file can fill soundly with `locked`
// locked cells, in increasing order.
std::vector<int> soundTileCounts(const std::vector<LevelRole>& roles, int locked);

}  // namespace levelgen
