// A quick play-through of a level by a sensible player, so the generator can drop layouts that jam.
#pragma once

#include <cstdint>
#include <string>

#include "levels/level_data.h"

namespace levelgen {

struct PlaySetup {
    int modePlay = 0;
    int level = 1;
    bool tutorialDone = true;
    int reshuffles = 0;  // automatic reshuffles plus the reshuffle items the player may spend
};

struct PlayOutcome {
    bool won = false;
    int pairs = 0;
    int reshuffles = 0;
    std::string reason;  // why the play was lost
};

// Fills the board as the game does (same pool, same row order) from `seed`, then removes pairs
// until the board is clear or stuck, with the sliding rules, ice, locks and reshuffles of the game.
// Timed generators and the countdown are left out: they test the player, not the layout.
PlayOutcome playOnce(const LevelData& level, const PlaySetup& setup, std::uint64_t seed);

}  // namespace levelgen
