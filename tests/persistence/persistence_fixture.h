// A store double that counts flushes, and a fixture binding Save to it with the run state reset.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "persistence/change_counters.h"
#include "persistence/game_config.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/memory_preference_store.h"

namespace persistence_test {

class CountingStore : public MemoryPreferenceStore {
  public:
    void flush() override { ++flushes; }
    int flushes = 0;
};

using StoreContent = std::map<std::string, std::variant<int, double, std::string>>;

inline StoreContent contentOf(const PreferenceStore& store) {
    StoreContent out;
    for (const PrefEntry& e : store.entries()) out[e.key] = e.value;
    return out;
}

class PersistenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Save::bind(&store);
        PlayModes::modePlay = PlayMode::mission;
        PlayModes::currentMode = GameMode::normal;
        ChangeCounters::itemUpdateVersion = 0;
        ChangeCounters::saveInfoVersion = 1;
        GameConfig::num_level = 150;
        previousSink = setDebugLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override {
        setDebugLogSink(previousSink);
        Save::bind(nullptr);
        PlayModes::modePlay = PlayMode::mission;
        PlayModes::currentMode = GameMode::normal;
        GameConfig::num_level = 150;
    }

    CountingStore store;
    std::vector<std::string> logLines;
    DebugLogSink previousSink;
};

}  // namespace persistence_test
