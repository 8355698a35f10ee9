// Tests of the level checker: filling's kinds tables, the roles of a path, and each limit a file must keep.
#include "levels/level_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The checks run in tables, from the arithmetic of filling up to whole levels. planFill and
// fillKinds are compared with numbers worked out by hand, and levelRolesOfPath with the mode and
// level pairs a path should give. The limit tests then build a level as JSON with levelWith,
// change a detail through board or a top-level key, and send the text through LevelData::parse to
// checkLevelLimits, where a part of the message is matched. The kinds tables matter to those later
// tests too, because their tile counts are chosen against the number of kinds of the level they
// name.
TEST(FillPlanTest, SplitsRandomTilesAsBoardFillingDoes) {
    struct Case {
        int mode, level, tiles;
        bool tutorialDone;
        int kinds, six, four, two, temp2;
        std::vector<int> extra;  // ids the top-up adds at the end of the pool
    };
    // In these rows six + four + two equals kinds, even when two goes negative, and temp2 is tiles
    // minus the copies dealt by the positive groups. With 30 tiles and 6 kinds, four = 9 and two =
    // -3, so 36 ids are dealt and temp2 = 30 - 36 = -6. With 84 tiles and 20 kinds, 2*6 + 16*4 +
    // 2*2 = 80, which leaves 4 to top up.
    const Case cases[] = {
        {0, 1, 24, true, 6, 0, 6, 0, 0, {}},
        {0, 5, 20, true, 8, 0, 2, 6, 0, {}},
        {0, 1, 25, true, 6, 0, 6, 0, 1, {6}},
        {0, 1, 30, true, 6, 0, 9, -3, -6, {}},
        {0, 45, 84, true, 20, 2, 16, 2, 4, {20, 20, 20, 20}},
        {1, 5, 100, true, 24, 2, 20, 2, 4, {24, 24, 24, 24}},
        {1, 5, 96, true, 24, 0, 24, 0, 0, {}},
        {1, 5, 60, false, 20, 0, 10, 10, 0, {}},
        {2, 7, 80, true, 20, 0, 20, 0, 0, {}},
        {0, 211, 64, true, 32, 0, 0, 32, 0, {}},
        // Before the guidance a board this large would deal ids past the pictures with four copies:
        // board filling then takes six-copy kinds as after the guidance, and so does the plan.
        {1, 5, 140, false, 20, 12, 14, -6, 12, std::vector<int>(12, 26)},
        {1, 5, 130, false, 20, 0, 45, -25, -50, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level) + " tiles " +
                     std::to_string(c.tiles));
        FillPlan p = planFill(c.mode, c.level, c.tiles, c.tutorialDone);
        EXPECT_EQ(p.total_kobble_type, c.kinds);
        EXPECT_EQ(p.number_kobble_6, c.six);
        EXPECT_EQ(p.number_kobble_4, c.four);
        EXPECT_EQ(p.number_kobble_2, c.two);
        EXPECT_EQ(p.temp2, c.temp2);
        // The pool covers every random cell; left-over entries stay in it when it is too long.
        ASSERT_EQ(static_cast<int>(p.pool.size()), c.tiles - std::min(0, c.temp2));
        // The top-up ids stand at the end, so the tail is compared from here: 84 - 4 = 80 in the
        // 84-tile row. The size assertion above has to stop the test first, or a short pool would
        // put base before its beginning.
        int base = static_cast<int>(p.pool.size()) - static_cast<int>(c.extra.size());
        EXPECT_EQ(std::vector<int>(p.pool.begin() + base, p.pool.end()), c.extra);
    }
}

// Neighbouring levels pin the steps of the table: mission goes from 8 to 12 kinds between levels
// 10 and 11, classic from 32 to 34 between 50 and 51. Classic level 150 stands twice, because
// unfinished guidance lowers its 34 kinds to 20. Mode 3 has no kinds at all.
TEST(FillPlanTest, KindsFollowTheTablesAtTheirEdges) {
    struct Case {
        int mode, level;
        bool tutorialDone;
        int kinds;
    };
    const Case cases[] = {
        {0, 1, true, 6},   {0, 2, true, 8},    {0, 10, true, 8},    {0, 11, true, 12},  {0, 21, true, 16},
        {0, 40, true, 18}, {0, 41, true, 20},  {0, 60, true, 22},   {0, 70, true, 24},  {0, 80, true, 26},
        {0, 81, true, 28}, {0, 101, true, 30}, {0, 180, true, 30},  {0, 210, true, 32}, {0, 9001, true, 32},
        {1, 10, true, 24}, {1, 11, true, 26},  {1, 30, true, 28},   {1, 31, true, 30},  {1, 50, true, 32},
        {1, 51, true, 34}, {1, 150, true, 34}, {1, 150, false, 20}, {2, 1, true, 20},   {3, 1, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillKinds(c.mode, c.level, c.tutorialDone), c.kinds)
            << "mode " << c.mode << " level " << c.level;
}

// A classic file plays two roles, its own number in mode 1 and that number plus 75 in mode 0, so
// level3 also serves as mission level 78. The order counts, since whole lists are compared.
TEST(LevelRolesTest, ComeFromTheFolderAndTheNumber) {
    struct Case {
        const char* path;
        std::vector<std::pair<int, int>> roles;
    };
    // The folder must be spelled as the resource paths spell it, "Misson", so "Mission" gives no
    // role. A leading zero, a missing or ten-digit number, a further suffix and a path without a
    // folder give none either, while the four-digit 9001 is accepted.
    const Case cases[] = {
        {"assets/Level/Misson/level7.json", {{0, 7}}},
        {"Level/Classic/level3.json", {{1, 3}, {0, 78}}},
        {"/x/Major/level30.json", {{2, 30}}},
        {"Misson/level9001.json", {{0, 9001}}},
        {"Mission/level7.json", {}},
        {"Misson/level07.json", {}},
        {"Misson/level.json", {}},
        {"Misson/level7.json.bak", {}},
        {"Misson/levelx.json", {}},
        {"level7.json", {}},
        {"Misson/level1234567890.json", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const LevelRole& r : levelRolesOfPath(c.path)) got.push_back({r.modePlay, r.level});
        EXPECT_EQ(got, c.roles) << c.path;
    }
}

// A level of one board: `playable` cells, then `locked` locked cells, row by row from (1,1).
json levelWith(int playable, int locked = 0) {
    // The grid is written in full, 12 rows of 18, with the outer ring left at 0. That leaves rows
    // 1 to 10 and columns 1 to 16, 160 cells, and a larger request simply stops there.
    json rows = json::array();
    int placed = 0;
    for (int r = 0; r < 12; ++r) {
        json row = json::array();
        for (int c = 0; c < 18; ++c) {
            bool inner = r > 0 && r < 11 && c > 0 && c < 17;
            int v = 0;
            // The counter moves on only when a cell is filled, so locked cells (2) come before
            // playable ones (1). levelWith(24, 2) locks (1,1) and (1,2), then plays (1,3) to
            // (1,16) and (2,1) to (2,10). Cases below name cells by this layout.
            if (inner && placed < locked + playable) v = placed++ < locked ? 2 : 1;
            row.push_back(v);
        }
        rows.push_back({{"shape_row", row}});
    }
    // These values must satisfy the limits by themselves: star times fall 150, 100, 50 under a
    // countdown of 200, and the reward odds rise without passing 60. Otherwise a case could fail
    // on the base level instead of on its own change.
    return {{"time_dead", 200},
            {"time_star_1", 150},
            {"time_star_2", 100},
            {"time_star_3", 50},
            {"list_map", json::array({{{"shape", rows}}})},
            {"reward", json::array({{{"type", 0},
                                     {"number", 1},
                                     {"probability0", 0},
                                     {"probability1", 5},
                                     {"probability2", 10},
                                     {"probability3", 20}}})}};
}

json cell(int r, int c) {
    return {{"row", r}, {"col", c}};
}

// Returns a reference into the level, so an assignment through it changes the level and adds the
// key if it is absent. Entry 0 must exist, and replacing "list_map" ends the reference.
json& board(json& level) {
    return level["list_map"][0];
}

TEST(CheckLevelLimitsTest, NamesTheFirstProblem) {
    struct Case {
        const char* name;
        int mode, level;
        // Building is put off until the case runs, so a case changes a fresh level and nothing
        // carries over to the next one.
        std::function<json()> make;
        const char* problem;  // a part of the message, or "" for a level that passes
    };
    // Counts follow the kinds tables. Mission level 20 has 12 kinds and needs 24 random tiles;
    // level 1 has 6 kinds, so 30 cells get a pool of 36, 6 too many. Major level 3 has 20 kinds:
    // for 100 cells four = 30 and two = -10, so 120 ids are dealt, 20 too many.
    const Case cases[] = {
        {"plain first mission level", 0, 1, [] { return levelWith(24); }, ""},
        {"kinds times two", 0, 20, [] { return levelWith(24); }, ""},
        {"too few random tiles", 0, 20, [] { return levelWith(22); },
         "22 random tiles, fewer than two for each of the 12 kinds"},
        {"stones count against the random tiles", 0, 20,
         [] {
             json l = levelWith(24);
             // Stones take cells away from the random tiles: 24 - 2 = 22, below the 24 that 12
             // kinds need.
             board(l)["stones_fixed"] = {cell(1, 1), cell(1, 2)};
             return l;
         },
         "22 random tiles"},
        {"more locks than kinds", 0, 1, [] { return levelWith(24, 8); },
         "8 locked cells, more than the 6 kinds"},
        {"locks up to the kinds", 0, 1, [] { return levelWith(24, 6); }, ""},
        {"odd random count", 0, 3, [] { return levelWith(23); }, "odd number of random tiles (23)"},
        {"pool longer than the cells", 0, 1, [] { return levelWith(30); },
         "holds 6 more ids than the 30 random cells"},
        {"six-copy kinds top up evenly", 0, 45, [] { return levelWith(84); }, ""},
        {"major fills 20 kinds", 2, 3, [] { return levelWith(100); },
         "major level 3: the tile pool holds 20 more ids"},
        {"classic level 1 also clears before the guidance ends", 1, 1, [] { return levelWith(100); },
         "classic level 1 before the classic guidance ends: the tile pool holds"},
        {"later classic levels only keep the hard limits then", 1, 2, [] { return levelWith(100); }, ""},
        {"locks against the 20 kinds of unfinished guidance", 1, 5, [] { return levelWith(100, 22); },
         "before the classic guidance ends: 22 locked cells, more than the 20 kinds"},
        {"stone off the outline", 0, 1,
         [] {
             json l = levelWith(24);
             // The 24 playable cells end at (2,8), so (9,9) has outline value 0. A single entry is
             // wrapped in json::array to stay a list.
             board(l)["stones_fixed"] = json::array({cell(9, 9)});
             return l;
         },
         "\"stones_fixed\" cell (9,9) is not a playable cell"},
        {"stone on a locked cell", 0, 1,
         [] {
             json l = levelWith(24, 2);
             // With two locked cells the first one placed is (1,1). It belongs to the outline but
             // has value 2, which does not count as playable.
             board(l)["stones_moving"] = json::array({cell(1, 1)});
             return l;
         },
         "\"stones_moving\" cell (1,1) is not a playable cell"},
        {"two blocks on one cell", 0, 20,
         [] {
             json l = levelWith(40);
             board(l)["stones_fixed"] = json::array({cell(1, 3)});
             // The stone on (1,3) is taken into account first, so the message names the fixed tile
             // as the second block. Forty cells keep the random tiles well above the 24 this level
             // needs.
             board(l)["kobble_fixed"] = {{{"row", 1}, {"col", 3}, {"id", 0}}};
             return l;
         },
         "\"kobble_fixed\" cell (1,3) already holds a block"},
        {"ice on a stone", 0, 20,
         [] {
             json l = levelWith(40);
             // Two stones keep the random count even at 38, so the ice on (1,4) is what is left to
             // object to.
             board(l)["stones_moving"] = {cell(1, 3), cell(1, 4)};
             board(l)["frozens_fixed"] = json::array({cell(1, 4)});
             return l;
         },
         "puts ice on a stone"},
        {"ice listed twice", 0, 20,
         [] {
             json l = levelWith(40);
             board(l)["frozens_fixed"] = {cell(2, 4), cell(2, 4)};
             return l;
         },
         "\"frozens_fixed\" cell (2,4) is listed twice"},
        {"hand-made board in pairs", 0, 9001,
         [] {
             json l = levelWith(4);
             // All four cells are placed by hand, leaving no random tile. The level passes
             // although its table gives 32 kinds, so the minimum of two tiles for each kind does
             // not apply here; the pairs alone decide.
             board(l)["kobble_fixed"] = {{{"row", 1}, {"col", 1}, {"id", 3}},
                                         {{"row", 1}, {"col", 2}, {"id", 3}},
                                         {{"row", 1}, {"col", 3}, {"id", 0}},
                                         {{"row", 1}, {"col", 4}, {"id", 0}}};
             return l;
         },
         ""},
        {"hand-made board with a lone tile", 0, 9001,
         [] {
             json l = levelWith(2);
             board(l)["kobble_fixed"] = {{{"row", 1}, {"col", 1}, {"id", 3}},
                                         {{"row", 1}, {"col", 2}, {"id", 4}}};
             return l;
         },
         "kind 3 would stand 1 times"},
        {"hand-placed kind beyond the pictures", 0, 9001,
         [] {
             json l = levelWith(2);
             // Two copies make a proper pair, so the id itself is the fault. The reader lets ids
             // up to 96 through; the pictures end at 39, a tighter limit that belongs to this
             // check.
             board(l)["kobble_fixed"] = {{{"row", 1}, {"col", 1}, {"id", 40}},
                                         {{"row", 1}, {"col", 2}, {"id", 40}}};
             return l;
         },
         "id 40, beyond the 40 tile pictures"},
        {"hand-placed tiles join the pool's counts", 0, 1,
         [] {
             json l = levelWith(25);
             // One of 25 cells is fixed, leaving 24 random ones for 6 kinds, four copies of each.
             // The placed tile makes kind 2 stand 4 + 1 = 5 times, which cannot be cleared in
             // pairs.
             board(l)["kobble_fixed"] = {{{"row", 1}, {"col", 1}, {"id", 2}}};
             return l;
         },
         "kind 2 would stand 5 times"},
        {"no board", 0, 1,
         [] {
             json l = levelWith(24);
             l["list_map"] = json::array();
             return l;
         },
         "no board in \"list_map\""},
        {"stars out of order", 0, 1,
         [] {
             json l = levelWith(24);
             // With star 2 still at 100 both neighbouring pairs are now out of order, and the
             // expected message is the one about star 3 against star 2.
             l["time_star_1"] = 50;
             l["time_star_3"] = 150;
             return l;
         },
         "\"time_star_3\" 150 must be below \"time_star_2\" 100"},
        {"equal star limits", 0, 1,
         [] {
             json l = levelWith(24);
             // Equal limits are refused as well: the order has to be strict.
             l["time_star_1"] = 100;
             return l;
         },
         "\"time_star_2\" 100 must be below \"time_star_1\" 100"},
        {"last star past the countdown", 0, 1,
         [] {
             json l = levelWith(24);
             l["time_dead"] = 120.5;
             return l;
         },
         "\"time_star_1\" 150 is beyond \"time_dead\" 120.5"},
        {"no countdown", 0, 1,
         [] {
             json l = levelWith(24);
             // The text "0" is a number to the reader, so the zero countdown gets as far as this
             // check.
             l["time_dead"] = "0";
             return l;
         },
         "\"time_dead\" 0 is not a positive"},
        {"unknown rule", 0, 20,
         [] {
             json l = levelWith(24);
             // Both corners lie on the inner board and the reader accepts any whole direction
             // here, so 7 is refused by the check alone.
             board(l)["constraint"] = {{{"direction", 7}, {"cell1", cell(1, 1)}, {"cell2", cell(10, 16)}}};
             return l;
         },
         "direction 7 is not a rule"},
        {"reward odds falling with stars", 0, 1,
         [] {
             json l = levelWith(24);
             // The base odds for two stars are 10, so 4 for three stars would make a better result
             // pay less often.
             l["reward"][0]["probability3"] = 4;
             return l;
         },
         "\"probability3\" is below \"probability2\""},
        {"reward odds past 60", 0, 1,
         [] {
             json l = levelWith(24);
             l["reward"][0]["probability3"] = 61;
             return l;
         },
         "\"probability3\" 61 is not a chance out of 60"},
        {"unknown reward", 0, 1,
         [] {
             json l = levelWith(24);
             l["reward"][0]["type"] = 3;
             return l;
         },
         "reward 0: type 3 is not a reward"},
        {"generator without a wait", 0, 1,
         [] {
             json l = levelWith(24);
             // "time_gen" is 8 and positive; the absent "time_gen_wait" is what breaks the limit,
             // and one message covers both keys.
             l["auto_gen"] = {{{"type", 1}, {"time_gen", 8}}};
             return l;
         },
         "auto_gen 0: \"time_gen_wait\" and \"time_gen\" must be positive"},
        {"a play mode without files", 3, 1, [] { return levelWith(24); }, "play mode 3 reads no level files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData d;
        // Reading has to succeed, or the problem found would be the reader's error instead of a
        // limit.
        ASSERT_TRUE(d.parse(c.make().dump(), "case.json")) << d.error();
        std::optional<std::string> problem = checkLevelLimits(d, c.mode, c.level);
        if (std::string(c.problem).empty()) {
            EXPECT_FALSE(problem) << *problem;
        } else {
            // Stops the test when no problem came back, since the next line reads through the
            // optional.
            ASSERT_TRUE(problem);
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
}

// The reader already refuses a rule reaching the margin, naming the field; a level built by other
// means is still checked for it.
TEST(CheckLevelLimitsTest, ARuleIntoTheMarginIsRefusedByTheReaderAndTheCheck) {
    json l = levelWith(24);
    board(l)["constraint"] = {{{"direction", 1}, {"cell1", cell(1, 0)}, {"cell2", cell(10, 16)}}};
    LevelData read;
    EXPECT_FALSE(read.parse(l.dump(), "case.json"));
    EXPECT_NE(read.error().find("constraint[0] cell1 cell (1,0)"), std::string::npos) << read.error();

    board(l)["constraint"] = json::array();
    LevelData made;
    ASSERT_TRUE(made.parse(l.dump(), "case.json")) << made.error();
    // Adding the rule to the lists already read goes round the reader's own refusal. Without it
    // the level would pass, 24 tiles being enough for the 12 kinds of mission level 20.
    made.list_constraint.emplace_back(1, Vec2(1, 0), Vec2(10, 16));
    std::optional<std::string> problem = checkLevelLimits(made, 0, 20);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("corner (1,0) lies on the margin"), std::string::npos) << *problem;
}

TEST(CheckLevelLimitsTest, AnUnreadLevelReportsItsReadingError) {
    LevelData d;
    EXPECT_FALSE(d.parse("[1,2]", "broken.json"));
    // The failed read leaves its error in the object, and the check hands that on instead of
    // judging empty lists. A LevelData that never read anything is reported as a problem too.
    std::optional<std::string> problem = checkLevelLimits(d, 0, 1);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("broken.json"), std::string::npos) << *problem;
    EXPECT_TRUE(checkLevelLimits(LevelData(), 0, 1));
}

}  // namespace
