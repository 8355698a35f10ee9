// Tests of the player progress accessors: defaults, clamps, raise-only records, mode keys and flushes.
#include "persistence/save.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "persistence/const.h"
#include "persistence/key_table.h"
#include "persistence_fixture.h"
#include "support/test_calls.h"

namespace {

using persistence_test::contentOf;
using persistence_test::StoreContent;
using SaveTest = persistence_test::PersistenceTest;

// Each row keeps its read in a lambda, so nothing touches the store while the table is built; the
// reads run one after another in the loop below. The row's text names the accessor when an
// expectation fails.
TEST_F(SaveTest, FreshInstallReadsTheDefaults) {
    struct Case {
        const char* what;
        std::function<int()> read;
        int expected;
    };
    const Case cases[] = {
        {"coins", [] { return Save::getPlayerCoin(); }, 0},
        {"unlock level", [] { return Save::getUnlockLevel(); }, 1},
        {"event level", [] { return Save::getCurrentLevelEvent(); }, 1},
        {"classic level", [] { return Save::getLevel_classic(); }, 1},
        {"classic lives", [] { return Save::get_life_classic(); }, 0},
        {"hint", [] { return Save::getItemCount(Save::itemHint); }, 5},
        {"reshuffle", [] { return Save::getItemCount(Save::itemRandom); }, 5},
        {"energy", [] { return Save::getItemCount(Save::itemEnergy); }, 10},
        {"magic wand", [] { return Save::getItemCount(Save::itemMagicWand); }, 5},
        {"sound on", [] { return int(Save::getSound()); }, 1},
        {"music on", [this] { return Keys::read(store, Keys::isMusic); }, 1},
        {"no classic snapshot", [] { return int(Save::canContinueMap()); }, 0},
        {"no classic continue", [] { return int(Save::canContinue()); }, 0},
        {"no event snapshot", [] { return int(Save::canContinueMapEvent()); }, 0},
        {"no event continue", [] { return int(Save::canContinueEvent()); }, 0},
        {"current score", [] { return Save::getCurrentScore(); }, 0},
        {"event score", [] { return Save::getCurrentScoreEvent(); }, 0},
        {"high score", [] { return Save::getHighScore(); }, 0},
        {"event id", [] { return Save::getCurrentEventID(); }, 0},
        {"rate status", [] { return Save::getRateStatus(); }, Const::STATUS_RATE_REMIND},
        {"pack in use", [] { return Save::getUsedPack(); }, 1},
        {"downloaded levels", [] { return Save::getDownloadedLevel(); }, 150},
        {"game mode", [] { return static_cast<int>(Save::getGameMode()); }, 0},
        {"tutorial", [] { return Save::getTutorialStatus(); }, 0},
        {"tutorial change ui", [] { return Save::getTutorialChangeUI(); }, 0},
        {"play again", [] { return Save::getCountPlayAgain(); }, 0},
        {"event play again", [] { return Save::getCountPlayEventAgain(); }, 0},
        {"rate prompt", [] { return int(Save::canShowRate()); }, 0},
    };
    // Rows share one store, and some reads write: asking for an item count creates its key with
    // the start value, for example 5 for the hint. After this loop the store is therefore no
    // longer empty, and a new row must not count on that.
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
    // The two snapshots are strings and don't fit the int table, so they are compared on their
    // own.
    EXPECT_EQ(Save::getMapData(), "");
    EXPECT_EQ(Save::getMapDataEvent(), "");
    // Board filling reads the classic lives itself and starts a new run with a full set.
    EXPECT_EQ(store.getInt(Keys::life_classic.name, Keys::life_classic_absent_on_fill), 10);
}

// Spending more than the player owns ends at zero instead of failing, and the sum is clamped
// before it is stored.
TEST_F(SaveTest, CoinsNeverGoBelowZero) {
    struct Case {
        int stored, added, expected;
    };
    // With 30 stored, adding -50 would give -20 and is stored as 0, -30 lands on 0 exactly, and
    // -29 leaves 1, the smallest balance that the clamp doesn't touch.
    const Case cases[] = {{30, -50, 0}, {30, -30, 0}, {30, -29, 1}, {30, 20, 50}, {0, 0, 0}};
    for (const Case& c : cases) {
        // The key is written out literally and set past the setter, which ties the test to the
        // name the progress is stored under. Renaming the key would lose the saved coins of
        // existing players and fails here.
        store.setInt("player_coin", c.stored);
        Save::addPlayerCoin(c.added);
        // The fallback of -1 can't come from the clamp, so it tells a missing key apart from a
        // stored 0.
        EXPECT_EQ(store.getInt("player_coin", -1), c.expected) << c.stored << " + " << c.added;
    }
    // The plain setter clamps as well, not just the adding path.
    Save::setPlayerCoin(-7);
    EXPECT_EQ(store.getInt("player_coin", -1), 0);
}

// The log shows the amount asked for, not the amount applied: only 30 coins are there to take, yet
// the line says -50. The trailing space belongs to the expected text.
TEST_F(SaveTest, AddPlayerCoinLogsTheAmount) {
    store.setInt("player_coin", 30);
    Save::addPlayerCoin(-50);
    // A fatal check, because the next line indexes the vector and must not run on an empty one.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "addPlayerCoin :: -50 VexoDebug ");
}

// A level record over an earlier 1000 points / 3 stars / 4 finishes on level 7 in both modes.
class LevelRecordTest : public SaveTest {
  protected:
    // The base set-up runs first, so these seeds land on the state it leaves. Stars and finishes
    // have one key per mode, while best_score7 is a single key that both modes share.
    void SetUp() override {
        SaveTest::SetUp();
        store.setInt("best_score7", 1000);
        store.setInt("number_star_level7", 3);
        store.setInt("count7", 4);
        store.setInt("number_star_level_classic7", 3);
        store.setInt("count_classic7", 4);
    }
};

// A result of 900 points and 2 stars lies below both seeded records, so the finish count is the
// only value left that can change. Comparing the whole store before and after also catches a write
// to a key nobody expected.
TEST_F(LevelRecordTest, OnlyThePlayCountOfTheModeGrowsWhenTheRecordIsNotBeaten) {
    struct Case {
        int modePlay;
        std::vector<std::string> changedKeys;
    };
    // Modes 2, 3 and -1 have no finish count of their own. They change no key at all, but the call
    // still flushes once.
    const Case cases[] = {{0, {"count7"}}, {1, {"count_classic7"}}, {2, {}}, {3, {}}, {-1, {}}};
    for (const Case& c : cases) {
        PlayModes::modePlay = static_cast<PlayMode>(c.modePlay);
        // The snapshot is taken anew in each round because the store isn't reset in between: after
        // mode 0, count7 already stands at 5.
        StoreContent before = contentOf(store);
        store.flushes = 0;
        Save::saveScore(900, 2, 7);

        StoreContent after = contentOf(store);
        EXPECT_EQ(store.flushes, 1) << "mode " << c.modePlay;
        std::vector<std::string> changed;
        for (const auto& [key, value] : after) {
            // The presence check must come first. Indexing the map with an unknown key would
            // insert an empty entry, and the key would then seem to have been there before.
            if (!before.count(key) || before[key] != value) changed.push_back(key);
        }
        EXPECT_EQ(changed, c.changedKeys) << "mode " << c.modePlay;
        // The growth is exactly one, from 4 to 5 for the mode just played.
        for (const std::string& key : changed) EXPECT_EQ(store.getInt(key), std::get<int>(before[key]) + 1);
        EXPECT_EQ(store.getInt("best_score7"), 1000);
    }
}

// The classic stars are lowered to 1 because 2 stars wouldn't beat the seeded 3. The result then
// raises the shared best score from 1000 to 1500 and the classic stars to 2, while the stars and
// finishes of the other mode keep their 3 and 4.
TEST_F(LevelRecordTest, ABetterResultRaisesScoreAndStarsOfItsMode) {
    PlayModes::modePlay = PlayMode::classic;
    store.setInt("number_star_level_classic7", 1);
    Save::saveScore(1500, 2, 7);
    EXPECT_EQ(store.getInt("best_score7"), 1500);
    EXPECT_EQ(store.getInt("number_star_level_classic7"), 2);
    EXPECT_EQ(store.getInt("number_star_level7"), 3);
    EXPECT_EQ(store.getInt("count_classic7"), 5);
    EXPECT_EQ(store.getInt("count7"), 4);
}

// Without an earlier record any result is stored as it is and the finish count starts at 1. The
// level number is appended to the key prefix, so level 12 gives best_score12.
TEST_F(SaveTest, AFirstRecordCreatesTheLevelKeys) {
    Save::saveScore(900, 2, 12);
    EXPECT_EQ(store.getInt("best_score12", -1), 900);
    EXPECT_EQ(store.getInt("number_star_level12", -1), 2);
    EXPECT_EQ(store.getInt("count12", -1), 1);
    EXPECT_FALSE(store.hasKey("best_score1"));
}

// The second argument is returned only while the key is absent. A stored 0 is a real record and
// wins over the 777 passed in.
TEST_F(SaveTest, BestScoreFallsBackToTheScorePassedIn) {
    EXPECT_EQ(Save::GetBestScore(3, 777), 777);
    store.setInt("best_score3", 0);
    EXPECT_EQ(Save::GetBestScore(3, 777), 0);
}

// Saving picks its key from the play mode, and reading must pick the same one. Mode 2 has no key,
// so the score is dropped on saving and reads as 0, though the flush still happens.
TEST_F(SaveTest, RunningScoreFollowsThePlayMode) {
    struct Case {
        int modePlay;
        const char* key;
    };
    const Case cases[] = {{0, "current_score"}, {1, "current_score_classic"}, {2, nullptr}};
    for (const Case& c : cases) {
        // Wiping the store in each round lets the check for exactly one entry prove that no key of
        // another mode was written too.
        store.deleteAll();
        // Reset after the wipe, so only the flush of the save below is counted.
        store.flushes = 0;
        PlayModes::modePlay = static_cast<PlayMode>(c.modePlay);
        Save::saveScore(450);
        EXPECT_EQ(store.flushes, 1) << "mode " << c.modePlay;
        if (c.key) {
            EXPECT_EQ(store.getInt(c.key, -1), 450);
            EXPECT_EQ(store.entries().size(), 1u);
            EXPECT_EQ(Save::getCurrentScore(), 450);
        } else {
            EXPECT_TRUE(store.entries().empty());
            // This seed would show up as 5 if an unknown mode fell back to the normal key.
            store.setInt("current_score", 5);
            EXPECT_EQ(Save::getCurrentScore(), 0);
        }
    }
}

// A tie counts as not beaten: 500 over 500 changes nothing and skips the flush, while 501 is
// stored and flushed once. The rows build on each other, so the raising one comes last.
TEST_F(SaveTest, HighScoreOnlyRisesAndFlushesOnlyWhenItDoes) {
    store.setInt("high_score", 500);
    struct Case {
        int score, expected, flushes;
    };
    const Case cases[] = {{500, 500, 0}, {499, 500, 0}, {501, 501, 1}};
    for (const Case& c : cases) {
        store.flushes = 0;
        Save::saveHighScore(c.score);
        EXPECT_EQ(Save::getHighScore(), c.expected) << c.score;
        EXPECT_EQ(store.flushes, c.flushes) << c.score;
    }
}

// The record belongs to one event id. A different id replaces it even with a lower score, here 100
// after 400, and asking for the old event 4 then gives 0 rather than the score of event 5.
TEST_F(SaveTest, ANewEventStartsANewRecord) {
    store.setInt("event_id", 4);
    store.setInt("high_score_event", 400);
    Save::saveHighScoreEvent(5, 100);
    EXPECT_EQ(store.getInt("event_id"), 5);
    EXPECT_EQ(store.getInt("high_score_event"), 100);
    EXPECT_EQ(Save::getHighScoreEvent(5), 100);
    EXPECT_EQ(Save::getHighScoreEvent(4), 0);
    // Only the fact of a flush is fixed, not how many the id and the score take.
    EXPECT_GT(store.flushes, 0);
}

// While the id stays the same, the record follows the raise-only rule: 300 and 400 leave it at
// 400, and 401 replaces it.
TEST_F(SaveTest, TheSameEventOnlyRaisesItsRecord) {
    store.setInt("event_id", 4);
    store.setInt("high_score_event", 400);
    struct Case {
        int score, expected;
    };
    const Case cases[] = {{300, 400}, {400, 400}, {401, 401}};
    for (const Case& c : cases) {
        Save::saveHighScoreEvent(4, c.score);
        EXPECT_EQ(Save::getHighScoreEvent(4), c.expected) << c.score;
        EXPECT_EQ(store.getInt("event_id"), 4);
    }
}

// The item number is appended to a prefix, and the event mode uses a prefix of its own. The other
// four modes share one set of counts, so hints left over in normal mode are also there in a hard
// mode.
TEST_F(SaveTest, ItemKeysFollowTheGameMode) {
    struct Case {
        GameMode mode;
        int type;
        const char* key;
    };
    const Case cases[] = {
        {Const::GAME_MODE_NORMAL, Save::itemHint, "num_item_type_0"},
        {Const::GAME_MODE_HARD1, Save::itemRandom, "num_item_type_1"},
        {Const::GAME_MODE_HARD2, Save::itemEnergy, "num_item_type_2"},
        {Const::GAME_MODE_ONLINE, Save::itemMagicWand, "num_item_type_3"},
        {Const::GAME_MODE_EVENT, Save::itemHint, "num_item_type_event_0"},
        {Const::GAME_MODE_EVENT, Save::itemMagicWand, "num_item_type_event_3"},
    };
    for (const Case& c : cases) {
        // The key depends on this global at the moment of the call, so a key kept across a mode
        // switch would point to the wrong count.
        PlayModes::currentMode = c.mode;
        EXPECT_EQ(Save::itemKey(c.type), c.key);
    }
}

// Reading an absent count is also a write: it stores the start value, flushes once and raises the
// item version, so whoever compares versions sees a change. The next read finds the key and has no
// side effects.
TEST_F(SaveTest, AFirstReadCreatesTheCountAndCountsAsAChange) {
    struct Case {
        int type, start;
    };
    const Case cases[] = {
        {Save::itemHint, 5}, {Save::itemRandom, 5}, {Save::itemEnergy, 10}, {Save::itemMagicWand, 5}};
    for (const Case& c : cases) {
        // The versions only grow over the loop, so each round compares with its own starting
        // value.
        int versionBefore = ChangeCounters::itemUpdateVersion;
        store.flushes = 0;
        EXPECT_EQ(Save::getItemCount(c.type), c.start);
        EXPECT_EQ(store.getInt(Save::itemKey(c.type), -1), c.start);
        EXPECT_EQ(store.flushes, 1);
        EXPECT_EQ(ChangeCounters::itemUpdateVersion, versionBefore + 1);

        // Once stored, reading is only reading.
        EXPECT_EQ(Save::getItemCount(c.type), c.start);
        EXPECT_EQ(store.flushes, 1);
        EXPECT_EQ(ChangeCounters::itemUpdateVersion, versionBefore + 1);
    }
    // Creating four counts raises the item version four times, but this counter stands at just 1
    // after the whole loop.
    EXPECT_EQ(ChangeCounters::saveInfoVersion, 1);
}

// The event count starts from its own 5 instead of copying the 2 stored for the other modes.
// Setting it to 1 then leaves those 2 untouched, as the switch back to normal mode shows.
TEST_F(SaveTest, TheEventCountIsCreatedOnItsOwn) {
    store.setInt("num_item_type_0", 2);
    PlayModes::currentMode = Const::GAME_MODE_EVENT;
    EXPECT_EQ(Save::getItemCount(Save::itemHint), 5);
    EXPECT_EQ(store.getInt("num_item_type_event_0", -1), 5);
    EXPECT_EQ(store.getInt("num_item_type_0"), 2);

    Save::setItemCount(Save::itemHint, 1);
    PlayModes::currentMode = Const::GAME_MODE_NORMAL;
    EXPECT_EQ(Save::getItemCount(Save::itemHint), 2);
}

// Spending is all or nothing: if fewer items are stored than asked for, the call returns false and
// leaves the count, the flushes and both versions as they were. Having exactly enough is allowed,
// so 2 out of 2 leaves 0.
TEST_F(SaveTest, SpendingNeedsEnoughItems) {
    using Use = bool (*)(int);
    struct Case {
        const char* what;
        Use use;
        const char* key;
        int stored, number;
        bool ok;
        int left;
    };
    const Case cases[] = {
        {"hint, too few", Save::useHintItem, "num_item_type_0", 1, 2, false, 1},
        {"hint, exactly", Save::useHintItem, "num_item_type_0", 2, 2, true, 0},
        {"hint, none", Save::useHintItem, "num_item_type_0", 0, 1, false, 0},
        {"reshuffle, enough", Save::useRandomItem, "num_item_type_1", 5, 1, true, 4},
        {"reshuffle, too few", Save::useRandomItem, "num_item_type_1", 0, 1, false, 0},
    };
    for (const Case& c : cases) {
        // Seeding the count matters for the refused rows too. On an absent key the start value
        // would be created first, and that write alone would flush and raise the item version.
        store.setInt(c.key, c.stored);
        store.flushes = 0;
        int itemVersion = ChangeCounters::itemUpdateVersion;
        int infoVersion = ChangeCounters::saveInfoVersion;

        EXPECT_EQ(c.use(c.number), c.ok) << c.what;
        EXPECT_EQ(store.getInt(c.key, -1), c.left) << c.what;
        // One success moves the flush count and both versions by one each, and a refusal moves
        // none of them.
        int grown = c.ok ? 1 : 0;
        EXPECT_EQ(store.flushes, grown) << c.what;
        EXPECT_EQ(ChangeCounters::itemUpdateVersion, itemVersion + grown) << c.what;
        EXPECT_EQ(ChangeCounters::saveInfoVersion, infoVersion + grown) << c.what;
    }
}

// The start value of 5 is created first and then spent from, which leaves 3.
TEST_F(SaveTest, SpendingOnAFreshInstallStartsFromTheStartValue) {
    EXPECT_TRUE(Save::useHintItem(2));
    EXPECT_EQ(store.getInt("num_item_type_0", -1), 3);
}

// Energy is the one count shown here that never goes below zero. A single energy write moves the
// item version to 1 but the save info version to 2, unlike spending a hint, which raises both by
// one.
TEST_F(SaveTest, EnergyIsClampedOnWriteAndRead) {
    Save::setEnergyItem(-3);
    EXPECT_EQ(store.getInt("num_item_type_2", -1), 0);
    EXPECT_EQ(ChangeCounters::itemUpdateVersion, 1);
    EXPECT_EQ(ChangeCounters::saveInfoVersion, 2);

    // Written past the setter, so only a clamp on the reading side can turn the stored -4 into 0.
    store.setInt("num_item_type_2", -4);
    EXPECT_EQ(Save::getItemCount(Save::itemEnergy), 0);

    Save::setEnergyItem(7);
    EXPECT_EQ(Save::getItemCount(Save::itemEnergy), 7);

    // Other counts are the callers' to keep in range.
    Save::setItemCount(Save::itemHint, -1);
    EXPECT_EQ(Save::getItemCount(Save::itemHint), -1);
}

// The last three rows change the store without flushing it, so their values wait there until
// something else flushes. A new setter belongs in this table with its choice stated.
TEST_F(SaveTest, SettersFlushExceptTheMarkedOnes) {
    struct Case {
        const char* what;
        std::function<void()> write;
        bool flushes;
    };
    const Case cases[] = {
        {"setPlayerCoin", [] { Save::setPlayerCoin(3); }, true},
        {"addPlayerCoin", [] { Save::addPlayerCoin(3); }, true},
        {"saveLevel", [] { Save::saveLevel(3); }, true},
        {"saveLevel_classic", [] { Save::saveLevel_classic(3); }, true},
        {"save_life_classic", [] { Save::save_life_classic(3); }, true},
        {"saveLevelEvent", [] { Save::saveLevelEvent(3); }, true},
        {"setDownloadedLevel", [] { Save::setDownloadedLevel(3); }, true},
        {"saveScore", [] { Save::saveScore(3); }, true},
        {"saveScore record", [] { Save::saveScore(3, 1, 2); }, true},
        {"saveScoreEvent", [] { Save::saveScoreEvent(3); }, true},
        {"saveHighScore", [] { Save::saveHighScore(3); }, true},
        {"saveHighScoreEvent", [] { Save::saveHighScoreEvent(9, 3); }, true},
        {"saveCurrentEventID", [] { Save::saveCurrentEventID(3); }, true},
        {"setItemCount", [] { Save::setItemCount(Save::itemMagicWand, 3); }, true},
        {"setEnergyItem", [] { Save::setEnergyItem(3); }, true},
        {"saveMapData", [] { Save::saveMapData("{}"); }, true},
        {"setContinueStatus", [] { Save::setContinueStatus(1); }, true},
        {"setCountPlayAgain", [] { Save::setCountPlayAgain(1); }, true},
        {"saveMapDataEvent", [] { Save::saveMapDataEvent("{}"); }, true},
        {"setContinueEventStatus", [] { Save::setContinueEventStatus(1); }, true},
        {"setCountPlayEventAgain", [] { Save::setCountPlayEventAgain(1); }, true},
        {"saveGameMode", [] { Save::saveGameMode(GameMode::hard1); }, true},
        {"setTutorial", [] { Save::setTutorial(1); }, true},
        {"saveTutorialChangeUI", [] { Save::saveTutorialChangeUI(1); }, true},
        {"setRateStatus", [] { Save::setRateStatus(1); }, true},
        {"savePackInfo", [] { Save::savePackInfo(2); }, true},
        {"setString", [] { Save::setString("k", "v"); }, true},
        {"cacheString", [] { Save::cacheString("k", "v"); }, true},
        {"turnSound", [] { Save::turnSound(false); }, false},
        {"countLevelPass", [] { Save::countLevelPass(); }, false},
        {"usePack", [] { Save::usePack(2); }, false},
    };
    // All rows share one store, and the high score row depends on that: it flushes only if its 3
    // beats the record already stored.
    for (const Case& c : cases) {
        store.flushes = 0;
        c.write();
        // Any number of flushes above zero passes, since a setter may write through other setters.
        EXPECT_EQ(store.flushes > 0, c.flushes) << c.what;
    }
}

// A setter without a flush still changes the store at once, so the new value is read back in the
// same session. The sound flag is stored as 0 or 1.
TEST_F(SaveTest, UnflushedSettersStillWrite) {
    Save::turnSound(false);
    EXPECT_FALSE(Save::getSound());
    EXPECT_EQ(store.getInt("sound", -1), 0);
    Save::turnSound(true);
    EXPECT_TRUE(Save::getSound());

    Save::usePack(2);
    EXPECT_EQ(Save::getUsedPack(), 2);
    EXPECT_EQ(store.getInt("pack_use", -1), 2);
}

// The flag is on for exactly 1, not for any non-zero value.
TEST_F(SaveTest, SoundIsOnOnlyForOne) {
    store.setInt("sound", 2);
    EXPECT_FALSE(Save::getSound());
}

// The count is compared with three and isn't reset afterwards: wins 1 and 2 answer no, 3 says yes,
// and the fourth round shows that the answer stays yes.
TEST_F(SaveTest, TheRatePromptWaitsForThreeWonLevels) {
    for (int won = 1; won <= 4; ++won) {
        Save::countLevelPass();
        EXPECT_EQ(store.getInt("number_level_pass"), won);
        EXPECT_EQ(Save::canShowRate(), won >= 3) << won;
    }
}

// Two separate questions are asked here. A snapshot can be continued if its stored text isn't
// empty, so saving an empty text removes the offer, while the continue status must be above zero.
// Each has its own key for the event run.
TEST_F(SaveTest, ContinueNeedsAStoredSnapshotOrPositiveStatus) {
    Save::saveMapData("");
    EXPECT_FALSE(Save::canContinueMap());
    Save::saveMapData("{\"level\":3}");
    EXPECT_TRUE(Save::canContinueMap());
    EXPECT_EQ(store.getString("map_data"), "{\"level\":3}");
    EXPECT_FALSE(Save::canContinueMapEvent());

    struct Case {
        int status;
        bool can;
    };
    for (Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{2, true}}) {
        Save::setContinueStatus(c.status);
        Save::setContinueEventStatus(c.status);
        EXPECT_EQ(Save::canContinue(), c.can) << c.status;
        EXPECT_EQ(Save::canContinueEvent(), c.can) << c.status;
    }
    // The status is stored as given, here the 2 of the last round, and not reduced to 0 or 1.
    EXPECT_EQ(store.getInt("can_continue"), 2);
    EXPECT_EQ(store.getInt("can_continue_event"), 2);
}

// A setter and its getter could agree on a wrong key and still pass a plain round trip. Each round
// therefore checks the stored key by name, then that it is the only entry, and only then the
// getter.
TEST_F(SaveTest, EachAccessorPairUsesItsOwnKey) {
    struct Case {
        const char* key;
        std::function<void()> write;
        std::function<int()> read;
        int value;
    };
    const Case cases[] = {
        {"unlock_level", [] { Save::saveLevel(12); }, [] { return Save::getUnlockLevel(); }, 12},
        {"unlock_level_event", [] { Save::saveLevelEvent(4); }, [] { return Save::getCurrentLevelEvent(); },
         4},
        {"level_classic", [] { Save::saveLevel_classic(9); }, [] { return Save::getLevel_classic(); }, 9},
        {"life_classic", [] { Save::save_life_classic(-1); }, [] { return Save::get_life_classic(); }, -1},
        {"current_score_event", [] { Save::saveScoreEvent(80); }, [] { return Save::getCurrentScoreEvent(); },
         80},
        {"event_id", [] { Save::saveCurrentEventID(6); }, [] { return Save::getCurrentEventID(); }, 6},
        {"count_play_again", [] { Save::setCountPlayAgain(2); }, [] { return Save::getCountPlayAgain(); }, 2},
        {"count_play_event_again", [] { Save::setCountPlayEventAgain(3); },
         [] { return Save::getCountPlayEventAgain(); }, 3},
        {"game_mode", [] { Save::saveGameMode(GameMode::hard2); },
         [] { return static_cast<int>(Save::getGameMode()); }, 2},
        {"tutorial", [] { Save::setTutorial(4); }, [] { return Save::getTutorialStatus(); }, 4},
        {"tutorial_change_ui", [] { Save::saveTutorialChangeUI(1); },
         [] { return Save::getTutorialChangeUI(); }, 1},
        {"rate_status", [] { Save::setRateStatus(2); }, [] { return Save::getRateStatus(); }, 2},
        {"downloaded_level", [] { Save::setDownloadedLevel(180); }, [] { return Save::getDownloadedLevel(); },
         180},
    };
    for (const Case& c : cases) {
        store.deleteAll();
        c.write();
        // The fallback is -99 because -1 is a real value here: the classic lives are stored
        // unclamped.
        EXPECT_EQ(store.getInt(c.key, -99), c.value) << c.key;
        EXPECT_EQ(store.entries().size(), 1u) << c.key;
        EXPECT_EQ(c.read(), c.value) << c.key;
    }
}

// The classic snapshot must stay empty after an event snapshot is saved, or one run would resume
// with the board of the other.
TEST_F(SaveTest, SnapshotsOfTheTwoRunsAreKeptApart) {
    Save::saveMapDataEvent("event");
    EXPECT_EQ(store.getString("map_data_event"), "event");
    EXPECT_EQ(Save::getMapDataEvent(), "event");
    EXPECT_EQ(Save::getMapData(), "");
}

// The default is looked up when the getter is called, so a mission count changed at run time shows
// at once. A stored value takes its place.
TEST_F(SaveTest, DownloadedLevelDefaultsToTheCurrentMissionCount) {
    GameConfig::num_level = 200;
    EXPECT_EQ(Save::getDownloadedLevel(), 200);
}

// Ownership is stored as the text "1" under the prefix plus the pack number, so reading it back as
// an int would miss it.
TEST_F(SaveTest, OwningAPackStoresOne) {
    Save::savePackInfo(3);
    EXPECT_EQ(store.getString("pack_info3"), "1");
}

// The two getters differ only in what they give for a missing key. They read the same store, as
// the last line shows, so a slot and a cached text must not use the same name.
TEST_F(SaveTest, GeneralStringSlotsHaveTheirOwnEmptyValues) {
    EXPECT_EQ(Save::getString("absent"), "[]");
    EXPECT_EQ(Save::getStringFromCache("absent"), "");
    Save::setString("slot", "[1]");
    Save::cacheString("cache", "text");
    EXPECT_EQ(Save::getString("slot"), "[1]");
    EXPECT_EQ(Save::getStringFromCache("cache"), "text");
    EXPECT_EQ(Save::getString("cache"), "text");
}

// Runs without the fixture, so no store is bound from outside and the accessors must supply their
// own. Both wipes keep leftovers from reaching this test or staying behind after it.
TEST(SaveUnbound, FallsBackToAPrivateMemoryStore) {
    Save::bind(nullptr);
    Save::store().deleteAll();
    Save::setPlayerCoin(5);
    EXPECT_EQ(Save::getPlayerCoin(), 5);
    EXPECT_EQ(Save::store().getInt("player_coin"), 5);
    Save::store().deleteAll();
}

}  // namespace

// A scope holds back every flush until the outermost one ends, so coins, level and items that
// belong together are saved together. Values are readable before that, because only the flush
// waits and not the write.
TEST_F(SaveTest, TheWritesOfOneEventReachTheStoreInOneFlush) {
    store.flushes = 0;
    {
        Save::EventScope event;
        Save::setPlayerCoin(40);
        Save::saveLevel(3);
        {
            Save::EventScope inner;  // a purchase inside a result: still the one commit
            Save::setItemCount(Save::itemHint, 4);
            // Even a flush asked for directly is held back here, since the bound store still
            // counts 0 after the inner scope ends.
            Save::store().flush();
        }
        // Leaving the inner scope doesn't end the outer one, so scopes nest.
        EXPECT_TRUE(Save::inEventScope());
        EXPECT_EQ(store.flushes, 0);
        EXPECT_EQ(Save::getPlayerCoin(), 40);  // read back before the commit
    }
    EXPECT_FALSE(Save::inEventScope());
    EXPECT_EQ(store.flushes, 1);
    EXPECT_EQ(Save::getUnlockLevel(), 3);

    Save::setPlayerCoin(41);  // outside an event every setter flushes at once
    EXPECT_EQ(store.flushes, 2);
    { Save::EventScope nothingWritten; }
    // A scope without writes commits nothing, so the count stays at 2.
    EXPECT_EQ(store.flushes, 2);
}

namespace {
// A store whose flushes fail until told otherwise, keeping what was written as pending.
class FailingStore : public MemoryPreferenceStore {
  public:
    // The outcome is recorded instead of thrown, and callers must ask for it afterwards. Written
    // values stay readable in the base class whether the flush works or not.
    void flush() override {
        ++flushes;
        ok = !failing;
    }
    bool lastFlushOk() const override { return ok; }
    bool failing = true;
    // Starts as true although the store is set to fail, so no failure is reported before the first
    // flush.
    bool ok = true;
    int flushes = 0;
};
}  // namespace

// The player gets one message per series of failures, not one per save. A save that works closes
// the series, and the next failure speaks up again.
TEST_F(SaveTest, AFailedSaveIsToldOnceUntilASaveSucceedsAgain) {
    Save::store().flush();  // a good save first: nothing told before this test
    FailingStore failing;
    Save::bind(&failing);
    std::vector<std::string> told;
    TestCalls calls;
    calls.saveFailedTo = [&](const std::string& text) { told.push_back(text); };
    // Installed before the first failing write, since a message sent earlier would not reach the
    // list.
    calls.install();

    Save::setPlayerCoin(10);
    Save::saveLevel(2);
    {
        Save::EventScope event;
        Save::saveLevel(3);
    }
    // Two single saves and one scope make three attempts, so an earlier failure doesn't stop later
    // saves from being tried.
    EXPECT_EQ(failing.flushes, 3) << "every save is tried again";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Progress can't be saved right now");

    failing.failing = false;
    Save::setPlayerCoin(11);
    // Success itself is silent; it only makes the next failure worth telling.
    EXPECT_EQ(told.size(), 1u);
    failing.failing = true;
    Save::setPlayerCoin(12);
    EXPECT_EQ(told.size(), 2u) << "a new failure after a success is told again";

    failing.failing = false;
    Save::setPlayerCoin(13);  // leaves the once-flag clear for the next test
    // The failing store is a local object, so the accessors must point back to the fixture's store
    // before it is destroyed.
    Save::bind(&store);
}

// Both counters stop at the top instead of overflowing, which is undefined for a signed int. The
// second call adds INT_MAX to INT_MAX, so a check for adding one wouldn't be enough.
TEST_F(SaveTest, CountersAtTheLargestIntStayThere) {
    store.setInt("player_coin", INT_MAX);
    Save::addPlayerCoin(1);
    EXPECT_EQ(Save::getPlayerCoin(), INT_MAX);
    Save::addPlayerCoin(INT_MAX);
    EXPECT_EQ(Save::getPlayerCoin(), INT_MAX);
    store.setInt("number_level_pass", INT_MAX);
    // A count that turned negative would fall below the three wins the rate prompt asks for.
    Save::countLevelPass();
    EXPECT_EQ(store.getInt("number_level_pass"), INT_MAX);
}
