// Bad input everywhere a player or a file can reach the two programs: level files, values left in the
// store, flags, tiny windows, touches and the back key while screens load and panels are open. Each case
// has one clear outcome, and the player's progress in the store is never lost.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/sqlite_preference_store.h"
#include "play/snapshot_data.h"
#include "support/cli_run.h"
#include "support/program_paths.h"
#include "support/temp_dir.h"

namespace {

using Stored = std::variant<int, double, std::string>;

// Picks the executable and how it learns of the store. For Game the test itself puts "--prefs" and
// the path in front of the row's arguments; a Cli row has to place "@prefs" in its own list,
// because there the subcommand comes first.
enum class Program { Game, Cli };

// A case's file, made when the case runs: the largest are costly to build, and the table is made at
// the start of every test process, each of which runs one case.
struct FileText {
    // Left implicit so that a table row can hand over a finished string. The text is moved into
    // the closure and make() returns a copy of it, so a text given this way already exists when
    // the table is built; only the function form below puts the work off.
    FileText(std::string text) : make([t = std::move(text)] { return t; }) {}
    // A literal in a row needs this overload: going from const char* to std::string to FileText
    // would take two user-defined conversions, and C++ applies only one implicitly.
    FileText(const char* text) : FileText(std::string(text)) {}
    // Keeps the maker without running it. levelWith uses this form, so its thousands of tiles or
    // boards are built only in the process that runs that case.
    explicit FileText(std::function<std::string()> maker) : make(std::move(maker)) {}
    std::function<std::string()> make;
};

// An aggregate filled by position, so the order of the fields is the order of the values in each
// row of kCases. maySpend stands last with a default, which lets rows without taps leave it out.
struct BadInputCase {
    const char* name;
    Program program;
    // "@prefs" becomes the store's path, "@file" the path of `file`, "@script" that of `script`.
    std::vector<std::string> args;
    // Written to disk for every case, even one that does not name "@file"; an empty text gives a
    // file of zero bytes, which is what level_empty_file hands over.
    FileText file;                                       // a level file or anything else the case hands over
    std::string script;                                  // an --input file
    // Written after kProgress, so a key named here replaces the starting value. The checks on kept
    // progress then skip that key, because its old value was gone before the program ran.
    std::vector<std::pair<std::string, Stored>> stored;  // put in the store before the run
    int exitCode;
    // Searched for as a part of stderr, not compared whole. It must not be null: the test reads
    // its first character to learn whether there is anything to look for.
    const char* message;  // expected in stderr; empty for none in particular
    // Touches may spend coins in the shop, so coins are only held to their old value without them.
    bool maySpend = false;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as BadInputCase. Without it a failure would show the struct as raw bytes.
void PrintTo(const BadInputCase& c, std::ostream* os) {
    *os << c.name;
}

// What every case starts from: a player well into both kinds of play.
const std::vector<std::pair<std::string, Stored>> kProgress = {
    {"unlock_level", 5},
    {"level_classic", 3},
    {"player_coin", 50},
    {"number_star_level2", 3},
    {"best_score2", 700},
    {"str_tutorial_mission", 1},
    {"str_tutorial_classic", 1},
    {"log_level_data", std::string(R"([{"mode":0,"level":2,"status":1,"status_name":"Pass"}])")},
};

// A tap on a grid of points every frame, with the back key now and then: touches land on whatever is
// there, a screen still loading, a board being dealt, a panel sliding in, or outside a small window.
std::string tapsEverywhere(int frames) {
    std::string s;
    // Script lines are "frame x y" or "frame key Escape". Frame 2 gives "2 194 106"; at frame 14
    // both products wrap (1358 % 1280 and 742 % 720), giving "14 78 22". With 120 frames the key
    // comes four times, at 25, 50, 75 and 100.
    for (int f = 2; f <= frames; ++f) {
        if (f % 25 == 0) {
            s += std::to_string(f) + " key Escape\n";
            continue;
        }
        // 97 shares no factor with 1280, nor 53 with 720, so x repeats only after 1280 frames and
        // y after 720, and the taps spread out instead of circling a few points. The range stays
        // the same whatever --size a case passes.
        const int x = (f * 97) % 1280, y = (f * 53) % 720;
        s += std::to_string(f) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    return s;
}

// Builds one plain level and lets `change` spoil a single part of it, so that a row states only
// its difference. Nothing is built until make() is called; `change` is moved into the closure
// because it must outlive this call.
FileText levelWith(std::function<void(nlohmann::json&)> change) {
    return FileText([change = std::move(change)] {
        nlohmann::json rows = nlohmann::json::array();
        for (int r = 0; r < 12; ++r) {
            nlohmann::json row = nlohmann::json::array();
            // The grid is 12 rows of 18 values. Counting from 0, rows 3 to 6 and columns 3 to 10
            // hold 1, which makes 4 x 8 = 32 filled cells, an even number that can be paired off.
            for (int c = 0; c < 18; ++c) row.push_back(r >= 3 && r <= 6 && c >= 3 && c <= 10 ? 1 : 0);
            rows.push_back({{"shape_row", row}});
        }
        nlohmann::json level = {{"time_dead", 90},
                                {"time_star_1", 60},
                                {"time_star_2", 45},
                                {"time_star_3", 30},
                                {"list_map", {{{"shape", rows}}}}};
        // Runs on the finished tree, so a change may overwrite a value, append to a list or add a
        // key that the plain level lacks, such as "reward" or "auto_gen".
        change(level);
        return level.dump();
    });
}

// A snapshot of the right shape whose every cell holds an id no board knows, under ice of no known kind.
std::string snapshotOfUnknownIds() {
    // ordered_json keeps keys in the order they are added, so the rows run "1", "2" up to "11";
    // plain json would sort them as text, with "10" and "11" ahead of "2".
    nlohmann::ordered_json board, ice;
    // Keys run from 1 to 11 and from 1 to 17, so 187 cells are filled. These are the highest
    // indexes of a 12 by 18 grid counted from 0, the size the test later gives to
    // SnapshotData::parse.
    for (int r = 1; r <= 11; ++r)
        for (int c = 1; c <= 17; ++c) {
            board[std::to_string(r)][std::to_string(c)] = 5000;
            ice[std::to_string(r)][std::to_string(c)] = -7;
        }
    nlohmann::ordered_json s = {{"map_data", {board}},
                                {"map_frozen_data", {ice}},
                                {"auto_gen", nlohmann::json::array()},
                                {"current_time", 40}};
    return s.dump();
}

// Arguments shared by the rows that only vary the level file. The vectors here must be defined
// above kCases: they are filled at run time in order of definition, and the table copies them.
const std::vector<std::string> kBadLevelRun = {"--headless", "--scene",      "GamePlay", "--mode",
                                               "0",          "--level",      "1",        "--frames",
                                               "60",         "--level-file", "@file"};
// Mode 1 at level 3, the value kProgress stores as level_classic. No level file is passed, so what
// differs between the rows using it is only what they leave in the store.
const std::vector<std::string> kClassicRun = {"--headless", "--scene", "GamePlay", "--mode", "1",
                                              "--level",    "3",       "--frames", "90"};
// Rows expecting this text also expect exit code 0: a refused level is a notice inside a running
// game, not a failed start.
const char* const kCannotLoad = "This level cannot be loaded.";

// Exit codes tell two kinds of refusal apart. A level whose contents are refused ends with 0 and
// the notice, while a flag that cannot be used, an unreadable path or a file over the byte limit
// ends with 1.
const BadInputCase kCases[] = {
    // Level files: each is refused before it reaches the board, and the player hears why.
    {"level_not_json", Program::Game, kBadLevelRun, "not json", "", {}, 0, kCannotLoad},
    {"level_empty_file", Program::Game, kBadLevelRun, "", "", {}, 0, kCannotLoad},
    {"level_time_in_words",
     Program::Game,
     kBadLevelRun,
     levelWith([](nlohmann::json& l) { l["time_dead"] = "soon"; }),
     "",
     {},
     0,
     kCannotLoad},
    {"level_thirteen_rows",
     Program::Game,
     kBadLevelRun,
     levelWith([](nlohmann::json& l) {
         // The plain level already has 12 rows, so this appends the thirteenth and leaves the
         // others as they were.
         l["list_map"][0]["shape"].push_back({{"shape_row", {1}}});
     }),
     "",
     {},
     0,
     kCannotLoad},
    {"level_nineteen_columns",
     Program::Game,
     kBadLevelRun,
     levelWith([](nlohmann::json& l) { l["list_map"][0]["shape"][4]["shape_row"].push_back(1); }),
     "",
     {},
     0,
     kCannotLoad},
    {"level_without_a_board",
     Program::Game,
     kBadLevelRun,
     levelWith([](nlohmann::json& l) { l["list_map"] = nlohmann::json::array(); }),
     "",
     {},
     0,
     kCannotLoad},
    {"level_cells_off_the_board",
     Program::Game,
     kBadLevelRun,
     levelWith([](nlohmann::json& l) {
         // Row 50, column -3 and both 99s lie outside a grid of 12 by 18, and the id is the
         // largest int. The row shows that the file as a whole is refused, not which of the
         // entries caused it.
         l["list_map"][0]["kobble_fixed"] = {{{"row", 50}, {"col", -3}, {"id", INT_MAX}}};
         l["list_map"][0]["stones_fixed"] = {{{"row", 99}, {"col", 99}}};
     }),
     "",
     {},
     0,
     kCannotLoad},
    {"level_reward_not_an_object",
     Program::Game,
     kBadLevelRun,
     levelWith([](nlohmann::json& l) { l["reward"] = {5}; }),
     "",
     {},
     0,
     kCannotLoad},
    {"level_nested_a_hundred_thousand_deep",
     Program::Game,
     kBadLevelRun,
     std::string(100000, '[') + std::string(100000, ']'),
     "",
     {},
     0,
     kCannotLoad},
    // Huge files: refused by the reader's limits before they cost memory or time.
    {"level_a_thousand_boards",
     Program::Game,
     kBadLevelRun,
     levelWith([](nlohmann::json& l) {
         // A thousand copies of one board come to about 636,000 bytes, below the 1048576 allowed.
         // The file is therefore read, and it is its contents that are refused, with exit code 0.
         nlohmann::json boards = nlohmann::json::array();
         for (int i = 0; i < 1000; ++i) boards.push_back(l["list_map"][0]);
         l["list_map"] = boards;
     }),
     "",
     {},
     0,
     kCannotLoad},
    {"level_twenty_thousand_fixed_tiles_on_one_cell",
     Program::Game,
     kBadLevelRun,
     levelWith([](nlohmann::json& l) {
         // One entry is written as 24 characters plus a comma, so 20000 of them take about 500,000
         // bytes. That passes the byte limit and leaves the refusal to the count or the shared
         // cell, hence exit code 0.
         nlohmann::json tiles = nlohmann::json::array();
         for (int i = 0; i < 20000; ++i) tiles.push_back({{"row", 4}, {"col", 4}, {"id", 3}});
         l["list_map"][0]["kobble_fixed"] = tiles;
     }),
     "",
     {},
     0,
     kCannotLoad},
    {"level_a_hundred_thousand_fixed_tiles_on_one_cell",
     Program::Game,
     kBadLevelRun,
     levelWith([](nlohmann::json& l) {
         // The same entries five times over: 100000 x 25 is about 2,500,000 bytes, past 1048576.
         // Here the size check ends the run with 1 before the level is looked at, so the expected
         // message differs from the case above.
         nlohmann::json tiles = nlohmann::json::array();
         for (int i = 0; i < 100000; ++i) tiles.push_back({{"row", 4}, {"col", 4}, {"id", 3}});
         l["list_map"][0]["kobble_fixed"] = tiles;
     }),
     "",
     {},
     1,
     "is larger than 1048576 bytes"},
    {"level_five_thousand_generators",
     Program::Game,
     kBadLevelRun,
     levelWith([](nlohmann::json& l) {
         // "auto_gen" sits beside "list_map" at the top of the level, not inside a board. At 42
         // bytes an entry the list is about 210,000 bytes, again well under the byte limit.
         nlohmann::json gens = nlohmann::json::array();
         for (int i = 0; i < 5000; ++i) gens.push_back({{"type", 1}, {"time_gen_wait", 1}, {"time_gen", 1}});
         l["auto_gen"] = gens;
     }),
     "",
     {},
     0,
     kCannotLoad},
    {"level_file_endless",
     Program::Game,
     {"--headless", "--scene", "GamePlay", "--level-file", "/dev/zero"},
     "",
     "",
     {},
     1,
     "/dev/zero is larger than 1048576 bytes"},
    {"input_file_endless",
     Program::Game,
     {"--headless", "--frames", "5", "--input", "/dev/zero"},
     "",
     "",
     {},
     1,
     "/dev/zero is larger than"},
    // Odd but readable: played, and lost at once when no time is left.
    {"level_negative_time",
     Program::Game,
     kBadLevelRun,
     levelWith([](nlohmann::json& l) { l["time_dead"] = -5; }),
     "",
     {},
     0,
     ""},
    {"level_file_missing",
     Program::Game,
     {"--headless", "--scene", "GamePlay", "--level-file", "/nonexistent/level.json"},
     "",
     "",
     {},
     1,
     "cannot read --level-file"},

    // Values left in the store by an older game, a crash or a curious player.
    {"stored_snapshot_garbage",
     Program::Game,
     kClassicRun,
     "",
     "",
     {{"map_data", std::string("garbage{")}},
     0,
     ""},
    {"stored_snapshot_wrong_shape",
     Program::Game,
     kClassicRun,
     "",
     "",
     {{"map_data", std::string(R"({"map_data":[{"1":{"1":"x"}}],"map_frozen_data":7})")}},
     0,
     ""},
    {"stored_snapshot_unknown_ids",
     Program::Game,
     kClassicRun,
     "",
     "",
     {{"map_data", snapshotOfUnknownIds()}},
     0,
     ""},
    {"stored_snapshot_as_a_number", Program::Game, kClassicRun, "", "", {{"map_data", 7}}, 0, ""},
    {"stored_snapshot_nested_a_hundred_thousand_deep",
     Program::Game,
     kClassicRun,
     "",
     "",
     {{"map_data", "{\"map_data\":" + std::string(100000, '[') + std::string(100000, ']') + "}"}},
     0,
     ""},
    {"stored_numbers_out_of_range",
     Program::Game,
     {"--headless", "--frames", "60"},
     "",
     "",
     {{"level_classic", -5},
      {"unlock_level", INT_MIN},
      {"pack_use", 77},
      {"player_coin", -100},
      {"life_classic", -3},
      {"num_item_type_0", -7},
      {"time_energy", 1e30},
      {"numberContinueGame", INT_MAX}},
     0,
     ""},
    {"stored_wrong_types",
     Program::Game,
     kClassicRun,
     "",
     "",
     {{"unlock_level", std::string("abc")},
      {"player_coin", 3.5},
      {"current_score_classic", std::string("x")}},
     0,
     ""},
    {"stored_play_log_not_an_array",
     Program::Cli,
     {"play", "--mode", "0", "--from", "1", "--to", "1", "--seed", "1", "--prefs", "@prefs"},
     "",
     "",
     {{"log_level_data", std::string(R"({"x":1})")}},
     0,
     ""},
    {"stored_play_log_nested_a_hundred_thousand_deep",
     Program::Cli,
     {"play", "--mode", "0", "--from", "1", "--to", "1", "--seed", "1", "--prefs", "@prefs"},
     "",
     "",
     {{"log_level_data", std::string(100000, '[') + std::string(100000, ']')}},
     0,
     ""},

    // Flags and window sizes.
    {"size_one_by_one",
     Program::Game,
     {"--headless", "--size", "1x1", "--frames", "5"},
     "",
     "",
     {},
     1,
     "--size wants"},
    {"scale_not_a_number",
     Program::Game,
     {"--headless", "--scale", "2,5", "--frames", "5"},
     "",
     "",
     {},
     1,
     "--scale wants"},
    {"scale_out_of_range",
     Program::Game,
     {"--headless", "--scale", "40", "--frames", "5"},
     "",
     "",
     {},
     1,
     "--scale wants"},
    {"safe_area_three_edges",
     Program::Game,
     {"--headless", "--safe-area", "10,0,10", "--frames", "5"},
     "",
     "",
     {},
     1,
     "--safe-area wants"},
    {"safe_area_negative",
     Program::Game,
     {"--headless", "--safe-area", "0,-4,0,0", "--frames", "5"},
     "",
     "",
     {},
     1,
     "--safe-area wants"},
    // Insets larger than the window leave the whole window to play in.
    {"safe_area_wider_than_the_window_playing_with_taps",
     Program::Game,
     {"--headless", "--size", "320x200", "--safe-area", "200,0,200,0", "--scale", "2.625", "--scene",
      "GamePlay", "--mode", "1", "--level", "3", "--frames", "120", "--input", "@script"},
     "",
     tapsEverywhere(120),
     {},
     0,
     "",
     true},
    {"size_sixteen_square_playing_with_taps",
     Program::Game,
     {"--headless", "--size", "16x16", "--scene", "GamePlay", "--mode", "1", "--level", "3", "--frames",
      "120", "--input", "@script"},
     "",
     tapsEverywhere(120),
     {},
     0,
     "",
     true},
    {"size_fifty_by_thirty_menu_with_taps",
     Program::Game,
     {"--headless", "--size", "50x30", "--frames", "120", "--input", "@script"},
     "",
     tapsEverywhere(120),
     {},
     0,
     "",
     true},
    {"scene_unknown",
     Program::Game,
     {"--headless", "--scene", "Nowhere"},
     "",
     "",
     {},
     1,
     "no scene \"Nowhere\""},
    {"mission_level_past_the_list",
     Program::Game,
     {"--headless", "--scene", "GamePlay", "--mode", "0", "--level", "99999", "--frames", "30"},
     "",
     "",
     {},
     0,
     ""},
    {"cli_play_past_the_last_level",
     Program::Cli,
     {"play", "--mode", "1", "--from", "150", "--to", "151", "--seed", "1", "--prefs", "@prefs"},
     "",
     "",
     {},
     1,
     "level 151"},
    {"cli_play_to_the_largest_level",
     Program::Cli,
     {"play", "--mode", "1", "--from", "150", "--to", "2147483647", "--seed", "1", "--prefs", "@prefs"},
     "",
     "",
     {},
     1,
     "50 levels in a row cannot be read; stopping after level 200"},

    // Touches and the back key while screens load and panels open and close.
    {"taps_on_the_menu_while_it_loads",
     Program::Game,
     {"--headless", "--frames", "240", "--input", "@script"},
     "",
     tapsEverywhere(240),
     {},
     0,
     "",
     true},
    {"taps_on_the_board_while_dealt_and_paused",
     Program::Game,
     {"--headless", "--scene", "GamePlay", "--mode", "1", "--level", "3", "--frames", "300", "--input",
      "@script"},
     "",
     tapsEverywhere(300),
     {},
     0,
     "",
     true},
    {"taps_on_the_notice_of_a_bad_level",
     Program::Game,
     {"--headless", "--scene", "GamePlay", "--mode", "0", "--level", "1", "--frames", "120", "--level-file",
      "@file", "--input", "@script"},
     "not json",
     tapsEverywhere(120),
     {},
     0,
     kCannotLoad,
     true},
};

// GoogleTest makes a new fixture for each case, so each has its own folder and store and nothing a
// run leaves behind reaches the next one.
class BadInput : public ::testing::TestWithParam<BadInputCase> {
  protected:
    std::string prefs() const { return dir.file("prefs.db"); }

    // The type held by the variant chooses the setter, which is how a row stores a value of the
    // wrong type: 3.5 under player_coin goes through setFloat. The store object is gone when this
    // returns, so it is no longer open when the program starts.
    void store(const std::vector<std::pair<std::string, Stored>>& values) {
        SqlitePreferenceStore s(prefs());
        for (const auto& [key, value] : values) {
            if (const int* i = std::get_if<int>(&value))
                s.setInt(key, *i);
            else if (const double* d = std::get_if<double>(&value))
                s.setFloat(key, *d);
            else
                s.setString(key, std::get<std::string>(value));
        }
        // The program is a separate process and sees only what has reached the file.
        s.flush();
    }

    // Tells whether the row itself replaced this key of kProgress, in which case the old value
    // cannot be asked for afterwards.
    bool overridden(const std::string& key) const {
        for (const auto& [k, v] : GetParam().stored)
            if (k == key) return true;
        return false;
    }

    TempDir dir;
};

TEST_P(BadInput, HasItsOutcomeAndLosesNothing) {
    const BadInputCase& c = GetParam();
    // The order matters: progress first, then the row's values over it. In
    // stored_numbers_out_of_range, player_coin is first 50 and then -100, and the program finds
    // -100.
    store(kProgress);
    store(c.stored);
    // Deferred texts are built here, once, in the process running the case.
    writeFileBytes(dir.file("input.json"), c.file.make());
    writeFileBytes(dir.file("script.txt"), c.script);

    std::vector<std::string> args;
    if (c.program == Program::Game) args = {"--prefs", prefs()};
    // A placeholder counts only when it is the whole argument; anything else, "/dev/zero"
    // included, is passed on unchanged.
    for (const std::string& a : c.args)
        args.push_back(a == "@prefs"    ? prefs()
                       : a == "@file"   ? dir.file("input.json")
                       : a == "@script" ? dir.file("script.txt")
                                        : a);
    const bool game = c.program == Program::Game;
    // No display and no sound device: the game must not need them headless.
    CliRun r = runProgram(game ? gameProgram() : cliProgram(), args, dir,
                          game ? "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " : "");
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (*c.message) {
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }

    // Opened means that the file was there and usable; a new path reports Created instead, as the
    // second-copy test below shows. A program that had deleted the store would be caught here,
    // before values are compared.
    SqlitePreferenceStore after(prefs());
    ASSERT_EQ(after.openOutcome(), StoreOpenOutcome::Opened) << after.openNote();
    // Lower bounds rather than exact values, since a run may win a level or raise a score. A lost
    // key reads as the default 0 and falls below each of them.
    const struct {
        const char* key;
        int atLeast;
    } kept[] = {{"unlock_level", 5}, {"level_classic", 3}, {"number_star_level2", 3}, {"best_score2", 700}};
    for (const auto& k : kept) {
        if (overridden(k.key)) continue;
        EXPECT_GE(after.getInt(k.key, 0), k.atLeast) << k.key;
    }
    // Coins need both conditions: taps may have bought something, and a row may have set its own
    // amount.
    if (!c.maySpend && !overridden("player_coin")) {
        EXPECT_GE(after.getInt("player_coin"), 50);
    }

    // What the screen left as the saved game is nothing, or a snapshot the next start can take up.
    const std::string snapshot = after.getString("map_data", "");
    std::string error;
    // There is no exemption for rows that stored "map_data" themselves. "garbage{" must be cleared
    // or replaced by the end of the run, because it would not parse here.
    if (!snapshot.empty()) {
        EXPECT_TRUE(SnapshotData::parse(snapshot, 12, 18, error)) << error;
    }

    // The play history stays an array that begins as it did; a history that was not one is kept aside.
    const std::string log = after.getString("log_level_data", "");
    // With exceptions switched off, text that is not JSON, an empty string included, gives a
    // discarded value. That is not an array, so the next line reports it along with the text.
    nlohmann::json history = nlohmann::json::parse(log, nullptr, false);
    ASSERT_TRUE(history.is_array()) << log;
    if (overridden("log_level_data")) {
        // Relies on the play log being the first pair in the row's `stored`. A new row that
        // replaces "log_level_data" must list it first, or this compares with another value, or
        // throws when that value is not a string.
        EXPECT_EQ(after.getString("log_level_data_bad"), std::get<std::string>(c.stored[0].second));
        // The row wiped the starting record before the run, so the single entry is the one level
        // the command played, from 1 to 1.
        EXPECT_EQ(history.size(), 1u) << log;
    } else {
        // Must stop the test when the array is empty, since the next line reads element 0.
        ASSERT_FALSE(history.empty());
        // Level 2 is the record put there by kProgress. New records may follow it but must not
        // push it out or come before it.
        EXPECT_EQ(history[0]["level"], 2) << log;
    }
}

// The row's name becomes the end of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

const char* const kHeadlessEnv = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy ";

// Points both programs at a folder where the store file should be. All four runs share that
// folder, so a trace left by one would also show up in the checks of those after it.
TEST(BadInputPrefs, AFolderAsTheStoreIsRefusedAndLeftAsItIs) {
    TempDir dir;
    const std::string folder = dir.file("saves");
    std::filesystem::create_directories(folder);
    writeFileBytes(folder + "/mine.txt", "the player's own file");
    const struct {
        const char* program;
        std::vector<std::string> args;
        const char* env;
    } runs[] = {
        {gameProgram(), {"--headless", "--frames", "5", "--prefs", folder}, kHeadlessEnv},
        {cliProgram(),
         {"play", "--mode", "0", "--from", "1", "--to", "1", "--seed", "1", "--prefs", folder},
         ""},
        {cliProgram(), {"prefs", "--prefs", folder, "set", "player_coin", "int", "5"}, ""},
        {cliProgram(), {"fill", "--mode", "0", "--level", "1", "--seed", "1", "--prefs", folder}, ""},
    };
    for (const auto& run : runs) {
        // The first argument ("--headless", "play", "prefs" or "fill") tells in a failure message
        // which run it came from.
        SCOPED_TRACE(run.args[0]);
        CliRun r = runProgram(run.program, run.args, dir, run.env);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find(folder + " is a folder"), std::string::npos) << r.err;
        EXPECT_EQ(readFileBytes(folder + "/mine.txt"), "the player's own file");
        // rfind with position 0 tests for a leading "saves", so a renamed folder or a file such as
        // "saves.bak" beside it would be counted too. The folder itself is the one entry allowed.
        int entries = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("saves", 0) == 0) ++entries;
        EXPECT_EQ(entries, 1) << "nothing is moved aside or made beside the folder";
    }
}

TEST(BadInputPrefs, ASecondCopyOnTheSameStoreSaysSoAndWritesNothing) {
    TempDir dir;
    const std::string prefs = dir.file("prefs.db");
    SqlitePreferenceStore::Options options;
    // Claims the store for this object, which plays the running game. It has to stay open through
    // all the runs below, as that claim is what the writers are refused for.
    options.owner = true;
    SqlitePreferenceStore first(prefs, options);  // the game already running
    ASSERT_EQ(first.openOutcome(), StoreOpenOutcome::Created) << first.openNote();
    first.setInt("player_coin", 77);
    // Puts 77 in the file, so that the later "get" from another process can read it.
    first.flush();

    const struct {
        const char* program;
        std::vector<std::string> args;
        const char* env;
    } writers[] = {
        {gameProgram(), {"--headless", "--frames", "30", "--prefs", prefs}, kHeadlessEnv},
        {cliProgram(),
         {"play", "--mode", "0", "--from", "1", "--to", "1", "--seed", "1", "--prefs", prefs},
         ""},
        {cliProgram(), {"prefs", "--prefs", prefs, "set", "player_coin", "int", "5"}, ""},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.args[0]);
        CliRun r = runProgram(w.program, w.args, dir, w.env);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("in use by another copy of the game"), std::string::npos) << r.err;
    }
    // A look needs no ownership.
    CliRun get = runProgram(cliProgram(), {"prefs", "--prefs", prefs, "get", "player_coin"}, dir);
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_NE(get.out.find("77"), std::string::npos) << get.out;

    // After three refused writers the owner must still be able to save: a failed attempt may not
    // take over its claim or block its next flush.
    first.setInt("unlock_level", 4);
    first.flush();
    EXPECT_TRUE(first.lastFlushOk()) << first.lastError();
    SqlitePreferenceStore after(prefs);
    // Still 77 and not the 5 that the refused "prefs set" asked for.
    EXPECT_EQ(after.getInt("player_coin"), 77);
    EXPECT_EQ(after.getInt("unlock_level"), 4);
}

// The script is one line of ten million characters behind a frame number. The error must name the
// line without repeating it, which the 2000-byte bound on stderr checks.
TEST(BadInputScript, ALongBadLineIsNamedByItsStartOnly) {
    TempDir dir;
    writeFileBytes(dir.file("script.txt"), "2 " + std::string(10'000'000, 'x') + "\n");
    CliRun r = runProgram(gameProgram(), {"--headless", "--frames", "5", "--input", dir.file("script.txt")},
                          dir, kHeadlessEnv);
    EXPECT_EQ(r.exitCode, 1);
    // The failure text is cut to 400 characters, and the check below prints only a size, so that a
    // failing run does not pour the whole line into the test log.
    EXPECT_NE(r.err.find("line 1"), std::string::npos) << r.err.substr(0, 400);
    EXPECT_LT(r.err.size(), 2000u) << "stderr holds " << r.err.size() << " bytes";
}

}  // namespace
