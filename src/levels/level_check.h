// Level files checked against what board filling, the countdown and the rewards need of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levels/fill_plan.h"
#include "levels/level_data.h"

// Pictures every tile set has; a board must never ask for a kind beyond them.
inline constexpr int kTilePictureKinds = 40;

// One way the game reads a level file: the play mode and the level number it is read as.
struct LevelRole {
    int modePlay = 0;
    int level = 0;
};

// The roles of a file named ".../Misson/levelN.json" (mission N), ".../Classic/levelN.json"
// (classic N and mission N + 75) or ".../Major/levelN.json" (major N); none for any other name.
std::vector<LevelRole> levelRolesOfPath(const std::string& path);

// The first problem that keeps the level from being played as `level` of `modePlay`, or nothing.
// Checked: a board exists; stones, hand-placed tiles and ice stand on distinct playable cells, ice
// never on a stone; rule rectangles stay off the margin; for every kinds table the mode may use
// (classic: guidance finished and not), at least two random tiles per kind, no more locked cells
// than kinds and a pool that never runs dry; every kind an even number of times, so the board can be
// cleared (in classic play without finished guidance this is needed on level 1 only: a run restarts
// there and the guidance ends within its first nine pairs); the star limits as elapsed seconds
// with the third star's the strictest (time_star_3 < time_star_2 < time_star_1 <= time_dead);
// rewards of known types with odds out of 60 that grow with the stars; generators with positive times.
std::optional<std::string> checkLevelLimits(const LevelData& data, int modePlay, int level);
// What holds for a level whatever mode and number it is played as (a file named like no shipped one):
// a board, the times, the placement, the rules and an even number of tiles on every board.
std::optional<std::string> checkLevelSoundness(const LevelData& data);
