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

// Gives the persistence tests an in-memory store whose flush calls can be counted. The fixture
// binds Save to that store before each test and collects debug lines in logLines, so tests can
// check stored content, flushes and logging together.
class CountingStore : public MemoryPreferenceStore {
  public:
    void flush() override { ++flushes; }
    int flushes = 0;
};

using StoreContent = std::map<std::string, std::variant<int, double, std::string>>;

// Keyed by name, so two stores compare equal whatever order their entries come in.
inline StoreContent contentOf(const PreferenceStore& store) {
    StoreContent out;
    for (const PrefEntry& e : store.entries()) out[e.key] = e.value;
    return out;
}

class PersistenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Save::bind(&store);
        setDebugLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    CountingStore store;
    std::vector<std::string> logLines;
};

}  // namespace persistence_test
