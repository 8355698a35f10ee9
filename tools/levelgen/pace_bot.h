// The game's own bot, paced as a person, plays generated levels so their limits come from real play.
#pragma once

#include <cstdint>
#include <vector>

#include "generator.h"
#include "pace_times.h"

namespace levelgen {

// The seeds every level is measured with; the README's table plays others.
inline constexpr std::uint32_t kMeasureSeeds[] = {101, 102, 103, 104, 105, 106};

// Plays the level on the game's play screen at every measured pace, with every seed, the way its
// curve is meant for (a classic file that is also a mission level as that mission level). The times
// are those of won plays; when too few are won, lost plays count as far as they got, stretched to
// the whole board. With no usable play at a pace the guess stands in for it.
PaceTimes measureTimes(const BuiltLevel& level);

// The same for many levels, in `jobs` worker processes (the game's run state is global, so one
// level plays at a time in a process). Progress goes to stderr.
std::vector<PaceTimes> measureAll(const std::vector<const BuiltLevel*>& levels, int jobs);

}  // namespace levelgen
