// The game program with its desktop services: the reminder schedule and the analytics lines land
// beside the store, and a launch from a tapped reminder is counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/program_paths.h"
#include "support/temp_dir.h"

namespace {

// Runs the game headless for a set number of frames on a fresh store, then checks the files it
// left in that directory and reads the launch count back through the command-line program.
TEST(GameServicesProgram, RemindersAndEventsAreKeptBesideTheStore) {
    struct Case {
        const char* frames;
        bool fromNotification;
        bool scheduled;  // past the 15-second wait
        int counted;
    };
    // At 60 frames a second, 600 frames are 10 seconds, short of the wait, and 960 are 16 seconds,
    // just past it.
    for (Case c : {Case{"600", true, false, 0}, Case{"960", true, true, 1}}) {
        SCOPED_TRACE(std::string(c.frames) + (c.fromNotification ? " tapped" : " normal"));
        // A new directory for each case, so no schedule or count carries over into the next.
        TempDir dir;
        std::vector<std::string> args{"--headless", "--prefs", dir.file("prefs.db"), "--frames", c.frames};
        if (c.fromNotification) args.push_back("--from-notification");
        CliRun r =
            runProgram(gameProgram(), args, dir, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy ");
        ASSERT_EQ(r.exitCode, 0) << r.err;

        const std::string schedule = dir.file("notifications.json");
        // Checked both ways: the short run must leave no schedule at all.
        ASSERT_EQ(std::filesystem::exists(schedule), c.scheduled);
        if (c.scheduled) {
            nlohmann::json j = nlohmann::json::parse(readFileBytes(schedule));
            EXPECT_EQ(j["notifications"].size(), 9u);
            EXPECT_EQ(j["channels"][0]["id"], "notify_1");
        }
        // The quotes make the search match the whole name, not part of a longer one.
        EXPECT_NE(readFileBytes(dir.file("analytics.jsonl")).find("\"app_activated\""), std::string::npos);

        CliRun get =
            runProgram(cliProgram(), {"prefs", "--prefs", dir.file("prefs.db"), "get", "start_notify"}, dir);
        // With no count expected, neither the exit code nor the output of the read is checked.
        if (c.counted == 0) continue;
        ASSERT_EQ(get.exitCode, 0) << get.err;
        EXPECT_EQ(nlohmann::json::parse(get.out)["value"], c.counted);
    }
}

}  // namespace
