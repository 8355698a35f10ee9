// Tests of `pairvale-cli connect` and `count` through the built binary, on board files in a temp folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/board_file.h"
#include "support/board_text.h"
#include "support/cli_run.h"
#include "support/program_paths.h"
#include "support/temp_dir.h"

namespace {

// Cells as the commands print them: [r, c].
using Cells = std::vector<std::vector<int>>;

// Starts from an explicit array so that an empty list becomes [] and not null, which ConnectCases
// needs for the path of an unconnected pair.
nlohmann::json cellsJson(const Cells& cells) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& c : cells) out.push_back(c);
    return out;
}

// Both ends are included and the run follows the order given: rowRun(6, 3, 8) gives the six cells
// (6,3) to (6,8), and with c0 above c1 it steps down instead. Equal ends give one cell.
Cells rowRun(int r, int c0, int c1) {
    Cells out;
    for (int c = c0; c0 <= c1 ? c <= c1 : c >= c1; c += c0 <= c1 ? 1 : -1) out.push_back({r, c});
    return out;
}

// GoogleTest builds a new fixture object for each test, so board files written by one test are not
// shared with the next through dir_.
class CliBoardTest : public testing::Test {
  protected:
    CliRun run(const std::vector<std::string>& args) { return runProgram(cliProgram(), args, dir_); }
    // Writes a board drawn as text (inner rows, top line first) as a board file.
    std::string boardFile(const std::string& drawn, const std::string& name = "board.txt") {
        // The same name gives the same path again, so a test that needs two boards at once must
        // pass different names. The loops below reuse board.txt because each run ends before the
        // next board is written.
        std::string path = dir_.file(name);
        writeFileBytes(path, formatBoardFile(boardFromText(drawn)));
        return path;
    }
    nlohmann::json okJson(const std::vector<std::string>& args) {
        CliRun r = run(args);
        // These are EXPECT checks because ASSERT macros can only be used in functions that return
        // void. A failed run therefore still reaches the parse below, which throws on text that is
        // not JSON and fails the test that way.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one object on one line";
        return nlohmann::json::parse(r.out);
    }

    TempDir dir_;
};

// Tiles at (5,3) and (5,8) with a tile between them at (5,5): the line goes up through row 6.
const char* kUpAround =
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . 1 . 2 . . 1 . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .";

// (5,3) boxed in by stones: nothing reaches it.
const char* kBoxedIn =
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . # . . . . . . . . . . . . .\n"
    ". # 1 # . . . . 1 . . . . . . .\n"
    ". . # . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .";

// Row 4 is as free as row 6 here, so a line below the tiles would have two bends as well. The test
// pins which of the equal routes is reported, from either end.
TEST_F(CliBoardTest, ConnectPrintsTheRecordedLine) {
    std::string board = boardFile(kUpAround);
    CliRun r = run({"connect", "--board", board, "5", "3", "5", "8"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The path lists every cell passed, not only the corners: (5,3), then (6,3) to (6,8), then
    // (5,8), eight cells in all.
    Cells path = {{5, 3}};
    for (const auto& c : rowRun(6, 3, 8)) path.push_back(c);
    path.push_back({5, 8});
    // Compares raw text, so spacing and the final newline count too. The plain json type sorts its
    // keys, which puts "connected" before "path".
    EXPECT_EQ(r.out, nlohmann::json({{"connected", true}, {"path", cellsJson(path)}}).dump() + "\n");

    // The other way round the same line is recorded from the other end.
    Cells back(path.rbegin(), path.rend());
    EXPECT_EQ(okJson({"connect", "--board", board, "5", "8", "5", "3"})["path"], cellsJson(back));
}

TEST_F(CliBoardTest, ConnectCases) {
    struct Case {
        const char* name;
        const char* board;
        // Kept as strings because they are appended unchanged to the command line, in the order
        // row, column, row, column.
        std::vector<std::string> cells;
        bool connected;
        // Stays empty for an unconnected pair, where the command must still print "path" as an
        // empty array.
        Cells path;
    };
    // Touching cells give a path of just the two ends. Tiles 1 and 2 at (5,3) and (5,5) connect
    // through (5,4) although their ids differ, and the last case runs along the margin row 0, all
    // 18 columns of it.
    const Case cases[] = {
        {"side by side", kUpAround, {"5", "3", "6", "3"}, true, {{5, 3}, {6, 3}}},
        {"no line of two bends", kBoxedIn, {"5", "3", "5", "9"}, false, {}},
        {"ids are not compared", kUpAround, {"5", "3", "5", "5"}, true, rowRun(5, 3, 5)},
        {"the ends may be empty cells", kUpAround, {"0", "0", "0", "17"}, true, rowRun(0, 0, 17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"connect", "--board", boardFile(c.board)};
        args.insert(args.end(), c.cells.begin(), c.cells.end());
        nlohmann::json got = okJson(args);
        EXPECT_EQ(got["connected"], c.connected);
        EXPECT_EQ(got["path"], cellsJson(c.path));
    }
}

// The expected lists keep a quirk of the order: a pair whose second tile lies up and to the left
// appears twice, once from each end, while one that lies up and to the right appears once.
TEST_F(CliBoardTest, CountListsPairsInTheCountersOrder) {
    struct Case {
        const char* name;
        const char* board;
        // Counts entries of the list, so a pair listed from both ends adds two.
        int count;
        // Tiles on the board whether or not they can be paired: the boxed-in board has remain 2
        // with count 0.
        int remain;
        std::vector<Cells> pairs;
    };
    // The last line of a drawing is row 1. In a five-line drawing the second line is therefore row
    // 4 and the fourth is row 2, which puts the two 3s of the second case at (4,3) and (2,5).
    const Case cases[] = {
        {"two adjacent equal tiles", ". 4 4 . . . . . . . . . . . . .", 1, 2, {{{1, 2}, {1, 3}}}},
        {"second tile up and to the left: listed from both ends",
         ". . . . . . . . . . . . . . . .\n"
         ". . 3 . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . . . 3 . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .",
         2,
         2,
         {{{2, 5}, {4, 3}}, {{4, 3}, {2, 5}}}},
        {"second tile up and to the right: listed once",
         ". . . . . . . . . . . . . . . .\n"
         ". . . . 3 . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . 3 . . . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .",
         1,
         2,
         {{{2, 3}, {4, 5}}}},
        {"both, in row-major order of the first cell",
         ". . . . . . . . . . . . . . . .\n"
         ". . 3 . 7 . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .\n"
         ". . 7 . 3 . . . . . . . . . . .\n"
         ". . . . . . . . . . . . . . . .",
         3,
         4,
         {{{2, 3}, {4, 5}}, {{2, 5}, {4, 3}}, {{4, 3}, {2, 5}}}},
        {"stones are not tiles, different ids never pair", ". 1 2 . # # . % % . . . . . . .", 0, 2, {}},
        {"an unreachable pair is not listed", kBoxedIn, 0, 2, {}},
        {"empty board", ". . . . . . . . . . . . . . . .", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CliRun r = run({"count", "--board", boardFile(c.board)});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        nlohmann::json pairs = nlohmann::json::array();
        for (const Cells& p : c.pairs) pairs.push_back(cellsJson(p));
        // ordered_json keeps the keys as written here. The plain type would sort "pairs" before
        // "remain" and the text comparison would fail.
        nlohmann::ordered_json want = {{"count", c.count}, {"remain", c.remain}, {"pairs", pairs}};
        EXPECT_EQ(r.out, want.dump() + "\n");
    }
}

TEST_F(CliBoardTest, BadCallsFailWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;  // a part of what stderr must say
    };
    const std::string good = boardFile(kUpAround);
    std::vector<std::string> shortLine(12, "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1");
    shortLine[3] = "-1 -1 -1";
    std::string text;
    for (const auto& l : shortLine) text += l + "\n";
    const std::string bad = dir_.file("bad.txt");
    writeFileBytes(bad, text);
    const std::string ice = dir_.file("ice.txt");
    writeFileBytes(ice, formatBoardFile(boardFromText(". 97 . . . . . . . . . . . . . .")));
    // Rows run from 0 to 11 and columns from 0 to 17, so 12 and 18 are the first values outside.
    // The -1 must be read as a cell number and reported as outside the board, not taken for a
    // flag.
    const Case cases[] = {
        {{"connect", "5", "3", "5", "8"}, "missing --board"},
        {{"connect", "--board", good, "5", "3", "5"}, "missing arguments"},
        {{"connect", "--board", good, "5", "3", "5", "8", "1"}, "unexpected argument \"1\""},
        {{"connect", "--board", good, "5", "x", "5", "8"}, "C1: \"x\" is not a 32-bit integer"},
        {{"connect", "--board", good, "12", "3", "5", "8"}, "outside the board"},
        {{"connect", "--board", good, "5", "3", "5", "18"}, "outside the board"},
        {{"connect", "--board", good, "-1", "3", "5", "8"}, "outside the board"},
        {{"connect", "--board", bad, "5", "3", "5", "8"}, "line 4: expected 18 numbers, found 3"},
        {{"connect", "--board", dir_.file("none.txt"), "1", "1", "1", "2"}, "cannot open"},
        {{"count"}, "missing --board"},
        {{"count", "--board", good, "extra"}, "unexpected argument \"extra\""},
        {{"count", "--board", good, "--seed", "1"}, "unknown flag --seed"},
        {{"count", "--board", bad}, "line 4: expected 18 numbers, found 3"},
        {{"count", "--board", ice}, "line 2: 97 is ice"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, 1);
        // A failed call must leave stdout empty, so a script reading it gets no partial result.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(CliBoardTest, AMalformedFileIsNamedWithItsLine) {
    const std::string bad = dir_.file("typo.txt");
    const std::string empty = "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1\n";
    writeFileBytes(bad, empty + empty + "-1 x -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1\n" + empty);
    CliRun r = run({"count", "--board", bad});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "pairvale-cli count: " + bad + ": line 3: 'x' is not a number\n");
}

}  // namespace
