// Every preference key the game stores, with the value a read gives when the key is absent.
#pragma once

#include <string>

#include "persistence/const.h"
#include "platform/preference_store.h"

namespace Keys {

struct IntKey {
    const char* name;
    int absent;
};

struct StringKey {
    const char* name;
    const char* absent;
};

// A key whose absent value is worked out by its reader (the current time, a run-time setting).
struct Key {
    const char* name;
};

// A fixed prefix followed directly by a decimal number: "best_score" + 12 is "best_score12".
struct NumberedKey {
    const char* prefix;
    int absent = 0;
    std::string at(int n) const { return prefix + std::to_string(n); }
};

inline int read(const PreferenceStore& store, const IntKey& key) {
    return store.getInt(key.name, key.absent);
}
inline std::string read(const PreferenceStore& store, const StringKey& key) {
    return store.getString(key.name, key.absent);
}

// --- The player's progress, kept through Save ---

inline constexpr IntKey player_coin{"player_coin", 0};
inline constexpr IntKey unlock_level{"unlock_level", 1};
inline constexpr IntKey unlock_level_event{"unlock_level_event", 1};
inline constexpr IntKey level_classic{"level_classic", 1};
// The major play's level (+1 per win, back to 1 past the last file).
inline constexpr IntKey level_major{"level_major", 1};
inline constexpr IntKey life_classic{"life_classic", 0};
// Board filling reads the classic lives itself and treats a new run as a full set.
inline constexpr int life_classic_absent_on_fill = 10;

inline constexpr IntKey current_score{"current_score", 0};
inline constexpr IntKey current_score_classic{"current_score_classic", 0};
inline constexpr IntKey current_score_event{"current_score_event", 0};

// Mission and classic share the best-score prefix; stars and play counts are kept apart.
inline constexpr NumberedKey best_score{"best_score"};
inline constexpr NumberedKey number_star_level{"number_star_level"};
inline constexpr NumberedKey number_star_level_classic{"number_star_level_classic"};
inline constexpr NumberedKey count{"count"};
inline constexpr NumberedKey count_classic{"count_classic"};

inline constexpr IntKey high_score{"high_score", 0};
inline constexpr IntKey event_id{"event_id", 0};
inline constexpr IntKey high_score_event{"high_score_event", 0};

inline constexpr StringKey map_data{"map_data", ""};
inline constexpr StringKey map_data_event{"map_data_event", ""};
inline constexpr IntKey can_continue{"can_continue", 0};
inline constexpr IntKey can_continue_event{"can_continue_event", 0};
inline constexpr IntKey count_play_again{"count_play_again", 0};
inline constexpr IntKey count_play_event_again{"count_play_event_again", 0};
inline constexpr IntKey game_mode{"game_mode", static_cast<int>(GameMode::normal)};

inline constexpr IntKey number_level_pass{"number_level_pass", 0};
inline constexpr IntKey rate_status{"rate_status", Const::STATUS_RATE_REMIND};
inline constexpr IntKey sound{"sound", 1};
inline constexpr IntKey tutorial{"tutorial", 0};
inline constexpr IntKey tutorial_change_ui{"tutorial_change_ui", 0};
inline constexpr IntKey pack_use{"pack_use", 1};
// Holds "1" once the picture set is owned.
inline constexpr NumberedKey pack_info{"pack_info"};
// Absent reads as the built-in mission count, GameConfig::num_level.
inline constexpr Key downloaded_level{"downloaded_level"};

// Item counts; the event run keeps its own set. Absent counts are created with their start value.
inline constexpr NumberedKey num_item_type{"num_item_type_"};
inline constexpr NumberedKey num_item_type_event{"num_item_type_event_"};

// Absent values of the two general string slots.
inline constexpr const char* string_slot_absent = "[]";
inline constexpr const char* string_cache_absent = "";

// --- Kept directly by the play, energy, level list, settings, gift and service code ---

// A float of whole UTC seconds; absent reads as the current moment.
inline constexpr Key time_energy{"time_energy"};
inline constexpr IntKey numberContinueGame{"numberContinueGame", 1};
inline constexpr IntKey die_froze{"die_froze", 0};
// The level list writes the absent value back on first look.
inline constexpr IntKey level_lock{"level_lock", 2};
inline constexpr IntKey str_tutorial_mission{"str_tutorial_mission", 0};
inline constexpr IntKey str_tutorial_classic{"str_tutorial_classic", 0};
inline constexpr IntKey isMusic{"isMusic", 1};
inline constexpr IntKey win{"win", 1};
inline constexpr IntKey rateOk{"rateOk", 0};
inline constexpr IntKey client_coin_version{"client_coin_version", 0};
inline constexpr IntKey isEvent{"isEvent", 0};
inline constexpr IntKey start_notify{"start_notify", 0};
inline constexpr IntKey openGiftStart{"openGiftStart", 0};
inline constexpr IntKey hashResetTimeDailyGifl{"hashResetTimeDailyGifl", 0};
// A string with no fixed absent value; the daily gift decides what a missing start means.
inline constexpr Key timeStart{"timeStart"};
inline constexpr StringKey log_level_data{"log_level_data", ""};
inline constexpr StringKey log_use_coin_data{"log_use_coin_data", ""};

}  // namespace Keys
