// Tests of `pairvale-cli level-check` through the built binary: one line per file, errors, modes from paths.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/program_paths.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

// Runs the built program's level-check on shipped level files and on altered copies of them, and
// compares its exit code, JSON lines and stderr with what each file should give. A test takes JSON
// from shipped(), edits a copy, writes it with put() into the fixture's temp folder and hands the
// paths to check(). lines() then splits stdout into one object per line, which the tests match to
// the paths by index, so output order has to follow argument order.
const fs::path kLevels = fs::path(sourceTree()) / "assets" / "Level";

// A line that is not JSON, a blank one included, makes parse throw and so fails the calling test;
// empty output gives an empty vector.
std::vector<ordered_json> lines(const std::string& out) {
    std::vector<ordered_json> v;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) v.push_back(ordered_json::parse(line));
    return v;
}

// ordered_json keeps keys as they were printed, so comparing this list checks their order as well
// as that no extra key is there. Plain json would sort them and put "error" first.
std::vector<std::string> keysOf(const ordered_json& o) {
    std::vector<std::string> k;
    for (auto it = o.begin(); it != o.end(); ++it) k.push_back(it.key());
    return k;
}

class CliLevelCheckTest : public testing::Test {
  protected:
    CliRun check(const std::vector<std::string>& files) {
        std::vector<std::string> args{"level-check"};
        args.insert(args.end(), files.begin(), files.end());
        return runProgram(cliProgram(), args, dir_);
    }
    // Writes `text` under the temp folder at `relative`, making its folders.
    std::string put(const std::string& relative, const std::string& text) {
        // The returned full path is also the exact text the tests expect back under "file".
        fs::path p = fs::path(dir_.path()) / relative;
        fs::create_directories(p.parent_path());
        writeFileBytes(p.string(), text);
        return p.string();
    }
    // Returns a fresh value on each call, so a test may edit it freely: shipped("Misson", 12)
    // reads Misson/level12.json.
    static json shipped(const char* folder, int n) {
        return json::parse(
            readFileBytes((kLevels / folder / ("level" + std::to_string(n) + ".json")).string()));
    }

    TempDir dir_;
};

TEST_F(CliLevelCheckTest, EveryShippedFileIsOk) {
    std::vector<std::string> files;
    for (const char* folder : {"Misson", "Classic", "Major"})
        for (const auto& e : fs::directory_iterator(kLevels / folder)) files.push_back(e.path().string());
    // A directory iterator promises no order; sorting keeps the argument list the same from run to
    // run.
    std::sort(files.begin(), files.end());
    CliRun r = check(files);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::vector<ordered_json> got = lines(r.out);
    ASSERT_EQ(got.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(got[i], ordered_json({{"file", files[i]}, {"ok", true}}));
    // Parsing would also accept spaces around the key, so the raw text is checked for the compact
    // form with "file" first.
    EXPECT_EQ(r.out.substr(0, 9), "{\"file\":\"");
}

TEST_F(CliLevelCheckTest, BadFilesFailWithTheirErrorAndTheOthersStayOk) {
    json good = shipped("Misson", 12);
    json noTime = good;
    noTime.erase("time_dead");
    json tallShape = good;
    // Repeating the first row makes 13 only if the shipped board has exactly 12 rows, so another
    // base level needs that height too.
    tallShape["list_map"][0]["shape"].push_back(tallShape["list_map"][0]["shape"][0]);
    json oddReward = good;
    oddReward["reward"][0] = 3;
    struct Case {
        const char* name;
        std::string text;
        const char* error;  // a part of the error, or "" for a file that is ok
    };
    const Case cases[] = {
        {"good.json", good.dump(), ""},
        {"no_time.json", noTime.dump(), "\"time_dead\" is missing or not a number"},
        {"tall.json", tallShape.dump(), "\"shape\" has 13 rows, at most 12"},
        {"reward.json", oddReward.dump(), "reward[0] is not an object"},
        {"text.json", "level one: a heart", "not a JSON object"},
        {"empty.json", "", "not a JSON object"},
        {"boards.json",
         [&] {
             json j = good;
             // The shipped board plus 1000 copies gives the 1001 entries named in the expected
             // error; the base level must hold a single board.
             for (int i = 0; i < 1000; ++i) j["list_map"].push_back(good["list_map"][0]);
             return j.dump();
         }(),
         "\"list_map\" has 1001 entries, at most 4"},
        {"generators.json",
         [&] {
             json j = good;
             // The list is replaced, not extended, so the count is 5000 whatever the shipped file
             // holds.
             j["auto_gen"] = json::array();
             for (int i = 0; i < 5000; ++i) j["auto_gen"].push_back({{"type", 1}});
             return j.dump();
         }(),
         "\"auto_gen\" has 5000 entries"},
    };
    std::vector<std::string> files;
    for (const Case& c : cases) files.push_back(put(c.name, c.text));
    // This path is added last and has no row in cases, which makes files one longer than cases.
    files.push_back(dir_.file("missing.json"));
    CliRun r = check(files);
    EXPECT_EQ(r.exitCode, 1);
    std::vector<ordered_json> got = lines(r.out);
    ASSERT_EQ(got.size(), files.size()) << r.out;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_EQ(got[i]["file"], files[i]);
        // The index one past the table belongs to missing.json, so it gets the read error instead
        // of reading beyond the array.
        std::string error = i < std::size(cases) ? cases[i].error : "cannot read the file";
        if (error.empty()) {
            EXPECT_EQ(keysOf(got[i]), (std::vector<std::string>{"file", "ok"}));
            EXPECT_EQ(got[i]["ok"], true);
            continue;
        }
        EXPECT_EQ(keysOf(got[i]), (std::vector<std::string>{"file", "ok", "error"}));
        EXPECT_EQ(got[i]["ok"], false);
        std::string message = got[i]["error"];
        EXPECT_NE(message.find(error), std::string::npos) << message;
    }
}

TEST_F(CliLevelCheckTest, TheModeAndLevelComeFromThePath) {
    // 50 random tiles: enough for classic level 1 (24 kinds, or 20 before the guidance ends), too few
    // for mission level 76 (26 kinds), which reads the same file; too many for mission level 1.
    json fifty = shipped("Classic", 1);
    int kept = 0;
    for (auto& row : fifty["list_map"][0]["shape"])
        for (auto& v : row["shape_row"]) {
            // The first 50 filled cells in row order become 1 and the rest 0. Adding the bool to
            // kept counts them, and the assertion below fails if the shipped board had fewer than
            // 50.
            bool keep = v != 0 && kept < 50;
            kept += keep;
            v = keep ? 1 : 0;
        }
    // With these lists emptied, nothing is left on the cells that were cleared, and the board is
    // just the 50 kept tiles.
    fifty["list_map"][0]["stones_fixed"] = json::array();
    fifty["list_map"][0]["stones_moving"] = json::array();
    fifty["list_map"][0]["frozens_fixed"] = json::array();
    ASSERT_EQ(kept, 50);
    struct Case {
        const char* path;
        const char* error;
    };
    // Two tiles for each of 26 kinds need 52, more than the 50 here, while 24 kinds need only 48.
    // That is why the classic path fails through mission level 76 and not through its own level.
    const Case cases[] = {
        {"Level/Classic/level1.json",
         "mission level 76: 50 random tiles, fewer than two for each of the 26 kinds"},
        {"Level/Misson/level1.json", "mission level 1: the tile pool holds"},
        {"Level/Misson/level20.json", ""},
        {"Level/Major/level1.json", ""},
        {"Level/Classic/board.json", ""},
        {"fifty.json", ""},
        // Under any other name a file is still checked for what every play of it needs.
        {"odd.json", "an odd number of tiles (49) can never be cleared"},
        {"Level/Classic/odd_board.json", "an odd number of tiles (49)"},
        {"late_star.json", "\"time_star_1\" 900 is beyond \"time_dead\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        json level = fifty;
        const std::string path = c.path;
        // The match is on the relative path, so a new case with "odd" anywhere in its name also
        // loses a tile.
        if (path.find("odd") != std::string::npos) {
            // One playable cell fewer.
            bool dropped = false;
            // Both loops run to the end, but the flag lets only the first tile go: 50 becomes the
            // 49 in the expected message.
            for (auto& row : level["list_map"][0]["shape"])
                for (auto& v : row["shape_row"])
                    if (v == 1 && !dropped) v = 0, dropped = true;
        }
        // This is an error only while the shipped level's "time_dead" is below 900.
        if (path.find("late_star") != std::string::npos) level["time_star_1"] = 900;
        std::string file = put(c.path, level.dump());
        CliRun r = check({file});
        std::vector<ordered_json> got = lines(r.out);
        ASSERT_EQ(got.size(), 1u) << r.out << r.err;
        if (std::string(c.error).empty()) {
            EXPECT_EQ(r.exitCode, 0);
            EXPECT_EQ(got[0], ordered_json({{"file", file}, {"ok", true}}));
        } else {
            EXPECT_EQ(r.exitCode, 1);
            // The default turns a missing "error" into an empty message, so the check below fails
            // with a readable report instead of an exception.
            std::string message = got[0].value("error", "");
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
        }
    }
}

TEST_F(CliLevelCheckTest, ACallWithoutFilesFails) {
    CliRun r = check({});
    EXPECT_EQ(r.exitCode, 1);
    // With no file there is no result line, so the complaint has to be on stderr alone.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("missing FILE"), std::string::npos) << r.err;
}

}  // namespace
