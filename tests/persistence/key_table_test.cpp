// Tests of the key table: names letter for letter, absent values, numbered keys and no two keys alike.
#include "persistence/key_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Holds the storage names and default values of the preference keys against literal copies. Saved
// games are found by these names, so a renamed key would make an existing value look absent. The
// integer table serves two tests, the one for names and defaults and the one for duplicates, so a
// key added to it is covered by both.
struct IntCase {
    Keys::IntKey key;
    const char* name;
    // The value that stands in when the store has no entry under this key.
    int absent;
};

// Most defaults are 0. The others matter to a fresh install: levels start at 1, sound and music at
// 1, and level_lock at 2.
const IntCase intKeys[] = {
    {Keys::player_coin, "player_coin", 0},
    {Keys::unlock_level, "unlock_level", 1},
    {Keys::unlock_level_event, "unlock_level_event", 1},
    {Keys::level_classic, "level_classic", 1},
    {Keys::life_classic, "life_classic", 0},
    {Keys::current_score, "current_score", 0},
    {Keys::current_score_classic, "current_score_classic", 0},
    {Keys::current_score_event, "current_score_event", 0},
    {Keys::high_score, "high_score", 0},
    {Keys::event_id, "event_id", 0},
    {Keys::high_score_event, "high_score_event", 0},
    {Keys::can_continue, "can_continue", 0},
    {Keys::can_continue_event, "can_continue_event", 0},
    {Keys::count_play_again, "count_play_again", 0},
    {Keys::count_play_event_again, "count_play_event_again", 0},
    {Keys::game_mode, "game_mode", 0},
    {Keys::number_level_pass, "number_level_pass", 0},
    {Keys::rate_status, "rate_status", 0},
    {Keys::sound, "sound", 1},
    {Keys::tutorial, "tutorial", 0},
    {Keys::tutorial_change_ui, "tutorial_change_ui", 0},
    {Keys::pack_use, "pack_use", 1},
    {Keys::numberContinueGame, "numberContinueGame", 1},
    {Keys::die_froze, "die_froze", 0},
    {Keys::level_lock, "level_lock", 2},
    {Keys::str_tutorial_mission, "str_tutorial_mission", 0},
    {Keys::str_tutorial_classic, "str_tutorial_classic", 0},
    {Keys::isMusic, "isMusic", 1},
    {Keys::win, "win", 1},
    {Keys::rateOk, "rateOk", 0},
    {Keys::client_coin_version, "client_coin_version", 0},
    {Keys::isEvent, "isEvent", 0},
    {Keys::start_notify, "start_notify", 0},
    {Keys::openGiftStart, "openGiftStart", 0},
    {Keys::hashResetTimeDailyGifl, "hashResetTimeDailyGifl", 0},
};

TEST(KeyTable, IntegerKeysHaveTheirNamesAndAbsentValues) {
    for (const IntCase& c : intKeys) {
        // Compares characters, not pointers, so the case and spelling of each name must match
        // exactly, including the mixed-case ones.
        EXPECT_STREQ(c.key.name, c.name);
        EXPECT_EQ(c.key.absent, c.absent) << c.name;
    }
}

TEST(KeyTable, OtherKeysHaveTheirNames) {
    struct Case {
        const char* actual;
        const char* expected;
    };
    const Case cases[] = {
        {Keys::map_data.name, "map_data"},
        {Keys::map_data_event.name, "map_data_event"},
        {Keys::log_level_data.name, "log_level_data"},
        {Keys::log_use_coin_data.name, "log_use_coin_data"},
        {Keys::downloaded_level.name, "downloaded_level"},
        {Keys::time_energy.name, "time_energy"},
        {Keys::timeStart.name, "timeStart"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.actual, c.expected);
    // For these keys a missing entry reads as empty text.
    for (const Keys::StringKey& k :
         {Keys::map_data, Keys::map_data_event, Keys::log_level_data, Keys::log_use_coin_data}) {
        EXPECT_STREQ(k.absent, "") << k.name;
    }
    // A string slot falls back to an empty JSON array, unlike the string cache, which falls back
    // to empty text.
    EXPECT_STREQ(Keys::string_slot_absent, "[]");
    EXPECT_STREQ(Keys::string_cache_absent, "");
    // life_classic has two defaults: 0 in the integer table above and 10 here, so the two must not
    // be merged.
    EXPECT_EQ(Keys::life_classic_absent_on_fill, 10);
}

TEST(KeyTable, NumberedKeysPutTheNumberRightAfterThePrefix) {
    struct Case {
        Keys::NumberedKey key;
        int n;
        const char* expected;
    };
    // The item prefixes end in an underscore of their own, so number 3 gives num_item_type_3,
    // while best_score takes 12 directly and gives best_score12.
    const Case cases[] = {
        {Keys::best_score, 12, "best_score12"},
        {Keys::number_star_level, 7, "number_star_level7"},
        {Keys::number_star_level_classic, 7, "number_star_level_classic7"},
        {Keys::count, 7, "count7"},
        {Keys::count_classic, 150, "count_classic150"},
        {Keys::pack_info, 2, "pack_info2"},
        {Keys::num_item_type, 3, "num_item_type_3"},
        {Keys::num_item_type_event, 0, "num_item_type_event_0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.key.at(c.n), c.expected);
}

TEST(KeyTable, NoTwoKeysShareAName) {
    std::set<std::string> names;
    std::size_t total = 0;
    // A set ignores a name it already holds, while total counts every attempt, so a single
    // duplicate leaves the two numbers unequal. The 35 integer keys and 7 others must give 42
    // names. Numbered keys are not part of this check.
    for (const IntCase& c : intKeys) names.insert(c.key.name), ++total;
    for (const char* n : {Keys::map_data.name, Keys::map_data_event.name, Keys::log_level_data.name,
                          Keys::log_use_coin_data.name, Keys::downloaded_level.name, Keys::time_energy.name,
                          Keys::timeStart.name}) {
        names.insert(n), ++total;
    }
    EXPECT_EQ(names.size(), total);
}

}  // namespace
