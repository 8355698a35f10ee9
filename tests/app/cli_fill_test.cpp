// Tests of `pairvale-cli fill` through the built binary, on level files written to a temp folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/program_paths.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// A one-board level: `cells` playable cells row by row from (1,1), then `locks` locked cells.
std::string levelText(int cells, int locks = 0) {
    // Only the inner area, rows 1 to 10 and columns 1 to 16, is filled, so cells + locks can be at
    // most 160; anything beyond that is dropped without a sign. The margin stays 0.
    json rows = json::array();
    int n = 0;
    for (int r = 0; r < 12; ++r) {
        json values = json::array();
        for (int c = 0; c < 18; ++c) {
            bool inner = r >= 1 && r <= 10 && c >= 1 && c <= 16;
            int v = 0;
            if (inner) {
                // n counts inner cells only. With cells 20 and locks 2, row 1 takes 16 playable
                // cells, row 2 takes four more in columns 1 to 4, and the locked ones land at
                // (2,5) and (2,6).
                v = n < cells ? 1 : n < cells + locks ? 2 : 0;
                ++n;
            }
            values.push_back(v);
        }
        rows.push_back({{"shape_row", values}});
    }
    return json{{"time_dead", 100},
                {"time_star_1", 10},
                {"time_star_2", 20},
                {"time_star_3", 30},
                {"list_map", json::array({{{"shape", rows}}})}}
        .dump();
}

// Copies per tile id on the printed grid.
std::map<int, int> tileCounts(const json& grid) {
    // Empty cells (-1) and values from 97 up are left out. An id with no copies has no entry, so
    // the result can be compared directly with the map from copies().
    std::map<int, int> out;
    for (const json& line : grid)
        for (const json& v : line)
            if (int id = v.get<int>(); id >= 0 && id < 97) ++out[id];
    return out;
}

// "6x2 4x16": two kinds six times, then sixteen kinds four times, in id order from 0.
std::map<int, int> copies(const std::string& counts) {
    // Ids run on from one part to the next, and the parts need not be sorted by size: "6x2 4x16
    // 2x2 4x1" gives ids 0-1 six copies, 2-17 four, 18-19 two and id 20 four, 84 tiles in all.
    std::map<int, int> out;
    int id = 0;
    size_t at = 0;
    while (at < counts.size()) {
        size_t end = counts.find(' ', at);
        std::string part = counts.substr(at, end == std::string::npos ? std::string::npos : end - at);
        int times = std::stoi(part.substr(0, part.find('x')));
        int kinds = std::stoi(part.substr(part.find('x') + 1));
        for (int k = 0; k < kinds; ++k) out[id++] = times;
        // The last part has no space after it, so the position jumps to the end of the text and
        // the loop stops.
        at = end == std::string::npos ? counts.size() : end + 1;
    }
    return out;
}

class CliFillTest : public testing::Test {
  protected:
    CliRun run(const std::vector<std::string>& args) { return runProgram(cliProgram(), args, dir_); }
    json okJson(const std::vector<std::string>& args) {
        CliRun r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one object on one line";
        // Parsing without exceptions yields a discarded value on bad text, so the check below can
        // fail with the raw output in its message.
        json j = json::parse(r.out, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << r.out;
        return j;
    }
    // Tests that keep several level files side by side must give each its own name, since the
    // default name maps to one path.
    std::string levelFile(const std::string& text, const std::string& name = "level.json") {
        std::string path = dir_.file(name);
        writeFileBytes(path, text);
        return path;
    }
    // A store whose guidance flags say the tutorials are done.
    std::string tutorialDonePrefs() {
        // The store is made by the program's own prefs command, so the fill tests that use it also
        // depend on "prefs set" working.
        std::string path = dir_.file("prefs.db");
        EXPECT_EQ(run({"prefs", "--prefs", path, "set", "str_tutorial_classic", "int", "1"}).exitCode, 0);
        EXPECT_EQ(run({"prefs", "--prefs", path, "set", "str_tutorial_mission", "int", "1"}).exitCode, 0);
        return path;
    }

    TempDir dir_;
};

struct FillCase {
    const char* name;
    int mode, level, cells;
    bool tutorialDone;
    // Compared in this order with total_kobble_type, number_kobble_6, number_kobble_4,
    // number_kobble_2, temp2 and _numberResetMap. In every row T = S + F + P, and temp2 is the
    // cells left after 6*S + 4*F + 2*P tiles, a negative P counting as none. For 84 cells: 84 - 12
    // - 64 - 4 = 4.
    int T, S, F, P, temp2, resets;
    const char* board;  // copies per id; "" when leftover pool entries make it random
};

class CliFillCounts : public CliFillTest, public testing::WithParamInterface<FillCase> {};

TEST_P(CliFillCounts, PrintsTheFilledBoardAndItsCounts) {
    const FillCase& k = GetParam();
    // The seed is fixed, but the expectations are counts and not positions, so they do not depend
    // on where the shuffle puts a tile.
    std::vector<std::string> args = {
        "fill", "--mode", std::to_string(k.mode),       "--level", std::to_string(k.level), "--seed",
        "17",   "--file", levelFile(levelText(k.cells))};
    if (k.tutorialDone) {
        args.push_back("--prefs");
        args.push_back(tutorialDonePrefs());
    }
    json j = okJson(args);
    // Comparing whole sets catches an extra key as well as a missing one.
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    // The plain json type sorts keys: check the set here, the order in the raw-text test below.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()),
              (std::set<std::string>{"grid", "total_kobble", "total_kobble_type", "number_kobble_6",
                                     "number_kobble_4", "number_kobble_2", "temp2", "lst_idLock",
                                     "_numberResetMap"}));
    EXPECT_EQ(j["total_kobble"], k.cells);
    EXPECT_EQ(j["total_kobble_type"], k.T);
    EXPECT_EQ(j["number_kobble_6"], k.S);
    EXPECT_EQ(j["number_kobble_4"], k.F);
    EXPECT_EQ(j["number_kobble_2"], k.P);
    EXPECT_EQ(j["temp2"], k.temp2);
    EXPECT_EQ(j["_numberResetMap"], k.resets);
    // levelText is called without locks here, so the list must be present but empty.
    EXPECT_EQ(j["lst_idLock"], json::array());
    // The sizes are asserted before any indexing, so a short grid stops the test instead of being
    // read past its end.
    ASSERT_EQ(j["grid"].size(), 12u);
    int tiles = 0;
    for (int r = 0; r < 12; ++r) {
        ASSERT_EQ(j["grid"][r].size(), 18u);
        for (int c = 0; c < 18; ++c) {
            int v = j["grid"][r][c];
            // Rows 0 and 11 and columns 0 and 17 must be empty, so the tiles counted below have to
            // come from the inner area.
            bool margin = r == 0 || c == 0 || r == 11 || c == 17;
            if (margin) {
                EXPECT_EQ(v, -1) << r << "," << c;
            }
            if (v != -1) ++tiles;
        }
    }
    EXPECT_EQ(tiles, k.cells);
    if (*k.board) {
        EXPECT_EQ(tileCounts(j["grid"]), copies(k.board));
    } else {
        // With 30 cells, nine kinds of four make a pool of 36 for 30 places, so which six stay out
        // varies. What still holds is that ids stay below S + F = 9 and no id has more than four
        // copies.
        for (auto [id, count] : tileCounts(j["grid"])) {
            EXPECT_LT(id, k.S + k.F);
            EXPECT_LE(count, 4);
        }
    }
}

// The 25-cell row shows a leftover: six kinds of four use 24 cells, and the one remaining cell
// gets the next id, 6, which gives "4x6 1x1". In the 84-cell row the four leftover cells all get
// id 20.
const FillCase kFillCases[] = {
    {"Mission1With24Cells", 0, 1, 24, false, 6, 0, 6, 0, 0, 0, "4x6"},
    {"Mission5With20Cells", 0, 5, 20, false, 8, 0, 2, 6, 0, 0, "4x2 2x6"},
    {"Mission1With25Cells", 0, 1, 25, false, 6, 0, 6, 0, 1, 0, "4x6 1x1"},
    {"Mission1With30Cells", 0, 1, 30, false, 6, 0, 9, -3, -6, 0, ""},
    {"Mission45With84Cells", 0, 45, 84, false, 20, 2, 16, 2, 4, 2, "6x2 4x16 2x2 4x1"},
    {"Classic5With100CellsTutorialDone", 1, 5, 100, true, 24, 2, 20, 2, 4, 10, "6x2 4x20 2x2 4x1"},
    {"Classic5With96CellsTutorialDone", 1, 5, 96, true, 24, 0, 24, 0, 0, 10, "4x24"},
    {"ClassicWithoutTutorial", 1, 5, 60, false, 20, 0, 10, 10, 0, 10, "4x10 2x10"},
    {"Mission211UsesTheConfiguredKinds", 0, 211, 100, false, 32, 0, 18, 14, 0, 3, "4x18 2x14"},
    {"MajorUsesTheConfiguredKinds", 2, 3, 60, false, 20, 0, 10, 10, 0, 3, "4x10 2x10"},
};

// The case name becomes part of the test name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, CliFillCounts, testing::ValuesIn(kFillCases),
                         [](const testing::TestParamInfo<FillCase>& i) { return std::string(i.param.name); });

// Works on the raw text because parsing into the plain json type would sort the keys and lose the
// order.
TEST_F(CliFillTest, KeysComeInTheDocumentedOrder) {
    CliRun r =
        run({"fill", "--mode", "0", "--level", "1", "--seed", "1", "--file", levelFile(levelText(24))});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const char* order[] = {"\"grid\"",
                           "\"total_kobble\"",
                           "\"total_kobble_type\"",
                           "\"number_kobble_6\"",
                           "\"number_kobble_4\"",
                           "\"number_kobble_2\"",
                           "\"temp2\"",
                           "\"lst_idLock\"",
                           "\"_numberResetMap\""};
    // Holds the previous position plus one, so 0 can mean that no key has been seen yet. With
    // "grid" found at 1, last becomes 2 and the next key must start at 2 or later.
    size_t last = 0;
    for (const char* key : order) {
        // The search includes both quotes, so "total_kobble" does not match inside
        // "total_kobble_type".
        size_t at = r.out.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at + 1, last) << key;
        last = at + 1;
    }
}

// The seed decides only where tiles go. An equal seed must repeat the whole output, while another
// seed must move tiles and keep the number of copies of each id.
TEST_F(CliFillTest, TheSeedRepeatsABoard) {
    std::string file = levelFile(levelText(84));
    json a = okJson({"fill", "--mode", "0", "--level", "45", "--seed", "5", "--file", file});
    json b = okJson({"fill", "--mode", "0", "--level", "45", "--seed", "5", "--file", file});
    json c = okJson({"fill", "--mode", "0", "--level", "45", "--seed", "6", "--file", file});
    EXPECT_EQ(a, b);
    EXPECT_NE(a["grid"], c["grid"]);
    EXPECT_EQ(tileCounts(a["grid"]), tileCounts(c["grid"]));
}

TEST_F(CliFillTest, LockedCellsAreListedInPlacementOrder) {
    // 20 playable cells then locked cells at (2,5) and (2,6).
    json j =
        okJson({"fill", "--mode", "0", "--level", "5", "--seed", "9", "--file", levelFile(levelText(20, 2))});
    ASSERT_EQ(j["lst_idLock"].size(), 2u);
    // The list holds tile ids, not positions, so each entry is checked against the grid value at
    // the cell where the lock was placed.
    EXPECT_EQ(j["lst_idLock"][0], j["grid"][2][5]);
    EXPECT_EQ(j["lst_idLock"][1], j["grid"][2][6]);
    EXPECT_NE(j["lst_idLock"][0], j["lst_idLock"][1]);
}

TEST_F(CliFillTest, ClassicPlayWritesTheRunsLivesBackToTheStore) {
    std::string prefs = tutorialDonePrefs();
    // Must be stored before the fill runs. The classic rows of the table above leave this key
    // unset and expect 10; here the stored 4 must appear instead.
    ASSERT_EQ(run({"prefs", "--prefs", prefs, "set", "life_classic", "int", "4"}).exitCode, 0);
    json j = okJson({"fill", "--mode", "1", "--level", "2", "--seed", "3", "--file", levelFile(levelText(48)),
                     "--prefs", prefs});
    EXPECT_EQ(j["_numberResetMap"], 4);
    // Read back by a separate run of the program, so the value has to be in the file and not just
    // in the memory of the fill run.
    json stored = okJson({"prefs", "--prefs", prefs, "get", "life_classic"});
    EXPECT_EQ(stored["value"], 4);
}

struct BadCall {
    const char* name;
    std::vector<std::string> args;  // "@FILE" stands for the level file, "@BAD" for a broken one
    const char* message;            // part of the message on stderr
};

class CliFillBadCalls : public CliFillTest, public testing::WithParamInterface<BadCall> {};

TEST_P(CliFillBadCalls, ExitWithCode1AndAMessage) {
    std::string good = levelFile(levelText(24));
    // Each file has its own name because several expected messages include it, such as
    // "broken.json: not a JSON".
    std::string broken = levelFile("{\"time_dead\": 5, \"list_map\": [", "broken.json");
    // The list of boards is missing here too, but the expected message is about "time_dead", so
    // the times are checked first. The next file has all four times and so gets as far as the
    // missing board.
    std::string noTime = levelFile("{\"time_star_1\":1,\"time_star_2\":2,\"time_star_3\":3}", "no_time.json");
    std::string noBoard =
        levelFile("{\"time_dead\":1,\"time_star_1\":1,\"time_star_2\":2,\"time_star_3\":3}", "nb.json");
    // The table of cases is built before any temp folder exists, so it holds placeholders that are
    // turned into real paths here. "@MISSING" becomes a path in the folder where nothing is
    // written; any other word is passed on unchanged.
    std::vector<std::string> args;
    for (const std::string& a : GetParam().args) {
        if (a == "@FILE")
            args.push_back(good);
        else if (a == "@BAD")
            args.push_back(broken);
        else if (a == "@NOTIME")
            args.push_back(noTime);
        else if (a == "@NOBOARD")
            args.push_back(noBoard);
        else if (a == "@MISSING")
            args.push_back(dir_.file("missing.json"));
        else
            args.push_back(a);
    }
    CliRun r = run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// Each row departs from a valid call in one respect, so the message can be tied to one cause.
// "UnknownFlag" uses --board, which the connect and count commands accept but fill does not.
const BadCall kBadCalls[] = {
    {"NoMode", {"fill", "--level", "1", "--seed", "1", "--file", "@FILE"}, "missing --mode"},
    {"NoLevel", {"fill", "--mode", "0", "--seed", "1", "--file", "@FILE"}, "missing --level"},
    {"NoSeed", {"fill", "--mode", "0", "--level", "1", "--file", "@FILE"}, "missing --seed"},
    {"UnknownMode",
     {"fill", "--mode", "3", "--level", "1", "--seed", "1", "--file", "@FILE"},
     "--mode must be"},
    {"LevelZero",
     {"fill", "--mode", "0", "--level", "0", "--seed", "1", "--file", "@FILE"},
     "--level must be"},
    {"NegativeSeed",
     {"fill", "--mode", "0", "--level", "1", "--seed", "-1", "--file", "@FILE"},
     "--seed must be"},
    {"SeedNotANumber", {"fill", "--mode", "0", "--level", "1", "--seed", "x1", "--file", "@FILE"}, "--seed"},
    {"UnknownFlag",
     {"fill", "--mode", "0", "--level", "1", "--seed", "1", "--board", "@FILE"},
     "unknown flag --board"},
    {"ExtraArgument",
     {"fill", "--mode", "0", "--level", "1", "--seed", "1", "--file", "@FILE", "more"},
     "\"more\""},
    {"MissingFile",
     {"fill", "--mode", "0", "--level", "1", "--seed", "1", "--file", "@MISSING"},
     "missing.json"},
    {"FileNotJson",
     {"fill", "--mode", "0", "--level", "1", "--seed", "1", "--file", "@BAD"},
     "broken.json: not a JSON"},
    {"FileWithoutTime",
     {"fill", "--mode", "0", "--level", "1", "--seed", "1", "--file", "@NOTIME"},
     "no_time.json: \"time_dead\""},
    {"FileWithoutBoard",
     {"fill", "--mode", "0", "--level", "1", "--seed", "1", "--file", "@NOBOARD"},
     "no board"},
    // Without --file the shipped level is read; there is none of this number.
    {"NoShippedLevel",
     {"fill", "--mode", "2", "--level", "9999", "--seed", "1"},
     "Level/Major/level9999.json"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CliFillBadCalls, testing::ValuesIn(kBadCalls),
                         [](const testing::TestParamInfo<BadCall>& i) { return std::string(i.param.name); });

}  // namespace
