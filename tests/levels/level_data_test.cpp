// The level file reader: which file a level reads, every key with its default, and every error.
#include "levels/level_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "persistence/play_modes.h"
#include "platform/debug_log.h"
#include "platform/resources.h"

namespace {

using nlohmann::json;

// Level files are followed from their path to the values read from them. resourcePath turns mode,
// number and highest level into a path; LevelData::parse turns JSON text into flat lists or an
// error; the constructor joins both through a resource store, taking mode and highest level from
// the PlayModes statics. Most inputs grow from minimalLevel and board, so a case shows just what
// it adds or breaks. The last test leaves files behind and draws rewards by stars.
struct PathCase {
    int modePlay, level, maxLevel;
    const char* path;
};

TEST(LevelDataPath, EachModeReadsItsFolder) {
    // Mission levels 1 to 75 have their own folder and later ones borrow the classic files, less
    // 75: 76 reads level1 and 150 reads level75. Classic mode keeps its number. A level past the
    // highest gives an empty path, as 151 does, but 1001 and 9001 are found whatever the highest
    // level is. Mode 3 has no path.
    const PathCase cases[] = {
        {0, 75, 150, "Level/Misson/level75"},
        {0, 76, 150, "Level/Classic/level1"},
        {0, 150, 150, "Level/Classic/level75"},
        {1, 76, 150, "Level/Classic/level76"},
        {2, 7, 150, "Level/Major/level7"},
        {0, 151, 150, ""},
        {1, 151, 150, ""},
        {0, 1001, 150, "Level/Misson/level1001"},
        {1, 9001, 1, "Level/Classic/level9001"},
        {0, 9001, 1, "Level/Misson/level9001"},
        {3, 5, 150, ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(LevelData::resourcePath(static_cast<PlayMode>(c.modePlay), c.level, c.maxLevel), c.path)
            << c.modePlay << " " << c.level;
}

// Holds the four times and no list, which is enough for a read to succeed. The times are mixed on
// purpose: whole numbers, a fraction and a number written as text.
json minimalLevel() {
    return {{"time_dead", 120}, {"time_star_1", "90"}, {"time_star_2", 60.5}, {"time_star_3", 30}};
}

// Wraps plain rows as the file nests them, one "shape_row" object for each. The first row given is
// row 0, the margin, so callers start with an empty or all-zero row and the playable cells follow
// from row 1.
json board(json shapeRows) {
    json shape = json::array();
    for (auto& r : shapeRows) shape.push_back({{"shape_row", r}});
    return {{"shape", shape}};
}

// Failed reads may write to the debug log, so a silent sink stands in during each of these tests.
// The sink is shared by the program; setDebugLogSink returns the previous one, which is kept for
// TearDown.
class LevelDataParse : public ::testing::Test {
  protected:
    void SetUp() override {
        sink_ = setDebugLogSink([](const std::string&) {});
    }
    void TearDown() override { setDebugLogSink(sink_); }
    DebugLogSink sink_;
};

TEST_F(LevelDataParse, TimesMayBeNumbersOrNumericText) {
    LevelData d;
    ASSERT_TRUE(d.parse(minimalLevel().dump(), "t.json")) << d.error();
    EXPECT_FLOAT_EQ(d.time_dead, 120);
    EXPECT_FLOAT_EQ(d.time_star1, 90);
    EXPECT_FLOAT_EQ(d.time_star2, 60.5f);
    EXPECT_FLOAT_EQ(d.time_star3, 30);
    // No "list_map" means no boards and is not an error to the reader; the limit check is what
    // demands a board.
    EXPECT_EQ(d.numberMap(), 0);
    EXPECT_TRUE(d.list_reward.empty());
    EXPECT_TRUE(d.list_auto_gen.empty());
}

TEST_F(LevelDataParse, OutlineValuesListsAndBoards) {
    json level = minimalLevel();
    // Rows may be of different lengths and shorter than 18 values; cells not given count as no
    // tile. Row 1 tries the values 0 to 3.
    json b0 = board({json::array({0, 0, 0}), json::array({0, 1, 2, 3, 1}), json::array({0, 1})});
    b0["stones_fixed"] = {{{"row", 5}, {"col", 7}}};
    b0["stones_moving"] = {{{"row", 4}, {"col", 4}}};
    b0["frozens_fixed"] = {{{"row", 2}, {"col", 1}}};
    b0["kobble_fixed"] = {{{"row", 1}, {"col", 4}, {"id", 3}}};
    b0["constraint"] = {
        {{"direction", 4}, {"cell1", {{"row", 1}, {"col", 1}}}, {"cell2", {{"row", 10}, {"col", 16}}}}};
    json b1 = board({json::array(), json::array({0, 1, 1})});
    b1["frozens_fixed"] = {{{"row", 1}, {"col", 2}}};
    b1["stones_fixed"] = {{{"row", 1}, {"col", 1}}};
    level["list_map"] = {b0, b1};
    level["auto_gen"] = json::array();
    LevelData d;
    ASSERT_TRUE(d.parse(level.dump(), "t.json")) << d.error();
    ASSERT_EQ(d.numberMap(), 2);
    EXPECT_EQ(d.list_shape[0][1][1], 1);
    EXPECT_EQ(d.list_shape[0][1][2], 2);
    EXPECT_EQ(d.list_shape[0][1][3], 0) << "3 is no tile, like 0";
    // Counts the playable cells of a board: (1,1), (1,4) and (2,1) make 3. The locked cell with
    // value 2 and the unknown value 3 are left out.
    EXPECT_EQ(d.list_shape2[0].size(), 3u);
    EXPECT_EQ(d.list_shape2[1].size(), 2u);
    // Block lists run through all boards in one flat list, so the two stones here come one from
    // each board, while the outline lists keep an entry per board.
    EXPECT_EQ(d.list_block_stone_fixed.size(), 2u);
    EXPECT_EQ(d.list_block_stone_moving.size(), 1u);
    ASSERT_EQ(d.list_constraint.size(), 1u);
    EXPECT_EQ(d.list_constraint[0].direction, 4);
    EXPECT_EQ(d.list_constraint[0].cell2, Vec2(10, 16));
    ASSERT_EQ(d.list_block_kobble_fixed.size(), 1u);
    // Fixed tiles are stored as row, column and id in the three parts of a Vector3.
    EXPECT_EQ(d.list_block_kobble_fixed[0], Vector3(1, 4, 3));
    // Per board: its stones, then its ice.
    std::vector<Vec2> immovable = {{5, 7}, {2, 1}, {1, 1}, {1, 2}};
    EXPECT_EQ(d.list_block_stone_and_frozen, immovable);
    // Builds the list anew with stones and without ice. The two ice cells go, and the earlier
    // entries are replaced, not added to.
    d.loadListBlockStoneAndFrozen(true, false);
    EXPECT_EQ(d.list_block_stone_and_frozen, (std::vector<Vec2>{{5, 7}, {1, 1}}));
}

TEST_F(LevelDataParse, WholeFloatsReadAsIntegersEverywhere) {
    json level = minimalLevel();
    json b = board({json::array(), json::array({0, 1.0, 2.0, 1.5, 1})});
    b["kobble_fixed"] = json::array({json{{"row", 1.0}, {"col", 4.0}, {"id", 3.0}}});
    level["list_map"] = json::array({b});
    level["time_dead"] = "120.5";
    // Text times take a sign, a missing leading digit and an exponent: -.5e1 is -0.5 * 10 = -5. A
    // negative time is no reading error.
    level["time_star_1"] = "-.5e1";
    LevelData d;
    ASSERT_TRUE(d.parse(level.dump(), "t.json")) << d.error();
    EXPECT_EQ(d.list_shape[0][1][1], 1) << "1.0 is a playable cell";
    EXPECT_EQ(d.list_shape[0][1][2], 2);
    EXPECT_EQ(d.list_shape[0][1][3], 0) << "1.5 is not a whole number";
    // Playable are (1,1), written 1.0, and (1,4). 2.0 is a locked cell and 1.5 reads as 0, so
    // neither is counted.
    EXPECT_EQ(d.list_shape2[0].size(), 2u);
    EXPECT_EQ(d.list_block_kobble_fixed[0], Vector3(1, 4, 3));
    EXPECT_FLOAT_EQ(d.time_dead, 120.5f);
    EXPECT_FLOAT_EQ(d.time_star1, -5.0f);
}

TEST_F(LevelDataParse, MissingIntegersReadAsZeroAndRewardsAndGenerators) {
    json level = minimalLevel();
    // Integer fields are lenient where times are not: 2.5 reads as 0 and absent odds read as 0,
    // without stopping the read.
    level["reward"] = {{{"type", 1}, {"number", 2}, {"probability3", 60}, {"probability2", 2.5}}};
    level["auto_gen"] = {{{"type", 1}, {"time_gen", 5}, {"time_gen_wait", "10"}}, {{"type", 1}}};
    LevelData d;
    ASSERT_TRUE(d.parse(level.dump(), "t.json")) << d.error();
    ASSERT_EQ(d.list_reward.size(), 1u);
    EXPECT_EQ(d.list_reward[0].probability2, 0) << "not a whole number";
    EXPECT_EQ(d.list_reward[0].probability0, 0);
    ASSERT_EQ(d.list_auto_gen.size(), 2u);
    // "time_gen_wait" lands in timeWait and "time_gen" in timeRun, so the differing values 10 and
    // 5 would show a swap. A generator time may be absent and is then 0, but text that is no
    // number is an error, as the bad cases below show.
    EXPECT_FLOAT_EQ(d.list_auto_gen[0].timeWait, 10);
    EXPECT_FLOAT_EQ(d.list_auto_gen[0].timeRun, 5);
    EXPECT_FLOAT_EQ(d.list_auto_gen[1].timeRun, 0);
}

struct BadCase {
    const char* name;
    std::function<std::string()> text;
    const char* mentions;
};

TEST_F(LevelDataParse, BadFilesStopWithAMessageNamingFileAndProblem) {
    // Turns an edit into a text maker that applies it to a fresh minimal level when called. The
    // inner lambda copies edit, because the parameter is gone by the time the case runs.
    auto with = [](std::function<void(json&)> edit) {
        return [edit] {
            json j = minimalLevel();
            edit(j);
            return j.dump();
        };
    };
    // One row more than the 12 of the grid. The ThirteenRows case captures this by reference, so
    // it has to live until the loop below has run.
    json thirteen = json::array();
    for (int i = 0; i < 13; ++i) thirteen.push_back(json::array());
    // Size and depth are tested with inputs that break little else. 2 << 20 spaces are 2097152
    // bytes, twice the limit, and must be refused for size and not as bad JSON. The nested text
    // has about 200000 bytes, below the size limit, so its depth is what stops it.
    const BadCase cases[] = {
        {"NotJson", [] { return std::string("{ time_dead: "); }, "not a JSON object"},
        {"Empty", [] { return std::string(); }, "not a JSON object"},
        {"AnArray", [] { return std::string("[]"); }, "not a JSON object"},
        {"AThousandBoards", with([](json& j) {
             j["list_map"] = json::array();
             for (int i = 0; i < 1000; ++i) j["list_map"].push_back(json::object());
         }),
         "\"list_map\" has 1000 entries, at most 4"},
        {"FixedTilesOnOneCell", with([](json& j) {
             json tiles = json::array();
             // The same cell 10000 times: the count is refused whatever the entries hold. The
             // limit of 216 is the whole grid, 12 * 18.
             for (int i = 0; i < 10000; ++i) tiles.push_back({{"row", 2}, {"col", 2}, {"id", 3}});
             j["list_map"] = {{{"kobble_fixed", tiles}}};
         }),
         "list_map[0] \"kobble_fixed\" has 10000 entries, at most 216"},
        {"StonesPastTheCells", with([](json& j) {
             j["list_map"] = {{{"stones_moving", json::array()}}};
             // 217 is the first count past the 216 cells, so this pins the exact edge.
             for (int i = 0; i < 217; ++i)
                 j["list_map"][0]["stones_moving"].push_back({{"row", 2}, {"col", 2}});
         }),
         "\"stones_moving\" has 217 entries"},
        {"FiveThousandGenerators", with([](json& j) {
             j["auto_gen"] = json::array();
             for (int i = 0; i < 5000; ++i) j["auto_gen"].push_back({{"type", 1}});
         }),
         "\"auto_gen\" has 5000 entries, at most 64"},
        {"ManyRewards", with([](json& j) {
             j["reward"] = json::array();
             // One more than the 64 allowed, where the generators case goes far beyond the same
             // limit.
             for (int i = 0; i < 65; ++i) j["reward"].push_back({{"type", 1}});
         }),
         "\"reward\" has 65 entries, at most 64"},
        {"TwoMegabytes", [] { return std::string(2 << 20, ' '); },
         "the file has 2097152 bytes, at most 1048576"},
        {"NestedDeep",
         [] { return "{\"list_map\":" + std::string(100000, '[') + std::string(100000, ']') + "}"; },
         "nested deeper than 64"},
        {"NoTimeDead", with([](json& j) { j.erase("time_dead"); }), "time_dead"},
        {"TextTime", with([](json& j) { j["time_star_2"] = "soon"; }), "time_star_2"},
        {"ThirteenRows", with([&](json& j) { j["list_map"] = json::array({board(thirteen)}); }), "13 rows"},
        {"NineteenValues", with([](json& j) {
             // The row has one value more than the 18 columns. All are 0, so no tile on the margin
             // can be the cause instead.
             j["list_map"] = json::array({board({json::array(), std::vector<int>(19, 0)})});
         }),
         "19 values"},
        {"RewardNotObject", with([](json& j) { j["reward"] = {1}; }), "reward[0]"},
        {"GeneratorNotObject", with([](json& j) { j["auto_gen"] = {"x"}; }), "auto_gen[0]"},
        {"StoneOffBoard", with([](json& j) {
             j["list_map"] = {{{"stones_fixed", {{{"row", 40}, {"col", 2}}}}}};
         }),
         "outside"},
        {"TileOnMargin",
         with([](json& j) { j["list_map"] = json::array({board(json::array({json::array({1})}))}); }),
         "margin"},
        {"BadTileId", with([](json& j) {
             j["list_map"] = {{{"kobble_fixed", {{{"row", 2}, {"col", 2}, {"id", 99}}}}}};
         }),
         "tile id"},
        // A rule reaching the margin would slide tiles onto the ring that must stay empty.
        {"RuleOnTheMargin", with([](json& j) {
             j["list_map"] = {{{"constraint",
                                {{{"direction", 1},
                                  {"cell1", {{"row", 0}, {"col", 1}}},
                                  {"cell2", {{"row", 10}, {"col", 16}}}}}}}};
         }),
         "constraint[0] cell1"},
        {"RuleToTheLastColumn", with([](json& j) {
             // Column 17 is the far margin, the last inner column being 16. The first corner is in
             // order, so the message has to name cell2.
             j["list_map"] = {{{"constraint",
                                {{{"direction", 2},
                                  {"cell1", {{"row", 1}, {"col", 1}}},
                                  {"cell2", {{"row", 10}, {"col", 17}}}}}}}};
         }),
         "constraint[0] cell2"},
        // Times are decimal numbers and finite.
        {"HexTime", with([](json& j) { j["time_dead"] = "0x5A"; }), "time_dead"},
        {"InfiniteTimeText", with([](json& j) { j["time_star_1"] = "1e39"; }), "time_star_1"},
        {"InfiniteTimeNumber", with([](json& j) { j["time_star_3"] = 1e39; }), "time_star_3"},
        {"InfinityWord", with([](json& j) { j["time_dead"] = "inf"; }), "time_dead"},
        {"HexGeneratorTime", with([](json& j) {
             j["auto_gen"] = {{{"type", 1}, {"time_gen", "0x10"}}};
         }),
         "auto_gen[0] \"time_gen\""},
        {"TextGeneratorWait", with([](json& j) {
             j["auto_gen"] = {{{"type", 1}, {"time_gen_wait", "soon"}}};
         }),
         "auto_gen[0] \"time_gen_wait\""},
        // Each list's entries are named by their board and place, whichever list or board it is.
        {"BoardNotObject", with([](json& j) {
             // The first board is fine, so the message must carry index 1 and not just the list's
             // name.
             j["list_map"] = {json::object(), 7};
         }),
         "list_map[1] is not an object"},
        {"RuleNotObject", with([](json& j) {
             j["list_map"] = {{{"constraint", {3}}}};
         }),
         "list_map[0] constraint[0] is not an object"},
        {"StoneNotObject", with([](json& j) {
             j["list_map"] = {{{"stones_moving", {"x"}}}};
         }),
         "list_map[0] stones_moving[0] is not an object"},
        {"IceOnTheMargin", with([](json& j) {
             // The first ice cell is inside and the second has row 0, both on the second board.
             // The message has to give both indexes, list_map[1] and frozens_fixed[1].
             json ice = {{{"row", 3}, {"col", 3}}, {{"row", 0}, {"col", 3}}};
             j["list_map"] = {json::object(), {{"frozens_fixed", ice}}};
         }),
         "list_map[1] frozens_fixed[1] cell (0,3) is outside the board, on its margin"},
        {"TileIdPastTheTiles", with([](json& j) {
             // The first id past the accepted range; 96 is read in the test below.
             j["list_map"] = {{{"kobble_fixed", {{{"row", 2}, {"col", 2}, {"id", 97}}}}}};
         }),
         "list_map[0] kobble_fixed[0] id 97 is not a tile id"},
        {"NegativeTileId", with([](json& j) {
             j["list_map"] = {{{"kobble_fixed", {{{"row", 2}, {"col", 2}, {"id", -1}}}}}};
         }),
         "id -1 is not a tile id"},
    };
    // The path handed to parse serves here as the name in the message, nothing is opened. The
    // empty lists are checked because some cases fail after a first board has already been read.
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData d;
        EXPECT_FALSE(d.parse(c.text(), "Level/Misson/level7.json"));
        EXPECT_FALSE(d.isValid());
        EXPECT_NE(d.error().find("Level/Misson/level7.json"), std::string::npos) << d.error();
        EXPECT_NE(d.error().find(c.mentions), std::string::npos) << d.error();
        EXPECT_TRUE(d.list_shape.empty()) << "nothing half-read is kept";
        EXPECT_TRUE(d.list_block_stone_and_frozen.empty());
    }
}

// One LevelData read again holds the last file only, whether the read before it passed or failed; tile
// ids run from 0 to 96.
TEST_F(LevelDataParse, ReadingAgainKeepsOnlyTheLastFile) {
    json level = minimalLevel();
    json b = board({json::array(), json::array({0, 1, 1})});
    // The ids are the two ends of the accepted range. Cells (1,4) and (1,5) lie off this board's
    // outline, which the reader accepts; playable cells are a matter for the limit check.
    b["kobble_fixed"] = {{{"row", 1}, {"col", 4}, {"id", 0}}, {{"row", 1}, {"col", 5}, {"id", 96}}};
    // One-element lists spelled as arrays: a braced single element reads as itself under LLVM's library.
    b["stones_fixed"] = json::array({{{"row", 5}, {"col", 7}}});
    b["constraint"] = json::array(
        {{{"direction", 1}, {"cell1", {{"row", 1}, {"col", 1}}}, {"cell2", {{"row", 10}, {"col", 16}}}}});
    level["list_map"] = json::array({b});
    level["reward"] = json::array({{{"type", 1}, {"number", 2}}});
    level["auto_gen"] = json::array({{{"type", 1}, {"time_gen", 5}}});
    LevelData d;
    // Two rounds cover both orders: within a round a failing file follows a good one, and the
    // second round's good file follows the failed read.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(d.parse(level.dump(), "t.json")) << d.error();
        EXPECT_EQ(d.numberMap(), 1);
        // Row 1 has two playable cells. If a read added to the old lists instead of replacing
        // them, the counts here would grow.
        EXPECT_EQ(d.list_shape2[0].size(), 2u);
        EXPECT_EQ(d.list_block_kobble_fixed, (std::vector<Vector3>{{1, 4, 0}, {1, 5, 96}}));
        EXPECT_EQ(d.list_block_stone_and_frozen, (std::vector<Vec2>{{5, 7}}));
        EXPECT_EQ(d.list_constraint.size(), 1u);
        EXPECT_EQ(d.list_reward.size(), 1u);
        EXPECT_EQ(d.list_auto_gen.size(), 1u);
        EXPECT_TRUE(d.error().empty());
        // Then a file failing on its last list: nothing of it, nor of the one before, stays.
        json bad = level;
        // The second generator is a bare number, while the level's other lists and the first
        // generator are in order, so a good deal could have been read before the failure.
        bad["auto_gen"] = {{{"type", 1}}, 5};
        EXPECT_FALSE(d.parse(bad.dump(), "t.json"));
        EXPECT_FALSE(d.isValid());
        EXPECT_EQ(d.numberMap(), 0);
        EXPECT_TRUE(d.list_block_kobble_fixed.empty());
        EXPECT_TRUE(d.list_reward.empty());
        EXPECT_TRUE(d.list_auto_gen.empty());
    }
}

TEST_F(LevelDataParse, ReadingThroughResourcesByMode) {
    MemoryResources res;
    res.put("Level/Classic/level1.json", minimalLevel().dump());
    // The constructor takes no mode or highest level, so these statics must be set before the
    // objects below are made. Mission level 76 then reads the classic level1 file, the one file
    // stored.
    PlayModes::modePlay = PlayMode::mission;
    PlayModes::maxLevel = 150;
    LevelData mission76(76, res);
    EXPECT_TRUE(mission76.isValid()) << mission76.error();
    // Its path is valid but nothing is stored there, and the error names the file looked for.
    LevelData missing(5, res);
    EXPECT_FALSE(missing.isValid());
    EXPECT_NE(missing.error().find("Level/Misson/level5.json"), std::string::npos);
    // Beyond the highest level the path is empty, and the object comes out invalid just as with an
    // absent file.
    LevelData pastTheRun(151, res);
    EXPECT_FALSE(pastTheRun.isValid());
}

TEST(RewardDraw, ChanceOutOfSixtyByStars) {
    // The last four values are the odds out of 60 for 0, 1, 2 and 3 stars. Three stars have 60 of
    // 60 and must pay the number, 3, on every draw; no stars have 0 and must not pay. Star counts
    // outside 0 to 3 pay nothing.
    RewardData r{0, 3, 0, 10, 30, 60};
    SeededRandom random(5);
    int paid = 0;
    for (int i = 0; i < 6000; ++i) {
        EXPECT_EQ(r.getReward(3, random), 3);
        EXPECT_EQ(r.getReward(0, random), 0);
        EXPECT_EQ(r.getReward(4, random), 0);
        EXPECT_EQ(r.getReward(-1, random), 0);
        paid += r.getReward(2, random) > 0;
    }
    // Two stars pay in 30 of 60 draws, a share of 0.5. Over 6000 draws the share's standard
    // deviation is about 0.0065, so the tolerance of 0.05 leaves wide room, and the fixed seed
    // makes the run repeatable.
    EXPECT_NEAR(paid / 6000.0, 0.5, 0.05);
}

}  // namespace
