// The time bonus and the reward draw of a cleared level.
#include "play/score_rules.h"

#include "levels/level_data.h"
#include "persistence/game_config.h"
#include "persistence/stored_count.h"

// Works out the points for time left and draws a level's rewards, with no state beyond the
// arguments. collectReward fills a CollectedRewards, whose total and shown then read the same
// draws in two ways.
int CollectedRewards::total(int type) const {
    int sum = 0;
    for (const RewardDraw& d : draws)
        if (d.type == type) sum = saturatingAdd(sum, d.amount);
    return sum;
}

// Entries of 5 and then 3 give 3 here and 8 from total; a missed last entry gives 0.
int CollectedRewards::shown(int type) const {
    int last = 0;
    for (const RewardDraw& d : draws)
        if (d.type == type) last = d.amount;
    return last;
}

int ScoreRules::getScoreBonus(int remainingSeconds, float time_star1, float time_star2, float time_star3) {
    if (remainingSeconds < 1) return 0;
    int b = 0;
    // Each tier caps what the next one sees, so the tiers stack from the top down.
    float x = static_cast<float>(remainingSeconds);
    if (time_star3 <= x) {
        b += GameConfig::bonus_score_star3;
        x = time_star3;
    }
    // With star times 20, 40 and 60, 50 seconds left earn the star2 and star1 bonuses but not
    // star3.
    if (x >= time_star2) {
        b += GameConfig::bonus_score_star2;
        x = time_star2;
    }
    if (x >= time_star1) b += GameConfig::bonus_score_star1;
    return b;
}

int ScoreRules::getScoreBonus(int remainingSeconds, const LevelData& level) {
    return getScoreBonus(remainingSeconds, level.time_star1, level.time_star2, level.time_star3);
}

CollectedRewards ScoreRules::collectReward(const LevelData& level, int star, Random& random) {
    CollectedRewards out;
    out.draws.reserve(level.list_reward.size());
    for (const RewardData& r : level.list_reward) out.draws.push_back({r.type, r.getReward(star, random)});
    return out;
}
