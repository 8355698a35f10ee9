// Tests of the time bonus table and the reward draw of a cleared level.
#include "play/score_rules.h"

#include <gtest/gtest.h>

#include <climits>

#include "levels/level_data.h"
#include "persistence/const.h"
#include "platform/random.h"

namespace {

// The tiers pay 30, 20 and 10 from the third down, and a limit is met when the time equals it: 90
// s pays all three, 89 s only the lower two. Once a tier is paid, the time passed down is cut to
// its limit. In the last row 100 s meets 50 and pays 30, the remaining 50 misses 80, then meets 10
// and pays 10, giving 40.
TEST(ScoreRulesTest, TimeBonusStacksTheTiersFromTheTop) {
    struct Case {
        int remaining;
        float s1, s2, s3;
        int bonus;
    };
    const Case cases[] = {
        {0, 30, 60, 90, 0},  // cleared with no time left
        {-3, 30, 60, 90, 0},
        {100, 30, 60, 90, 60},
        {90, 30, 60, 90, 60},
        {89, 30, 60, 90, 30},
        {70, 30, 60, 90, 30},
        {60, 30, 60, 90, 30},
        {40, 30, 60, 90, 10},
        {30, 30, 60, 90, 10},
        {29, 30, 60, 90, 0},
        {1, 0, 0, 0, 60},
        // The third tier caps what the second sees: below time_star2 the second is not paid.
        {100, 10, 80, 50, 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreRules::getScoreBonus(c.remaining, c.s1, c.s2, c.s3), c.bonus)
            << c.remaining << " s left, limits " << c.s1 << "/" << c.s2 << "/" << c.s3;

    // The overload taking a level reads its three limits from the level's fields, so 70 s must
    // give the same 30 as the matching row above.
    LevelData level;
    level.time_star1 = 30;
    level.time_star2 = 60;
    level.time_star3 = 90;
    EXPECT_EQ(ScoreRules::getScoreBonus(70, level), 30);
}

// Counts draws so each entry can be seen drawing its own number.
class CountingRandom : public Random {
  public:
    // Only whole-number draws are counted; the float overload passes through uncounted.
    int range(int minInclusive, int maxExclusive) override {
        ++draws;
        return inner.range(minInclusive, maxExclusive);
    }
    float range(float minInclusive, float maxInclusive) override {
        return inner.range(minInclusive, maxInclusive);
    }
    SeededRandom inner{7};
    int draws = 0;
};

// p0 to p3 are the chances for 0 to 3 stars, in that order.
RewardData reward(int type, int number, int p0, int p1, int p2, int p3) {
    RewardData r;
    r.type = type;
    r.number = number;
    r.probability0 = p0;
    r.probability1 = p1;
    r.probability2 = p2;
    r.probability3 = p3;
    return r;
}

TEST(ScoreRulesTest, ProbabilitySixtyAlwaysPaysAndZeroNever) {
    LevelData level;
    level.list_reward = {
        reward(Const::REWARD_HINT, 2, 60, 60, 60, 60),
        reward(Const::REWARD_RANDOM, 3, 0, 0, 0, 0),
        reward(Const::REWARD_ENERGY, 1, 60, 0, 60, 0),
    };
    struct Case {
        int star;
        int hint, random, energy;
    };
    // The energy entry alternates 60 and 0, which shows that the star count picks the probability:
    // 0 and 2 stars pay, 1 and 3 don't. Star counts outside 0 to 3 pay nothing, even for the entry
    // that has 60 everywhere.
    const Case cases[] = {{0, 2, 0, 1}, {1, 2, 0, 0}, {2, 2, 0, 1},
                          {3, 2, 0, 0}, {4, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const Case& c : cases) {
        // A new seed each round keeps one lucky number from passing for a certain or an impossible
        // reward.
        for (int round = 0; round < 200; ++round) {
            CountingRandom random;
            random.inner.reseed(static_cast<std::uint32_t>(round));
            CollectedRewards got = ScoreRules::collectReward(level, c.star, random);
            // Entries that pay nothing still appear in draws, so the size is 3 for every star
            // count.
            ASSERT_EQ(got.draws.size(), 3u);
            EXPECT_EQ(random.draws, 3) << "every entry draws its own number";
            EXPECT_EQ(got.shown(Const::REWARD_HINT), c.hint) << "star " << c.star;
            EXPECT_EQ(got.shown(Const::REWARD_RANDOM), c.random) << "star " << c.star;
            EXPECT_EQ(got.total(Const::REWARD_ENERGY), c.energy) << "star " << c.star;
        }
    }
}

TEST(ScoreRulesTest, ARewardSumStopsAtTheLargestInt) {
    CollectedRewards got;
    // Adding these two as plain ints would overflow, which is undefined behaviour in C++, so total
    // has to stop at the limit. The draws are filled in by hand, without collectReward.
    got.draws = {{Const::REWARD_HINT, INT_MAX}, {Const::REWARD_HINT, INT_MAX}};
    EXPECT_EQ(got.total(Const::REWARD_HINT), INT_MAX);
}

TEST(ScoreRulesTest, EntriesKeepListOrderAndSameTypesAddUp) {
    LevelData level;
    level.list_reward = {
        reward(Const::REWARD_ENERGY, 2, 60, 60, 60, 60),
        reward(Const::REWARD_HINT, 4, 60, 60, 60, 60),
        reward(Const::REWARD_ENERGY, 3, 60, 60, 60, 60),
        reward(Const::REWARD_HINT, 1, 60, 60, 60, 60),
    };
    // The seed has no effect on the result, since a probability of 60 pays on every draw.
    SeededRandom random(1);
    CollectedRewards got = ScoreRules::collectReward(level, 3, random);
    ASSERT_EQ(got.draws.size(), 4u);
    const int types[] = {Const::REWARD_ENERGY, Const::REWARD_HINT, Const::REWARD_ENERGY, Const::REWARD_HINT};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got.draws[i].type, types[i]) << i;
    // total adds up all entries of a type, here 2 + 3, while shown takes only the last one: hints
    // total 4 + 1 = 5 but show 1. A type that was never drawn shows 0.
    EXPECT_EQ(got.total(Const::REWARD_ENERGY), 5);
    EXPECT_EQ(got.shown(Const::REWARD_HINT), 1) << "the panel shows the last hint entry";
    EXPECT_EQ(got.total(Const::REWARD_HINT), 5);
    EXPECT_EQ(got.shown(Const::REWARD_RANDOM), 0);

    level.list_reward.clear();
    EXPECT_TRUE(ScoreRules::collectReward(level, 3, random).draws.empty());
}

}  // namespace
