// pairvale-cli play: the bot's line per level, stopping as a closed app, and a sample of shipped levels.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/program_paths.h"
#include "support/temp_dir.h"

namespace {

std::vector<nlohmann::json> lines(const std::string& out) {
    std::vector<nlohmann::json> got;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) got.push_back(nlohmann::json::parse(line));
    return got;
}

CliRun cli(const std::vector<std::string>& args, const TempDir& dir) {
    return runProgram(cliProgram(), args, dir);
}

// A store of a player who has finished the mode's guidance, as every level after the first meets it.
std::string guidedStore(const TempDir& dir, int mode, const std::string& name) {
    std::string path = dir.file(name);
    const char* key = mode == 1 ? "str_tutorial_classic" : "str_tutorial_mission";
    EXPECT_EQ(cli({"prefs", "--prefs", path, "set", key, "int", "1"}, dir).exitCode, 0);
    return path;
}

}  // namespace

TEST(CliPlay, PrintsOneLineWithTheGamesFieldsPerLevel) {
    TempDir dir;
    CliRun r = cli(
        {"play", "--mode", "0", "--from", "1", "--to", "2", "--seed", "1", "--prefs", dir.file("p.db")}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<nlohmann::json> got = lines(r.out);
    ASSERT_EQ(got.size(), 2u) << r.out;
    for (int i = 0; i < 2; ++i) {
        const nlohmann::json& j = got[i];
        EXPECT_EQ(j["level"], i + 1);
        for (const char* field : {"won", "reason", "score", "stars", "pairs", "reshuffles", "seconds"})
            EXPECT_TRUE(j.contains(field)) << field << " in " << j.dump();
        EXPECT_EQ(j["won"], j["reason"] == "won");
    }
}

TEST(CliPlay, StopAfterEndsTheRunAndKeepsTheStore) {
    TempDir dir;
    const std::string prefs = dir.file("p.db");
    // Level 1 has twelve pairs: the run ends three pairs into level 2.
    CliRun r = cli({"play", "--mode", "0", "--from", "1", "--to", "5", "--seed", "2", "--prefs", prefs,
                    "--stop-after", "15"},
                   dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<nlohmann::json> got = lines(r.out);
    ASSERT_EQ(got.size(), 2u) << r.out;
    EXPECT_EQ(got[0]["pairs"], 12);
    ASSERT_EQ(got[0]["won"], true) << got[0].dump();
    EXPECT_EQ(got[1]["reason"], "stopped");
    EXPECT_EQ(got[1]["pairs"], 3);
    // The won level's progress reached the file.
    CliRun unlock = cli({"prefs", "--prefs", prefs, "get", "unlock_level"}, dir);
    ASSERT_EQ(unlock.exitCode, 0) << unlock.err;
    EXPECT_EQ(nlohmann::json::parse(unlock.out)["value"], 2);
}

TEST(CliPlay, RefusesBadCalls) {
    TempDir dir;
    const std::string prefs = dir.file("p.db");
    const std::vector<std::vector<std::string>> bad = {
        {"play", "--mode", "3", "--from", "1", "--to", "1", "--seed", "1", "--prefs", prefs},
        {"play", "--mode", "0", "--from", "2", "--to", "1", "--seed", "1", "--prefs", prefs},
        {"play", "--mode", "0", "--from", "1", "--to", "1", "--seed", "1"},
        {"play", "--mode", "0", "--from", "1", "--to", "1", "--seed", "x", "--prefs", prefs},
        {"play", "--mode", "0", "--from", "1", "--to", "1", "--seed", "1", "--prefs", prefs, "--stop-after",
         "-1"},
        {"play", "--mode", "0", "--from", "1", "--to", "1", "--seed", "1", "--prefs", prefs, "--pace", "0"},
        {"play", "--mode", "0", "--from", "1", "--to", "1", "--seed", "1", "--prefs", prefs, "--pace", "-2"},
        {"play", "--mode", "0", "--from", "1", "--to", "1", "--seed", "1", "--prefs", prefs, "--pace", "nan"},
        {"play", "--mode", "0", "--from", "1", "--to", "1", "--seed", "1", "--prefs", prefs, "--pace", "601"},
        {"play", "--mode", "0", "--from", "1", "--to", "1", "--seed", "1", "--prefs", prefs, "--pace-spread",
         "1"},
        {"play", "--mode", "0", "--from", "1", "--to", "1", "--seed", "1", "--prefs", prefs, "--pace", "2",
         "--pace-spread", "3"},
        {"play", "--mode", "0", "--from", "1", "--to", "1", "--seed", "1", "--prefs", prefs, "--pace", "2",
         "--pace-spread", "-1"},
    };
    for (const auto& args : bad) {
        CliRun r = cli(args, dir);
        EXPECT_EQ(r.exitCode, 1) << args[2] << args[4] << args[6] << " " << args.back();
        EXPECT_FALSE(r.err.empty());
        EXPECT_TRUE(r.out.empty());
    }
}

// The shipped levels must stay winnable by a plain player: each of the sample within three seeds.
TEST(CliPlay, ShippedSampleIsWonWithinThreeSeeds) {
    struct Sample {
        int mode;
        int level;
    };
    // Spread over the curve, plus the levels that once beat the bot: locks (classic 148), ice the
    // slides strand (classic 77, mission 73), crowded slides (mission 68).
    const Sample samples[] = {{0, 1}, {0, 10}, {0, 40}, {0, 68},  {0, 73}, {0, 75},
                              {1, 1}, {1, 50}, {1, 77}, {1, 148}, {1, 150}};
    for (const Sample& s : samples) {
        std::string tried;
        bool won = false;
        for (int seed = 1; seed <= 3 && !won; ++seed) {
            TempDir dir;
            std::string prefs = guidedStore(dir, s.mode, "p.db");
            const std::string level = std::to_string(s.level);
            CliRun r = cli({"play", "--mode", std::to_string(s.mode), "--from", level, "--to", level,
                            "--seed", std::to_string(seed), "--prefs", prefs},
                           dir);
            ASSERT_EQ(r.exitCode, 0) << r.err;
            std::vector<nlohmann::json> got = lines(r.out);
            ASSERT_EQ(got.size(), 1u) << r.out;
            won = got[0]["won"] == true;
            tried += " seed " + std::to_string(seed) + ": " + got[0].dump();
        }
        EXPECT_TRUE(won) << "mode " << s.mode << " level " << s.level << tried;
    }
}

namespace {

struct ShippedLimits {
    int pairs = 0;  // tile pairs dealt at the start, locked tiles included
    double star3 = 0, dead = 0;
};

ShippedLimits limitsOf(const std::string& file) {
    std::ifstream in(std::string(sourceTree()) + "/assets/Level/" + file);
    const nlohmann::json level = nlohmann::json::parse(in);
    ShippedLimits out;
    int tiles = 0;
    const nlohmann::json& board = level["list_map"][0];
    for (const auto& row : board["shape"])
        for (const auto& v : row["shape_row"]) tiles += v.get<int>() != 0;
    tiles -= static_cast<int>(board["stones_fixed"].size() + board["stones_moving"].size());
    out.pairs = tiles / 2;
    out.star3 = level["time_star_3"].get<double>();
    out.dead = level["time_dead"].get<double>();
    return out;
}

std::string paceText(double seconds) {
    std::ostringstream s;
    s << seconds;
    return s.str();
}

}  // namespace

// The shipped limits mean something to a paced player: a second a pair quicker than the third
// star's seconds a pair wins three stars, and a little slower than the countdown's runs out of time
// on a late level. Both paces come from each file's own limits and pairs, and must be paces a
// person keeps: not frantic for the stars, not dawdling for the countdown.
TEST(CliPlay, PacedBotWinsThreeStarsBrisklyAndLosesALateCountdownSlowly) {
    struct Sample {
        int mode;
        int level;
        const char* file;
        bool brisk;
    };
    const Sample samples[] = {
        {0, 5, "Misson/level5.json", true},       {0, 140, "Classic/level65.json", true},
        {2, 20, "Major/level20.json", true},      {0, 150, "Classic/level75.json", false},
        {1, 150, "Classic/level150.json", false},
    };
    for (const Sample& s : samples) {
        const ShippedLimits limits = limitsOf(s.file);
        ASSERT_GT(limits.pairs, 0) << s.file;
        const double pace = s.brisk ? limits.star3 / limits.pairs - 1.0 : 1.15 * limits.dead / limits.pairs;
        if (s.brisk)
            EXPECT_GE(pace, 1.5) << s.file << ": three stars want a frantic pace";
        else
            EXPECT_LE(pace, 9.0) << s.file << ": the countdown outlasts a slow player";
        std::string tried;
        bool shown = false;
        // A slow player also meets the timed freezing more often, so a slow run may end on ice
        // before the countdown does: give it more seeds to show the countdown running out.
        const int seeds = s.brisk ? 3 : 8;
        for (int seed = 1; seed <= seeds && !shown; ++seed) {
            TempDir dir;
            std::string prefs = guidedStore(dir, s.mode, "p.db");
            const std::string level = std::to_string(s.level);
            CliRun r = cli({"play", "--mode", std::to_string(s.mode), "--from", level, "--to", level,
                            "--seed", std::to_string(seed), "--prefs", prefs, "--pace", paceText(pace)},
                           dir);
            ASSERT_EQ(r.exitCode, 0) << r.err;
            std::vector<nlohmann::json> got = lines(r.out);
            ASSERT_EQ(got.size(), 1u) << r.out;
            const nlohmann::json& j = got[0];
            if (s.brisk) {
                shown = j["won"] == true && j["stars"] == 3;
                if (j["won"] == true) {
                    EXPECT_LT(j["seconds"].get<double>(), limits.star3) << s.file << j.dump();
                }
            } else {
                // Nothing but the countdown ends a board this slow: no seed may finish it in time.
                EXPECT_NE(j["won"], true) << s.file << " at " << pace << " s a pair: " << j.dump();
                shown = j["reason"] == "time";
            }
            tried += " seed " + std::to_string(seed) + ": " + j.dump();
        }
        EXPECT_TRUE(shown) << s.file << " at " << pace << " s a pair" << tried;
    }
}
