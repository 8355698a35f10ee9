// The local play history: level outcomes and coins spent on recoveries, each a JSON array in the store.
#pragma once

#include <nlohmann/json.hpp>

#include "persistence/game_mode.h"

// The run object exposes these under its own name; the history itself is kept here, next to the store.
struct PlayLog {
    // Appends {"mode","current_score","hint_remain","random_remain","level","status","status_name"};
    // status > 0 is a pass. localOnly is accepted for callers that used to send the entry on; it changes
    // nothing.
    static void logLevel(GameMode mode, int hintRemain, int randomRemain, int level, int status,
                         int currentScore, bool localOnly);
    // Appends {"mode","level","coin_use","coin_remain"}.
    static void logUseCoin(GameMode mode, int level, int coin_use, int coin_remain, bool localOnly);

    // The stored history; empty when absent, empty or unreadable.
    static nlohmann::ordered_json getLogLevelData();
    static nlohmann::ordered_json getLogUseCoinData();

    static void clearLogLevelData();
    static void clearLogUseCoinData();

    // Where an unreadable history is kept aside before a fresh one is started under `key`.
    static std::string badCopyKey(const std::string& key);
};
