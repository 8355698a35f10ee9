// Tests of `pairvale-cli prefs` through the built binary: output objects, exit codes, messages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/program_paths.h"
#include "support/temp_dir.h"

namespace {

// Drives the prefs command of the built program, one process per call, and checks the printed
// object, the exit code and the message on stderr. prefs() puts the command name and the store's
// path before a sub-command, while run() passes arguments untouched for calls that are malformed
// or use another path. Within a test the calls share one store file in the fixture's temp folder,
// so a value read by a later process must have reached the disk. Each test starts with its own
// folder and no store.
class CliPrefsTest : public testing::Test {
  protected:
    CliRun run(const std::vector<std::string>& args) { return runProgram(cliProgram(), args, dir_); }
    CliRun prefs(std::vector<std::string> args) {
        // The sub-command stays behind the flag: {"get", "k"} becomes prefs --prefs <folder>/p.db
        // get k.
        args.insert(args.begin(), {"prefs", "--prefs", store()});
        return run(args);
    }
    std::string store() const { return dir_.file("p.db"); }

    TempDir dir_;
};

TEST_F(CliPrefsTest, SetThenGetPrintsTheStoredObject) {
    // One exact text serves both calls, which pins key order, compact form and the closing
    // newline, and makes set answer just as get does.
    const std::string expected = "{\"key\":\"player_coin\",\"type\":\"int\",\"value\":42}\n";
    CliRun set = prefs({"set", "player_coin", "int", "42"});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(set.out, expected);
    EXPECT_EQ(set.err, "");
    CliRun get = prefs({"get", "player_coin"});
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, expected);
}

TEST_F(CliPrefsTest, EachTypeRoundTrips) {
    struct Case {
        const char* type;
        const char* text;
        nlohmann::json value;
    };
    const Case cases[] = {
        {"int", "-7", -7},
        {"int", "2147483647", 2147483647},
        {"float", "0.1", 0.1},
        {"float", "1798000123", 1798000123.0},
        {"string", "hello world", "hello world"},
        {"string", "x'); DROP TABLE prefs;--", "x'); DROP TABLE prefs;--"},
        {"string", "", ""},
        {"string", "--looks-like-a-flag", "--looks-like-a-flag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        // Every case writes the same key, so a set must replace the type as well as the value left
        // by the case before.
        std::vector<std::string> args = {"set", "k", c.type};
        // A lone "--" ends the flags, so text that starts with two dashes is taken as the value.
        // "-7" has a single dash and goes through without it.
        if (std::string(c.text).rfind("--", 0) == 0) args.push_back("--");
        args.push_back(c.text);
        CliRun set = prefs(args);
        ASSERT_EQ(set.exitCode, 0) << set.err;
        CliRun get = prefs({"get", "k"});
        ASSERT_EQ(get.exitCode, 0) << get.err;
        nlohmann::json got = nlohmann::json::parse(get.out);
        EXPECT_EQ(got["key"], "k");
        EXPECT_EQ(got["type"], c.type);
        // The comparison is in double precision: 0.1 narrowed to a 32-bit float and widened again
        // would be 0.10000000149011612 and fail.
        EXPECT_EQ(got["value"], c.value);
        // The JSON library finds an integer and a float of the same amount equal, so only the
        // printed text tells the two apart.
        EXPECT_EQ(got["value"].dump(), c.value.dump());  // 1798000123.0 stays a float, not an int
        EXPECT_EQ(nlohmann::json::parse(set.out), got);
    }
}

TEST_F(CliPrefsTest, AbsentKeyGivesNulls) {
    // An absent key is an answer, not an error: exit code 0, and nulls that cannot be mistaken for
    // a stored empty string.
    CliRun get = prefs({"get", "nothing_here"});
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, "{\"key\":\"nothing_here\",\"type\":null,\"value\":null}\n");
}

TEST_F(CliPrefsTest, DumpListsEveryKeySorted) {
    EXPECT_EQ(prefs({"dump"}).out, "{\"entries\":[]}\n");
    // The keys are set in an order that is not alphabetical, so a dump in order of insertion would
    // fail below.
    ASSERT_EQ(prefs({"set", "sound", "int", "1"}).exitCode, 0);
    ASSERT_EQ(prefs({"set", "map_data", "string", "[]"}).exitCode, 0);
    ASSERT_EQ(prefs({"set", "time_energy", "float", "1.5"}).exitCode, 0);
    CliRun dump = prefs({"dump"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(dump.out,
              "{\"entries\":[{\"key\":\"map_data\",\"type\":\"string\",\"value\":\"[]\"},"
              "{\"key\":\"sound\",\"type\":\"int\",\"value\":1},"
              "{\"key\":\"time_energy\",\"type\":\"float\",\"value\":1.5}]}\n");
}

TEST_F(CliPrefsTest, BadCallsFailWithAMessageAndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* message;  // a part of what stderr must say
    };
    const std::string p = store();
    // The two out of range integers lie one step beyond the 32-bit limits, 2147483647 and
    // -2147483648. "4x" and "1.5" begin with a valid integer, so the whole text has to be
    // consumed, not just its start.
    const Case cases[] = {
        {{}, "usage"},
        {{"frobnicate"}, "unknown command"},
        {{"prefs", "get", "k"}, "missing --prefs"},
        {{"prefs", "--prefs"}, "needs a value"},
        {{"prefs", "--prefs", p}, "missing sub-command"},
        {{"prefs", "--prefs", p, "erase", "k"}, "unknown sub-command"},
        {{"prefs", "--prefs", p, "--bogus", "x", "dump"}, "unknown flag --bogus"},
        {{"prefs", "--prefs", p, "get"}, "missing arguments"},
        {{"prefs", "--prefs", p, "get", "a", "b"}, "unexpected argument"},
        {{"prefs", "--prefs", p, "set", "k", "int"}, "missing arguments"},
        {{"prefs", "--prefs", p, "set", "k", "bool", "1"}, "unknown type \"bool\""},
        {{"prefs", "--prefs", p, "set", "k", "int", "4x"}, "not a 32-bit integer"},
        {{"prefs", "--prefs", p, "set", "k", "int", "2147483648"}, "out of range"},
        {{"prefs", "--prefs", p, "set", "k", "int", "-2147483649"}, "out of range"},
        {{"prefs", "--prefs", p, "set", "k", "int", ""}, "not a 32-bit integer"},
        {{"prefs", "--prefs", p, "set", "k", "int", "1.5"}, "not a 32-bit integer"},
        {{"prefs", "--prefs", p, "set", "k", "float", "abc"}, "not a number"},
        {{"prefs", "--prefs", p, "set", "k", "float", "nan"}, "not a finite number"},
        {{"prefs", "--prefs", p, "set", "k", "float", "1e999"}, "out of range"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        // run() is used because several cases leave out or break the --prefs part that prefs()
        // would add.
        CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // No case here may create the store. Once one does, the cases after it fail too, so the
        // first failure is the one to look at.
        EXPECT_FALSE(std::filesystem::exists(p)) << "a bad call created the store";
    }
}

TEST_F(CliPrefsTest, ADamagedStoreIsMovedAsideAndSaidSo) {
    writeFileBytes(store(), "not a database at all");
    // The read still succeeds and answers as an empty store would; only stderr tells of the
    // damage.
    CliRun get = prefs({"get", "player_coin"});
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, "{\"key\":\"player_coin\",\"type\":null,\"value\":null}\n");
    EXPECT_NE(get.err.find("moved aside"), std::string::npos) << get.err;
    int asideFiles = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
        std::string name = e.path().filename().string();
        // The rest of the name is left open, but the bytes must be unchanged: the damaged file is
        // kept, not rewritten.
        if (name.rfind("p.db.corrupt-", 0) == 0 &&
            readFileBytes(e.path().string()) == "not a database at all") {
            ++asideFiles;
        }
    }
    EXPECT_EQ(asideFiles, 1);
}

TEST_F(CliPrefsTest, ASetThatCannotBeSavedFails) {
    // A regular file in the middle of the path stops the store from being created whatever the
    // user's rights, so the test also holds when run as root.
    writeFileBytes(dir_.file("blocker"), "a file where a folder should be");
    CliRun r = run({"prefs", "--prefs", dir_.file("blocker/p.db"), "set", "player_coin", "int", "1"});
    EXPECT_EQ(r.exitCode, 1);
    // Printing the object here would tell the caller that the value had been stored.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("not saved"), std::string::npos) << r.err;
}

}  // namespace
