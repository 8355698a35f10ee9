// Turns the curve into level files: outline, blocks and rules for each plan, kept only when they play well.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "curve.h"
#include "level_spec.h"
#include "pace_times.h"

namespace levelgen {

struct BuiltLevel {
    LevelPlan plan;
    LevelSpec sketch;
    std::string text;  // the file's bytes
    std::string family;
    int cells = 0;        // outline cells, locked ones included
    int randomTiles = 0;  // tiles the pool fills
    int attempts = 0;     // layouts tried before this one was kept
    int wins = 0, plays = 0;
};

struct GeneratorOptions {
    std::uint64_t seed = 0;
    int playsPerSetup = 8;  // solver play-throughs per way the file is played; 0 skips the solver
};

// Every level of a set, in order; neighbouring levels never share a family or an outline.
std::vector<BuiltLevel> buildSet(LevelSet set, const GeneratorOptions& options);

// Sets the level's countdown and star limits from the paced bot's times at the plan's paces.
void setStarLimits(BuiltLevel& level, const PaceTimes& times);

// The tutorial board: hand-placed tiles only, on the cells the tutorial points at.
LevelSpec tutorialBoard();

}  // namespace levelgen
