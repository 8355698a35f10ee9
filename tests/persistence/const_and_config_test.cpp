// Tests of the code table and the tuning values other code builds on.
#include <gtest/gtest.h>

#include "persistence/const.h"
#include "persistence/full_ads_action.h"
#include "persistence/game_config.h"
#include "persistence/play_modes.h"
#include "persistence/reward_reason.h"

namespace {

// Pins constants to literal numbers and strings, so that changing one in a header fails here
// before it can disagree with stored data or with code that relies on it. The code tests walk
// tables of actual and expected values, while the tuning tests compare chosen entries of the
// timing tables and single settings. Nothing is shared between the tests, and their order does not
// matter.
TEST(Const, CodesHaveTheirValues) {
    struct Case {
        int actual, expected;
    };
    // The casts bring the game modes to plain int, so they fit in one table with the other codes.
    const Case cases[] = {
        {int(Const::GAME_MODE_NORMAL), 0}, {int(Const::GAME_MODE_HARD1), 1},
        {int(Const::GAME_MODE_HARD2), 2},  {int(Const::GAME_MODE_EVENT), 3},
        {int(Const::GAME_MODE_ONLINE), 4}, {Const::DIRECTION_NONE, 0},
        {Const::DIRECTION_LEFT, 1},        {Const::DIRECTION_RIGHT, 2},
        {Const::DIRECTION_UP, 3},          {Const::DIRECTION_DOWN, 4},
        {Const::STONE_FIXED_ID, 99},       {Const::STONE_MOVING_ID, 98},
        {Const::FROZEN_FIXED_ID, 97},      {Const::FROZEN_MOVING_ID, 96},
        {Const::STATE_NORMAL, 0},          {Const::STATE_FROZEN, 1},
        {Const::STATE_DISAPPEARING, 2},    {Const::REWARD_HINT, 0},
        {Const::REWARD_RANDOM, 1},         {Const::REWARD_ENERGY, 2},
        {Const::NOT_AUTO_GEN, 0},          {Const::AUTO_GEN_FROZEN, 1},
        {Const::AUTO_GEN_KOBBLE, 2},       {Const::AUTO_GEN_FROZEN_AND_KOBBLE, 3},
        {Const::GENERATE_STATE_WAIT, 0},   {Const::GENERATE_STATE_PLAY_CLOCK, 1},
        {Const::GENERATE_STATE_DONE, 2},   {Const::STATUS_RATE_REMIND, 0},
        {Const::STATUS_RATED, 1},          {Const::STATUS_NOT_RATE, 2},
        {Const::TYPE_ITEM_IN_GAME, 0},     {Const::TYPE_ITEM_UI, 1},
        {Const::TYPE_ITEM_COIN, 2},        {Const::UI_DEFAULT_KOBBLE, 0},
        {Const::UI_DEFAULT_KAWAI, 1},      {Const::UI_DEFAULT_FAKE, 2},
        {Const::COIN_PACK_FREE, 999},      {Const::COIN_PACK_SMALL, 900},
        {Const::COIN_PACK_LARGER, 901},    {Const::COIN_PACK_BIG, 902},
    };
    // A failure names only the row, counted from 0: row 5 is DIRECTION_NONE, the first entry after
    // the five game modes.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "row " << i;
}

// The codes with names keep the numbers the state dump and the developer tool have always carried
// (the game modes, which the store and the play log keep, are in the table above).
TEST(Const, NamedCodesKeepTheirNumbers) {
    struct Case {
        int actual, expected;
        const char* name;
    };
    // Accepts any of the enum types, so one table can hold play modes, ad actions and reward
    // reasons side by side.
    auto n = [](auto code) { return static_cast<int>(code); };
    // The numbers are not simply positions: the listed ad actions go from 4 for replay to 6 for
    // bought time. Inserting a name into an enum without an explicit value could shift the ones
    // after it, which this table would show.
    const Case cases[] = {
        {n(PlayMode::mission), 0, "mission"},
        {n(PlayMode::classic), 1, "classic"},
        {n(PlayMode::major), 2, "major"},
        {n(FullAdsAction::none), 0, "no action"},
        {n(FullAdsAction::setting), 1, "setting"},
        {n(FullAdsAction::nextLevel), 2, "next level"},
        {n(FullAdsAction::levelList), 3, "level list"},
        {n(FullAdsAction::replay), 4, "replay"},
        {n(FullAdsAction::buyTime), 6, "bought time"},
        {n(FullAdsAction::replayAfterFail), 7, "replay after failing"},
        {n(FullAdsAction::result), 8, "result"},
        {n(RewardReason::none), 0, "no reward"},
        {n(RewardReason::oneLife), 1, "one life"},
        {n(RewardReason::moreTime), 2, "more time"},
        {n(RewardReason::dailyGift), 3, "daily gift"},
        {n(RewardReason::iceContinue), 4, "ice continue"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// These are compared as text, so a change of a single letter in a redirect code fails.
TEST(Const, RedirectCodes) {
    EXPECT_EQ(Const::REDIRECT_NONE, "none");
    EXPECT_EQ(Const::REDIRECT_OPEN_EVENT_REWARD, "open_reward");
    EXPECT_EQ(Const::REDIRECT_OPEN_STORE_OTHER, "open_store_other");
}

TEST(GameConfig, RandomTimingTablesStartAndEndAsTuned) {
    const auto& rt = GameConfig::default_random_time_1;
    // The entries are copied into arrays so that one comparison covers them all and a failure
    // prints the whole run. The extra parentheses are needed because the macro would otherwise
    // split its arguments at the commas inside the braces.
    EXPECT_EQ((std::array<float, 8>{rt[0], rt[1], rt[2], rt[3], rt[4], rt[5], rt[6], rt[7]}),
              (std::array<float, 8>{6, 6, 6, 7, 6, 7, 5, 5}));
    // Reading index 15 means the table must have at least 16 entries. Entries 8 to 12 are not
    // compared, so they can be retuned without touching this test.
    EXPECT_EQ((std::array<float, 3>{rt[13], rt[14], rt[15]}), (std::array<float, 3>{3, 3, 3}));
    const auto& rto = GameConfig::default_random_time_offset_1;
    EXPECT_EQ((std::array<float, 4>{rto[0], rto[1], rto[2], rto[3]}),
              (std::array<float, 4>{3.5f, 3.5f, 3.3f, 3.3f}));
    // Of the offsets, entries 4 to 12 are left open in the same way.
    EXPECT_EQ((std::array<float, 3>{rto[13], rto[14], rto[15]}), (std::array<float, 3>{1.5f, 1.7f, 0.8f}));
}

TEST(GameConfig, ValuesTheRulesLeanOn) {
    EXPECT_TRUE(GameConfig::DEBUG_KEY);
    EXPECT_EQ(GameConfig::num_level, 150);
    EXPECT_EQ(GameConfig::num_level_classic, 75);
    // Only the ends of the level lists are pinned; what lies between them is free to change.
    EXPECT_EQ(GameConfig::list_level_event.back(), 32);
    EXPECT_EQ(GameConfig::list_online_level.front(), 1001);
    EXPECT_EQ(GameConfig::list_online_level.back(), 1010);
    EXPECT_FLOAT_EQ(GameConfig::item_eat_time, 0.5f);
    // Checks the product, 216 cells, which is the size of the boards in the level files.
    EXPECT_EQ(GameConfig::map_start_row * GameConfig::map_start_col, 12 * 18);
    EXPECT_EQ(GameConfig::time_energy_recover, 900);
    EXPECT_EQ(GameConfig::pack5, 1200);
}

}  // namespace
