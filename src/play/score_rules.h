// Score rules that need no board: the time bonus of a cleared level and the draw of its rewards.
#pragma once

#include <vector>

class LevelData;
class Random;

// One reward entry as drawn: its type (Const::REWARD_*) and what it paid (0 when the draw missed).
struct RewardDraw {
    int type = 0;
    int amount = 0;
};

struct CollectedRewards {
    std::vector<RewardDraw> draws;  // in the level's list order, one per entry
    // Everything drawn of a type (the energy reward is paid as this sum).
    int total(int type) const;
    // What the result panel shows for a type: the last entry of that type, or 0 without one.
    int shown(int type) const;
};

struct ScoreRules {
    // Points for the seconds left on the countdown, truncated; at most 30 + 20 + 10.
    static int getScoreBonus(int remainingSeconds, float time_star1, float time_star2, float time_star3);
    static int getScoreBonus(int remainingSeconds, const LevelData& level);
    // Every entry of the level's reward list draws its own chance for this star count.
    static CollectedRewards collectReward(const LevelData& level, int star, Random& random);
};
