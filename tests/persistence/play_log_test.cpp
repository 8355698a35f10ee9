// Tests of the play history: entry layout and member order, appending, clearing and unreadable texts.
#include "persistence/play_log.h"

#include <gtest/gtest.h>

#include "persistence/save.h"
#include "persistence_fixture.h"

namespace {

using PlayLogTest = persistence_test::PersistenceTest;

// Drives the play log through its public calls and checks the raw text left in the store, the
// number of flushes and the lines logged. Both histories are JSON arrays kept under their own
// keys, and an append reads the old array, adds one object and writes it back. The tests also fix
// the difference between reading and appending when the stored text is damaged: reading changes
// nothing, while appending first sets the old text aside.
TEST_F(PlayLogTest, TheFirstOutcomeStoresAnArrayOfOneObject) {
    PlayLog::logLevel(GameMode::normal, 3, 2, 1, 1, 640, false);
    auto stored = nlohmann::ordered_json::parse(store.getString("log_level_data"));
    ASSERT_TRUE(stored.is_array());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].is_object());
    EXPECT_EQ(store.flushes, 1);
}

TEST_F(PlayLogTest, LevelEntriesKeepTheirMemberOrder) {
    PlayLog::logLevel(GameMode::event, 4, 2, 7, 1, 1200, true);
    // Shows how the arguments map: after the mode come hints 4, randoms 2, level 7, status 1 and
    // score 1200. The final flag does not appear in the entry. Comparing the raw text is what
    // makes the member order count.
    EXPECT_EQ(store.getString("log_level_data"),
              R"([{"mode":3,"current_score":1200,"hint_remain":4,"random_remain":2,"level":7,"status":1,)"
              R"("status_name":"Pass"}])");
}

// Both logs and the store write a game mode as the number it has always been.
TEST_F(PlayLogTest, EveryGameModeIsWrittenAsItsOldNumber) {
    struct Case {
        GameMode mode;
        int number;
    };
    for (Case c : {Case{GameMode::normal, 0}, Case{GameMode::hard1, 1}, Case{GameMode::hard2, 2},
                   Case{GameMode::event, 3}, Case{GameMode::online, 4}}) {
        // Empties the store so that index 0 is the entry written in this round.
        store.deleteAll();
        PlayLog::logLevel(c.mode, 1, 1, 2, 1, 10, true);
        PlayLog::logUseCoin(c.mode, 2, 5, 15, true);
        Save::saveGameMode(c.mode);
        auto levels = nlohmann::json::parse(store.getString("log_level_data"));
        auto coins = nlohmann::json::parse(store.getString("log_use_coin_data"));
        EXPECT_EQ(levels[0]["mode"], c.number);
        EXPECT_EQ(coins[0]["mode"], c.number);
        // The fallback of -1 is no game mode, so a missing key cannot pass as mode 0.
        EXPECT_EQ(store.getInt("game_mode", -1), c.number);
        EXPECT_EQ(Save::getGameMode(), c.mode);
    }
}

TEST_F(PlayLogTest, StatusNameIsPassOnlyForAPositiveStatus) {
    struct Case {
        int status;
        const char* name;
    };
    const Case cases[] = {{1, "Pass"}, {2, "Pass"}, {0, "Fail"}, {-1, "Fail"}};
    for (const Case& c : cases) {
        // Without clearing, entry 0 would stay the one from the first case.
        PlayLog::clearLogLevelData();
        PlayLog::logLevel(GameMode::normal, 0, 5, 9, c.status, 0, false);
        auto entry = PlayLog::getLogLevelData().at(0);
        EXPECT_EQ(entry["status"], c.status);
        EXPECT_EQ(entry["status_name"], c.name) << c.status;
        EXPECT_EQ(entry["hint_remain"], 0);
    }
}

TEST_F(PlayLogTest, AppendingKeepsEarlierEntriesAndLogsOnlyTheNewEntry) {
    PlayLog::logLevel(GameMode::normal, 5, 5, 1, 1, 100, false);
    PlayLog::logLevel(GameMode::normal, 4, 5, 2, 0, 150, false);
    auto history = PlayLog::getLogLevelData();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0]["level"], 1);
    EXPECT_EQ(history[1]["level"], 2);
    // One line per append, even though the second write stores both entries.
    ASSERT_EQ(logLines.size(), 2u);
    // A long history would print megabytes at every level end.
    EXPECT_EQ(logLines[1], "logLevel :: " + history[1].dump() + " VexoDebug ");
}

TEST_F(PlayLogTest, AHistoryNestedTooDeepIsABadValueNotACrash) {
    // The brackets are balanced, so only the depth makes this text bad; a parser that recursed for
    // each level could run out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    store.setString("log_level_data", deep);
    EXPECT_EQ(PlayLog::getLogLevelData(), nlohmann::ordered_json::array());
    PlayLog::logLevel(GameMode::normal, 1, 1, 4, 1, 20, false);
    // The new entry starts a fresh array, and the deep text is kept under the bad-copy key.
    EXPECT_EQ(PlayLog::getLogLevelData().size(), 1u);
    EXPECT_EQ(store.getString("log_level_data_bad"), deep);
}

TEST_F(PlayLogTest, ClearingThenWinningLeavesOneEntry) {
    PlayLog::logLevel(GameMode::normal, 5, 5, 1, 1, 100, false);
    PlayLog::logLevel(GameMode::normal, 5, 5, 2, 0, 100, false);
    // The two appends above have already flushed, so the count restarts to show that clearing
    // flushes once by itself.
    store.flushes = 0;
    PlayLog::clearLogLevelData();
    // Clearing removes the key instead of storing an empty array.
    EXPECT_FALSE(store.hasKey("log_level_data"));
    EXPECT_EQ(store.flushes, 1);
    PlayLog::logLevel(GameMode::normal, 5, 5, 3, 1, 300, false);
    auto history = PlayLog::getLogLevelData();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]["level"], 3);
}

TEST_F(PlayLogTest, CoinEntriesKeepTheirMemberOrder) {
    PlayLog::logUseCoin(GameMode::hard1, 12, 5, 37, false);
    PlayLog::logUseCoin(GameMode::hard1, 12, 10, 27, true);
    // The arguments after the mode are level, coins used and coins left. Both entries have the
    // same members although their last flags differ.
    EXPECT_EQ(store.getString("log_use_coin_data"),
              R"([{"mode":1,"level":12,"coin_use":5,"coin_remain":37},)"
              R"({"mode":1,"level":12,"coin_use":10,"coin_remain":27}])");
    EXPECT_EQ(PlayLog::getLogUseCoinData().size(), 2u);
    EXPECT_EQ(store.flushes, 2);
    // Unlike a level outcome, a coin entry writes no debug line.
    EXPECT_TRUE(logLines.empty());

    PlayLog::clearLogUseCoinData();
    EXPECT_FALSE(store.hasKey("log_use_coin_data"));
    EXPECT_TRUE(PlayLog::getLogUseCoinData().empty());
}

TEST_F(PlayLogTest, AbsentOrEmptyHistoriesReadAsEmptyArrays) {
    EXPECT_EQ(PlayLog::getLogLevelData(), nlohmann::ordered_json::array());
    store.setString("log_use_coin_data", "");
    EXPECT_EQ(PlayLog::getLogUseCoinData(), nlohmann::ordered_json::array());
}

// The first two do not parse at all. The others are valid JSON but not arrays, and the last is a
// string that merely contains brackets.
const char* const unreadable[] = {"not json", "[1,2", "{\"mode\":1}", "42", "null", "\"[]\""};

TEST_F(PlayLogTest, AnUnreadableHistoryReadsAsEmptyAndIsLeftAlone) {
    for (const char* text : unreadable) {
        store.setString("log_level_data", text);
        store.setString("log_use_coin_data", text);
        EXPECT_EQ(PlayLog::getLogLevelData(), nlohmann::ordered_json::array()) << text;
        EXPECT_EQ(PlayLog::getLogUseCoinData(), nlohmann::ordered_json::array()) << text;
        EXPECT_EQ(store.getString("log_level_data"), text);
        // Just reading makes no copy; only an append, which would overwrite the text, needs one.
        EXPECT_FALSE(store.hasKey("log_level_data_bad"));
    }
}

TEST_F(PlayLogTest, AppendingToAnUnreadableHistoryKeepsACopyAside) {
    for (const char* text : unreadable) {
        // Also removes the copies from the previous round, so the ones checked below were made
        // from this text.
        store.deleteAll();
        logLines.clear();
        store.setString("log_level_data", text);
        store.setString("log_use_coin_data", text);

        PlayLog::logLevel(GameMode::normal, 1, 1, 4, 0, 20, false);
        PlayLog::logUseCoin(GameMode::normal, 4, 5, 0, false);

        EXPECT_EQ(PlayLog::badCopyKey("log_level_data"), "log_level_data_bad");
        EXPECT_EQ(store.getString("log_level_data_bad"), text);
        EXPECT_EQ(store.getString("log_use_coin_data_bad"), text);
        // The damaged text adds nothing to the new history, which holds only the entry just
        // written.
        EXPECT_EQ(PlayLog::getLogLevelData().size(), 1u) << text;
        EXPECT_EQ(PlayLog::getLogUseCoinData().size(), 1u) << text;
        // One line for each copy made aside, plus the level log's own line.
        EXPECT_EQ(logLines.size(), 3u) << text;
    }
}

}  // namespace
