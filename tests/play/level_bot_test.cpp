// The headless bot and level runner: taps land on their cells, easy levels are won, losses are named.
#include "play/level_bot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/map.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/memory_preference_store.h"
#include "platform/resources.h"
#include "play/level_runner.h"
#include "support/board_fixture.h"

namespace {

// A one-board level of three lines of eight tiles, nothing else in the way (level 1's size, which
// its kinds table fills in pairs).
std::string easyLevel(float timeDead) {
    std::string shape;
    for (int r = 0; r < 12; ++r) {
        shape += r ? "," : "";
        shape += R"({"shape_row":[)";
        for (int c = 0; c < 18; ++c) {
            shape += c ? "," : "";
            shape += r >= 4 && r <= 6 && c >= 5 && c <= 12 ? "1" : "0";
        }
        shape += "]}";
    }
    return R"({"time_dead":)" + std::to_string(timeDead) +
           R"(,"time_star_1":60,"time_star_2":45,"time_star_3":30,"list_map":[{"shape":[)" + shape +
           R"(],"constraint":[],"kobble_fixed":[],"stones_fixed":[],"stones_moving":[],"frozens_fixed":[]}],)"
           R"("reward":[],"auto_gen":[]})";
}

class LevelRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setDebugLogSink([](const std::string&) {});
        Save::bind(&store);
        engine.setScreenSize(1280, 720);
        engine.setRandom(random);
    }

    MemoryPreferenceStore store;
    MemoryResources resources;
    SeededRandom random{99};
    Engine engine;
};

}  // namespace

// The bot reaches a cell only through its pixel, so its pixel must map back to that very cell,
// on a board scaled and moved into the view as the play screen does.
class LevelBotPixelTest : public BoardFixture {};

TEST_F(LevelBotPixelTest, EveryCellsPixelTouchesThatCell) {
    map->fitBoardInto(-200.0f, -120.0f, 400.0f, 230.0f);
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 18; ++c) {
            Vector3 p = LevelBot::pixelOf(*map, Vec2(r, c), 1280, 720);
            EXPECT_EQ(map->touchToCell(p.x, p.y, 1280, 720), Vec2(r, c)) << "cell (" << r << "," << c << ")";
        }
    }
}

TEST_F(LevelBotPixelTest, TapsAPairAtItsPaceAndTheBoardRemovesIt) {
    load("1 . . . 1 . . . . . . . . . . .\n");
    map->getNumberKobbleCanEat(0);
    LevelBotPace pace;
    pace.framesBetweenTaps = 5;
    LevelBot bot(engine, *map, 3, pace);
    int frameOfSecondTap = -1;
    for (int frame = 0; frame < 60 && cell(1, 5) != -1; ++frame) {
        int before = bot.tapsQueued();
        bot.beforeFrame();
        if (bot.tapsQueued() == 2 && before == 1) frameOfSecondTap = frame;
        step();
    }
    EXPECT_EQ(cell(1, 1), -1);
    EXPECT_EQ(cell(1, 5), -1);
    EXPECT_EQ(bot.tapsQueued(), 2);
    EXPECT_EQ(frameOfSecondTap, pace.framesBetweenTaps);
}

// A paced bot looks at the board for its drawn time before a pair's first touch; the look counts
// game time only while the board takes touches, and the draws repeat with the seed.
TEST_F(LevelBotPixelTest, PacedBotLooksAtTheBoardForItsDrawnTimeBeforeTheFirstTouch) {
    auto firstTapFrame = [&](LevelBotPace pace, std::uint32_t seed, int heldFrames) {
        load("1 . . . 1 . . . . . . . . . . .\n");
        map->getNumberKobbleCanEat(0);
        LevelBot bot(engine, *map, seed, pace);
        int first = -1;
        for (int frame = 0; frame < 600 && cell(1, 5) != -1; ++frame) {
            // A panel up for the first frames: the board takes no touch and the look waits.
            if (frame < heldFrames) map->mapState = MapState::pause;
            if (frame == heldFrames) map->mapState = MapState::playing;
            bot.beforeFrame();
            if (first < 0 && bot.tapsQueued() > 0) first = frame;
            step();
        }
        EXPECT_EQ(cell(1, 5), -1) << "the pair is taken";
        return first;
    };
    LevelBotPace exact;
    exact.searchSeconds = 1.5;
    // The look starts on the first frame it sees the board and ends 90 frames of play later.
    EXPECT_EQ(firstTapFrame(exact, 3, 0), 90);
    EXPECT_EQ(firstTapFrame(exact, 3, 40), 130);

    LevelBotPace spread = LevelBotPace::atPace(2.0);
    EXPECT_DOUBLE_EQ(spread.searchSpread, 0.5);
    std::set<int> frames;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        const int f = firstTapFrame(spread, seed, 0);
        EXPECT_GE(f, 90) << "seed " << seed;   // 1.5 s
        EXPECT_LE(f, 151) << "seed " << seed;  // 2.5 s
        EXPECT_EQ(firstTapFrame(spread, seed, 0), f) << "seed " << seed << " draws again what it drew";
        frames.insert(f);
    }
    EXPECT_GE(frames.size(), 4u) << "the spread draws different looks";
}

// At a pace a level takes about the pace a pair plus the touches; unpaced it is much quicker.
TEST_F(LevelRunnerTest, APacedLevelTakesItsPaceForEveryPair) {
    store.setInt("str_tutorial_mission", 1);
    resources.put("Level/Misson/level1.json", easyLevel(900.0f));
    auto secondsAt = [&](double pace) {
        Engine fresh;
        fresh.setScreenSize(1280, 720);
        SeededRandom r{11};
        fresh.setRandom(r);
        PlayModes::currentScore = 0;
        LevelRunOptions options;
        options.seed = 5;
        if (pace > 0) options.pace = LevelBotPace::atPace(pace);
        LevelRunResult got = runLevel(fresh, resources, options);
        EXPECT_TRUE(got.won) << got.reason;
        EXPECT_EQ(got.pairs, 12);
        return got.seconds;
    };
    const double unpaced = secondsAt(0), slow = secondsAt(5.0);
    EXPECT_LT(unpaced, 12 * 1.0);
    EXPECT_GT(slow, 12 * 5.0);
    // A pair costs the pace plus its two touches (0.4 s apart) and the removal; the spread evens out.
    EXPECT_LT(slow, 12 * 5.0 + 12 * 1.0 + 3.0);
}

TEST_F(LevelRunnerTest, PlaysLevelsToTheirEnd) {
    struct Case {
        const char* name;
        float timeDead;
        int guidance;  // the stored tutorial flag of mission play
        bool won;
        const char* reason;
    };
    const Case cases[] = {
        {"easy level", 90.0f, 1, true, "won"},
        {"easy level under the guidance pointer", 90.0f, 0, true, "won"},
        // Filling alone outlasts a second: the countdown ends the level before the first pair.
        {"tiny time limit", 1.0f, 1, false, "time"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        store.deleteAll();
        store.setInt("str_tutorial_mission", k.guidance);
        PlayModes::currentScore = 0;
        Engine fresh;
        fresh.setScreenSize(1280, 720);
        SeededRandom r{11};
        fresh.setRandom(r);
        resources.put("Level/Misson/level1.json", easyLevel(k.timeDead));
        LevelRunOptions options;
        options.level = 1;
        options.seed = 5;
        LevelRunResult got = runLevel(fresh, resources, options);
        EXPECT_EQ(got.won, k.won);
        EXPECT_EQ(got.reason, k.reason);
        EXPECT_EQ(got.level, 1);
        if (k.won) {
            EXPECT_EQ(got.pairs, 12);
            EXPECT_EQ(got.stars, 3);
            EXPECT_GE(got.score, 10 * got.pairs);  // pair points, plus the time bonus
            EXPECT_GT(got.seconds, 0.0);
            EXPECT_LT(got.seconds, k.timeDead);
            EXPECT_EQ(Save::getUnlockLevel(), 2);
        } else {
            EXPECT_EQ(got.stars, 0);
            EXPECT_GE(got.seconds, k.timeDead);
        }
    }
}

TEST_F(LevelRunnerTest, StopsAfterTheAskedPairs) {
    store.setInt("str_tutorial_mission", 1);
    resources.put("Level/Misson/level1.json", easyLevel(90.0f));
    LevelRunOptions options;
    options.stopAfterPairs = 2;
    LevelRunResult got = runLevel(engine, resources, options);
    EXPECT_FALSE(got.won);
    EXPECT_EQ(got.reason, "stopped");
    EXPECT_EQ(got.pairs, 2);
}

TEST_F(LevelRunnerTest, AMissingLevelIsReportedNotPlayed) {
    LevelRunOptions options;
    options.level = 3;
    LevelRunResult got = runLevel(engine, resources, options);
    EXPECT_EQ(got.reason, "bad_level");
    EXPECT_NE(got.error.find("level3"), std::string::npos) << got.error;
}

// Between two levels of a range only a lost classic level touches the stored run: it restarts it as
// the game would, with full lives and no board, instead of handing its spent lives to the next level.
TEST_F(LevelRunnerTest, OnlyALostClassicLevelRestartsTheStoredRun) {
    struct Case {
        const char* name;
        int modePlay;
        bool won;
        const char* reason;
        bool restarts;
    };
    const Case cases[] = {
        {"classic lost", 1, false, "no_reshuffle", true},
        {"classic given up", 1, false, "stuck", true},
        {"classic won", 1, true, "won", false},
        {"classic stopped as a closed app", 1, false, "stopped", false},
        {"mission lost", 0, false, "time", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        store.deleteAll();
        PlayModes::modePlay = static_cast<PlayMode>(k.modePlay);
        store.setInt("life_classic", -1);
        store.setInt("level_classic", 7);
        store.setInt("current_score_classic", 340);
        store.setString("map_data", "{}");
        PlayModes::currentScore = 340;
        LevelRunResult r;
        r.won = k.won;
        r.reason = k.reason;
        afterLevel(static_cast<PlayMode>(k.modePlay), r);
        EXPECT_EQ(store.getInt("life_classic", 0), k.restarts ? 10 : -1);
        EXPECT_EQ(store.getInt("level_classic", 0), k.restarts ? 1 : 7);
        EXPECT_EQ(store.getInt("current_score_classic", 0), k.restarts ? 0 : 340);
        EXPECT_EQ(store.getString("map_data", "?"), k.restarts ? "" : "{}");
        EXPECT_EQ(PlayModes::currentScore, k.restarts ? 0 : 340);
    }
}
