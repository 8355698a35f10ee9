// Long play: the bot plays the whole mission list and the whole classic run on the shipped levels,
// and the board's rules are checked after every frame. Under the sanitizer build this is also the
// leak and memory-fault check of many full level lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "persistence/game_config.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/memory_preference_store.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "play/level_runner.h"
#include "support/level_invariants.h"
#include "support/program_paths.h"

namespace {

struct PlayRun {
    const char* name;
    int modePlay;
    std::uint32_t seed;
    int minWon;  // the classic run has fewer continues, so the bot loses more of it
};

// By name, so the tests' names hold no addresses (tests/long_tests_first.cmake names them).
void PrintTo(const PlayRun& run, std::ostream* os) {
    *os << run.name;
}

class LongPlayTest : public ::testing::TestWithParam<PlayRun> {
  protected:
    void SetUp() override {
        setDebugLogSink([](const std::string&) {});
        Save::bind(&store);
        PlayModes::modePlay = static_cast<PlayMode>(GetParam().modePlay);
    }

    MemoryPreferenceStore store;
    FolderResources assets{std::string(sourceTree()) + "/assets"};
};

// The stored progress of the run's kind: it may only grow while levels are played in order.
int progressOf(int modePlay) {
    return modePlay == 1 ? Save::getLevel_classic() : Save::getUnlockLevel();
}

TEST_P(LongPlayTest, EveryLevelEndsAndTheBoardKeepsItsRulesOnEveryFrame) {
    const PlayRun run = GetParam();
    const int last = GameConfig::num_level;
    int won = 0;
    long frames = 0;
    for (int level = 1; level <= last; ++level) {
        SCOPED_TRACE(std::string(run.name) + " level " + std::to_string(level) + ", seed " +
                     std::to_string(run.seed));
        // The mission list is played as the player opens each level in turn.
        if (run.modePlay == 0) Save::saveLevel(std::max(Save::getUnlockLevel(), level));
        const int progressBefore = progressOf(run.modePlay);

        LevelRunOptions options;
        options.modePlay = static_cast<PlayMode>(run.modePlay);
        options.level = level;
        options.seed = run.seed;
        std::string broken;
        long frame = 0;
        options.afterFrame = [&](const LevelPlay& play) {
            ++frame;
            if (broken.empty()) {
                broken = level_invariants::firstBroken(*play.map);
                if (!broken.empty()) broken = "frame " + std::to_string(frame) + ": " + broken;
            }
        };
        LevelRunResult result;
        {
            SeededRandom random(run.seed);
            Engine engine;
            engine.setRandom(random);
            engine.setScreenSize(1280, 720);
            result = runLevel(engine, assets, options);
        }
        frames += frame;
        ASSERT_EQ(broken, "");
        ASSERT_NE(result.reason, "bad_level") << result.error;
        ASSERT_NE(result.reason, "stuck") << "neither won nor lost long after the countdown";
        if (result.won) ++won;
        ASSERT_GE(progressOf(run.modePlay), progressBefore) << "stored progress went backwards";
        if (result.won && run.modePlay == 1 && level < last) {
            ASSERT_EQ(Save::getLevel_classic(), level + 1) << "a won classic level moves the run on";
        }
    }
    // The shipped curve is meant to be winnable; a bot that loses far more is a sign of a broken rule.
    EXPECT_GE(won, run.minWon) << frames << " frames played";
    RecordProperty("won", won);
    RecordProperty("frames", static_cast<int>(frames));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LongPlayTest,
                         ::testing::Values(PlayRun{"mission", 0, 5, 100}, PlayRun{"classic", 1, 5, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
