// The paced bot's times on a level at a few paces, and the table file that keeps them between runs.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "level_spec.h"

namespace levelgen {

// The paces (seconds a pair) the bot plays every level at; others are read between them.
inline constexpr std::array<double, 6> kMeasuredPaces{2.0, 3.0, 4.5, 6.0, 7.5, 10.0};

struct PaceTimes {
    // The middle of the bot's elapsed seconds over its seeds, at each measured pace.
    std::array<double, kMeasuredPaces.size()> seconds{};

    // Seconds at any pace: straight between the measured ones, and on along the nearest two outside.
    double at(double pace) const;
};

// Tile pairs the level deals at the start (locked tiles included).
int pairsOf(const LevelSpec& sketch);

// A guess for a level the bot has not played: a person's pace plus the gap between a pair's two
// touches and its removal, and the filling before the first pair.
PaceTimes estimatedTimes(int pairs);

// What the times were measured on: the file's text without its times, as a short hash, so a
// changed layout is never given an old layout's times.
std::string layoutKey(const LevelSpec& sketch);

struct PaceRow {
    std::string key;
    PaceTimes times;
};

// path -> row. The table's lines are "path key seconds..." in the order of kMeasuredPaces; `#`
// starts a comment line.
using PaceTable = std::map<std::string, PaceRow>;
std::optional<PaceTable> readPaceTable(const std::string& file, std::string& error);
bool writePaceTable(const std::string& file, const PaceTable& table);

}  // namespace levelgen
