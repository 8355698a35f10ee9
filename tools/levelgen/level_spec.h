// One generated level before it becomes a file: outline, blocks, rules, generators, times and rewards.
#pragma once

#include <string>
#include <vector>

#include "board/int_grid.h"
#include "board/vec2.h"

namespace levelgen {

struct Rule {
    int direction = 0;
    Vec2 cell1, cell2;
};

struct FixedTile {
    Vec2 cell;
    int id = 0;
};

struct Reward {
    int type = 0;
    int number = 1;
    int probability[4] = {0, 0, 0, 0};
};

struct Generator {
    int type = 1;
    int waitSeconds = 0;
    int runSeconds = 0;
};

struct LevelSpec {
    // Elapsed-time star limits: the third star is the strictest.
    int timeDead = 0;
    int timeStar1 = 0, timeStar2 = 0, timeStar3 = 0;
    IntGrid shape;  // 12 x 18: 0 none, 1 playable, 2 locked
    std::vector<Rule> rules;
    std::vector<FixedTile> fixedTiles;
    std::vector<Vec2> stones, crates, ice;
    std::vector<Reward> rewards;
    std::vector<Generator> generators;
};

// The level file's text: a stable layout (fixed key order, one outline row per line) so that the
// same level always gives the same bytes and a change shows as a readable diff.
std::string levelJson(const LevelSpec& sketch);

}  // namespace levelgen
