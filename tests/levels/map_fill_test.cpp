// Filling a board for a level: kinds and copies per play and level, the pool, locked tiles, the drop,
// the snapshot case, the move check after filling, and the board invariants over many seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level_prefabs.h"
#include "levels/level_rules.h"
#include "levels/logic_level.h"
#include "persistence/play_log.h"
#include "support/board_fixture.h"

namespace {

using nlohmann::json;

constexpr double kFrame = 1.0 / 64.0;  // exact in binary, so the drop's frame counts are exact too

// The outline of a board with `cells` playable cells laid row by row from (1,1), then `locks` locked
// cells right after them.
IntGrid outline(int cells, int locks = 0) {
    // The grid carries a margin of one cell around the 10 by 16 board. Values are 0 for no cell, 1
    // for playable and 2 for locked.
    IntGrid g(12, 18, 0);
    int n = 0;
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 16; ++c, ++n) {
            // n keeps counting across rows. With 20 cells and 2 locks, row 1 and (2,1) to (2,4)
            // become playable, then (2,5) and (2,6) locked; everything later stays 0.
            if (n < cells)
                g[r][c] = 1;
            else if (n < cells + locks)
                g[r][c] = 2;
        }
    return g;
}

// A one-board level text with the board object's other members in `board`.
std::string levelText(const IntGrid& shape, json board = json::object(), json root = json::object()) {
    // The margin is written too, so the text holds all 12 rows of 18 values and the indexes match
    // the grid's own.
    json rows = json::array();
    for (int r = 0; r < 12; ++r) {
        json values = json::array();
        for (int c = 0; c < 18; ++c) values.push_back(shape[r][c]);
        rows.push_back({{"shape_row", values}});
    }
    // Set after the caller's members, so the shape argument wins over any shape in board. Both
    // JSON arguments are copies, so the caller's objects stay unchanged.
    board["shape"] = rows;
    root["time_dead"] = 100;
    root["time_star_1"] = 10;
    root["time_star_2"] = 20;
    root["time_star_3"] = 30;
    root["list_map"] = json::array({board});
    return root.dump();
}

json cells(std::vector<Vec2> list) {
    json out = json::array();
    for (const Vec2& v : list) out.push_back({{"row", v.R}, {"col", v.C}});
    return out;
}

// "6x2 4x16 2x2 4x1": two kinds six times, then sixteen kinds four times, ... in id order from 0.
std::map<int, int> copies(const std::string& counts) {
    // The number before the x is the copies per kind and the one after it the number of kinds.
    // "4x2 2x6" gives ids 0 and 1 four copies and ids 2 to 7 two, since id runs on across the
    // parts.
    std::map<int, int> out;
    std::istringstream in(counts);
    std::string part;
    int id = 0;
    while (in >> part) {
        int times = std::stoi(part.substr(0, part.find('x')));
        int kinds = std::stoi(part.substr(part.find('x') + 1));
        for (int k = 0; k < kinds; ++k) out[id++] = times;
    }
    return out;
}

// This fixture has the same name as the global MapFill class. Inside this namespace the plain name
// means the fixture, so the tests reach the other one as ::MapFill.
class MapFill : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        registerLevelPrefabs(engine.prefabs());
        logic = engine.createNode("LogicLevel")->addBehaviour<LogicLevel>();
        logic->map = map;
        map->logicLevel = logic;
        auto levelRules = std::make_unique<FailPanelRules<LevelRules>>(*map);
        // The raw pointer is taken before the unique_ptr moves into the board controller. From
        // then on the controller owns the rules, and this pointer only borrows them.
        rules = levelRules.get();
        map->setRules(std::move(levelRules));
        step();
    }
    void TearDown() override {
        // Snapshot cases may leave this flag set. It is cleared before the base teardown, while
        // the rules can still be reached.
        rules->fill.hasLoadedSnapshot = false;
        BoardFixture::TearDown();
    }

    // A fatal assertion in a helper returns from the helper only, so after a parse failure the
    // test body still runs on and may report further failures.
    void useLevel(const std::string& text) {
        ASSERT_TRUE(logic->levelData.parse(text, "test level")) << logic->levelData.error();
    }
    // The routine runs up to its first wait within this call, so tests can look at the freshly
    // placed tiles before stepping a single frame.
    RoutineHandle startFill() { return map->startRoutine(rules->fill._randomMap(0)); }
    void fillToEnd() {
        RoutineHandle h = startFill();
        // At most 1000 frames, about 15.6 s of game time, so a fill that never finishes fails the
        // test and does not hang it.
        for (int i = 0; i < 1000 && h.isRunning(); ++i) engine.step(kFrame);
        ASSERT_FALSE(h.isRunning());
    }
    // Every debug line from now on.
    void recordLog() {
        // Lines written earlier are not kept, so this has to come before the fill starts, as the
        // first log lines appear within the starting call.
        setDebugLogSink([this](const std::string& line) { log.push_back(line); });
    }
    // The debug log tags each line after its text.
    bool logged(const std::string& text) const {
        // Accepts the exact text or the text followed by a space and a tag. A line that merely
        // continues the same word does not match.
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l == text || l.rfind(text + " ", 0) == 0; });
    }

    // Counts real tiles only: -1 is an empty cell, and the stones 98 and 99 fall outside the
    // range. Ids without a tile get no entry, so the result compares directly with copies().
    std::map<int, int> tileCounts() const {
        std::map<int, int> out;
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 16; ++c)
                if (int v = cell(r, c); v >= 0 && v < 97) ++out[v];
        return out;
    }
    int tileTotal() const {
        int n = 0;
        for (auto [id, count] : tileCounts()) n += count;
        return n;
    }
    Node* panel(const char* name) {
        Node* n = engine.createNode(name);
        // Starts hidden, so an active panel later proves that the game showed it.
        n->setActive(false);
        return n;
    }
    // Tiles wait 720 units above their cell before the drop, and with a snapshot they stay at that
    // height.
    float raisedY(int r, int c) const { return map->POS[r][c].y + 720.0f; }

    LogicLevel* logic = nullptr;
    FailPanelRules<LevelRules>* rules = nullptr;
    std::vector<std::string> log;
};

// --- Kinds, copies and the pool ---

struct CountCase {
    // A case gives the play, the level, the cell count and earlier controller values, then the
    // numbers the fill must arrive at. The preset values show which of them a play overwrites and
    // which it keeps.
    const char* name;
    int mode;
    int level;
    int cells;
    bool tutorialDone;
    int presetKinds, presetResets, presetSix;  // what the board controller held before filling
    // T is the number of kinds; S, F and P are the kinds dealt six, four and two times. temp2 is
    // the cells left after those copies, counting a negative F or P as zero. For 84 cells with S
    // 2, F 16 and P 2 that is 84 - 12 - 64 - 4 = 4.
    int T, S, F, P, temp2, resets;
    const char* board;  // copies per id on the filled board; "" when leftovers make it random
};

class FillCounts : public MapFill, public testing::WithParamInterface<CountCase> {};

TEST_P(FillCounts, KindsCopiesAndSurplus) {
    const CountCase& k = GetParam();
    PlayModes::modePlay = static_cast<PlayMode>(k.mode);
    PlayModes::currentLevel = k.level;
    store.setInt("str_tutorial_mission", k.tutorialDone ? 1 : 0);
    store.setInt("str_tutorial_classic", k.tutorialDone ? 1 : 0);
    // Values from an earlier board are planted here. Mission 1 must replace the 3 reshuffles with
    // 0, while mission 211 keeps them, and classic without its tutorial keeps a preset S of 2.
    rules->fill.total_kobble_type = k.presetKinds;
    map->_numberResetMap = k.presetResets;
    rules->fill.number_kobble_6 = k.presetSix;
    useLevel(levelText(outline(k.cells)));
    recordLog();

    RoutineHandle h = startFill();
    // The surplus can be negative, and -5 % 2 is -1 in C++, so the test compares with zero;
    // comparing with 1 would miss that case.
    const bool odd = k.temp2 % 2 != 0;
    EXPECT_EQ(logged("Amount of kobble must be even"), odd);
    EXPECT_EQ(logged("::::Random MAP::::"), true);
    // An odd surplus holds the tiles back by one frame.
    EXPECT_EQ(tileTotal(), odd ? 0 : k.cells);
    engine.step(kFrame);
    EXPECT_EQ(tileTotal(), k.cells);
    for (int i = 0; i < 1000 && h.isRunning(); ++i) engine.step(kFrame);

    // These counts describe the deal itself, so they are compared even when the surplus is
    // negative and the tiles on the board are random.
    EXPECT_EQ(rules->fill.total_kobble, k.cells);
    EXPECT_EQ(rules->fill.total_kobble_type, k.T);
    EXPECT_EQ(rules->fill.number_kobble_6, k.S);
    EXPECT_EQ(rules->fill.number_kobble_4, k.F);
    EXPECT_EQ(rules->fill.number_kobble_2, k.P);
    EXPECT_EQ(rules->fill.lastFillSurplus, k.temp2);
    EXPECT_EQ(map->_numberResetMap, k.resets);
    EXPECT_EQ(tileTotal(), k.cells);
    // An empty board text marks the cases whose pool is larger than the board, where the copies
    // left over depend on the random order.
    if (*k.board) {
        EXPECT_EQ(tileCounts(), copies(k.board));
    } else {
        // Leftover pool entries were dropped: only the four-copy kinds, none more than four times.
        for (auto [id, count] : tileCounts()) {
            // P is negative in these cases, so no kind is dealt as a pair and the ids end at S + F
            // - 1. With 30 cells and F 9 the pool holds 36 tiles, of which six are dropped.
            EXPECT_LT(id, k.S + k.F);
            EXPECT_LE(count, 4);
        }
    }
}

// The second column is the play: 0 mission, 1 classic, 2 major. A positive surplus becomes one
// extra kind with the next free id, as in "6x2 4x16 2x2 4x1", where id 20 takes the last four
// cells. In the major row, id 1 gets six copies and then two more from the pairs, giving eight.
const CountCase kCountCases[] = {
    {"Mission1With24Cells", 0, 1, 24, true, 0, 3, 0, 6, 0, 6, 0, 0, 0, "4x6"},
    {"Mission5With20Cells", 0, 5, 20, true, 0, 3, 0, 8, 0, 2, 6, 0, 0, "4x2 2x6"},
    {"Mission1With25CellsAddsOneSingleTile", 0, 1, 25, true, 0, 3, 0, 6, 0, 6, 0, 1, 0, "4x6 1x1"},
    {"Mission1With30CellsDropsLeftovers", 0, 1, 30, true, 0, 3, 0, 6, 0, 9, -3, -6, 0, ""},
    {"Mission45With84CellsTopsUp", 0, 45, 84, true, 0, 3, 0, 20, 2, 16, 2, 4, 2, "6x2 4x16 2x2 4x1"},
    {"Mission45With80CellsHasNoSix", 0, 45, 80, true, 0, 3, 0, 20, 0, 20, 0, 0, 2, "4x20"},
    {"Mission5With39CellsHasNoSix", 0, 5, 39, true, 0, 3, 0, 8, 0, 11, -3, -5, 0, ""},
    {"Mission5With40CellsGetsSix", 0, 5, 40, true, 0, 3, 0, 8, 2, 6, 0, 4, 0, "6x2 4x6 4x1"},
    {"Classic5With100CellsTutorialDone", 1, 5, 100, true, 0, 3, 0, 24, 2, 20, 2, 4, 10, "6x2 4x20 2x2 4x1"},
    {"Classic5With96Cells", 1, 5, 96, true, 0, 3, 0, 24, 0, 24, 0, 0, 10, "4x24"},
    {"Classic60EvenU", 1, 60, 148, true, 0, 3, 0, 34, 4, 28, 2, 8, 10, "6x4 4x28 2x2 8x1"},
    {"Classic60OddU", 1, 60, 154, true, 0, 3, 0, 34, 4, 31, -1, 6, 10, "6x4 4x31 6x1"},
    {"ClassicWithoutTutorialKeepsSix", 1, 5, 60, false, 0, 3, 2, 20, 2, 4, 14, 4, 10, "6x2 4x4 2x14 4x1"},
    {"ClassicWithoutTutorialNewBoard", 1, 5, 40, false, 0, 3, 0, 20, 0, 0, 20, 0, 10, "2x20"},
    {"Mission211KeepsConfiguredCounts", 0, 211, 100, true, 32, 3, 0, 32, 0, 18, 14, 0, 3, "4x18 2x14"},
    {"Mission211StillGetsSix", 0, 211, 140, true, 32, 1, 0, 32, 2, 32, -2, 0, 1, "6x2 4x32"},
    // F below zero: the pairs start at S + F = 1, under the six-copy kinds.
    {"MajorKeepsEverything", 2, 7, 50, true, 20, 3, 2, 20, 2, -1, 19, 0, 3, "6x1 8x1 2x18"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FillCounts, testing::ValuesIn(kCountCases),
                         [](const testing::TestParamInfo<CountCase>& i) {
                             return std::string(i.param.name);
                         });

// T is the expected number of kinds and resets the expected reshuffles after a complete fill.
struct KindsCase {
    int mode;
    int level;
    int T;
    int resets;
};

class FillKindsTable : public MapFill, public testing::WithParamInterface<KindsCase> {};

TEST_P(FillKindsTable, LevelPicksKindsAndReshuffles) {
    const KindsCase& k = GetParam();
    PlayModes::modePlay = static_cast<PlayMode>(k.mode);
    PlayModes::currentLevel = k.level;
    // Stored for the mission rows as well, whose expected reshuffles differ from 7, so they also
    // prove that a mission ignores the classic lives.
    store.setInt("life_classic", 7);
    useLevel(levelText(outline(80)));
    fillToEnd();
    EXPECT_EQ(rules->fill.total_kobble_type, k.T);
    EXPECT_EQ(map->_numberResetMap, k.resets);
}

// Neighbouring levels such as 10 and 11 stand on either side of a step: level 10 still has 8
// kinds, level 11 has 12. Reshuffles step at their own levels, for example from 0 to 1 between 20
// and 21.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, FillKindsTable,
    testing::Values(KindsCase{0, 1, 6, 0}, KindsCase{0, 2, 8, 0}, KindsCase{0, 10, 8, 0},
                    KindsCase{0, 11, 12, 0}, KindsCase{0, 20, 12, 0}, KindsCase{0, 21, 16, 1},
                    KindsCase{0, 30, 16, 1}, KindsCase{0, 31, 18, 1}, KindsCase{0, 40, 18, 1},
                    KindsCase{0, 41, 20, 2}, KindsCase{0, 50, 20, 2}, KindsCase{0, 51, 22, 2},
                    KindsCase{0, 61, 24, 2}, KindsCase{0, 71, 26, 2}, KindsCase{0, 80, 26, 2},
                    KindsCase{0, 81, 28, 3}, KindsCase{0, 100, 28, 3}, KindsCase{0, 101, 30, 3},
                    KindsCase{0, 180, 30, 3}, KindsCase{0, 181, 32, 3}, KindsCase{0, 210, 32, 3},
                    // Classic: the stored lives become the reshuffles.
                    KindsCase{1, 10, 24, 7}, KindsCase{1, 11, 26, 7}, KindsCase{1, 20, 26, 7},
                    KindsCase{1, 21, 28, 7}, KindsCase{1, 31, 30, 7}, KindsCase{1, 40, 30, 7},
                    KindsCase{1, 41, 32, 7}, KindsCase{1, 50, 32, 7}, KindsCase{1, 51, 34, 7}));

TEST_F(MapFill, ClassicStoresAFullRunOfLivesWhenNoneIsStored) {
    PlayModes::modePlay = PlayMode::classic;
    PlayModes::currentLevel = 3;
    store.deleteKey("life_classic");
    useLevel(levelText(outline(48)));
    fillToEnd();
    EXPECT_EQ(map->_numberResetMap, 10);
    // The fallback of -99 cannot be mistaken for the expected 10, so the check fails if the fill
    // used the value without storing it.
    EXPECT_EQ(store.getInt("life_classic", -99), 10);
}

TEST_F(MapFill, ConfiguredKindsPerPlay) {
    // The configured number is only a starting value. Classic starts from 0 and takes its kinds
    // from the level, while major keeps its 20.
    EXPECT_EQ(::MapFill::configuredKobbleTypes(PlayMode::mission), 32);
    EXPECT_EQ(::MapFill::configuredKobbleTypes(PlayMode::classic), 0);
    EXPECT_EQ(::MapFill::configuredKobbleTypes(PlayMode::major), 20);
    rules->fill.configureKobbleTypes(PlayMode::major);
    PlayModes::modePlay = PlayMode::major;
    useLevel(levelText(outline(40)));
    fillToEnd();
    EXPECT_EQ(rules->fill.total_kobble_type, 20);
    // Twenty kinds on 40 cells leave room for exactly one pair of each.
    EXPECT_EQ(tileCounts(), copies("2x20"));
}

// --- Stones, placed tiles and locks ---

TEST_F(MapFill, StonesAndPlacedTilesTakeTheirCellsAndLeaveTheRestToTheRandomFill) {
    PlayModes::currentLevel = 5;  // 8 kinds
    IntGrid shape = outline(24);
    json board = {{"stones_fixed", cells({Vec2(1, 1), Vec2(1, 2)})},
                  {"stones_moving", cells({Vec2(2, 8)})},
                  {"kobble_fixed", json::array({{{"row", 1}, {"col", 3}, {"id", 7}}})}};
    useLevel(levelText(shape, board));
    fillToEnd();
    // Of the 24 cells, three go to stones and one to the placed tile, leaving 20 for the random
    // pool.
    EXPECT_EQ(rules->fill.total_kobble, 20);
    EXPECT_EQ(cell(1, 1), 99);
    EXPECT_EQ(cell(1, 2), 99);
    EXPECT_EQ(cell(2, 8), 98);
    // F = (20 - 16) / 2 = 2, P = 6: the random pool plus the placed 7.
    std::map<int, int> want = copies("4x2 2x6");
    // The placed 7 is not taken out of the pool, so that kind ends up with three copies instead of
    // two.
    want[7] += 1;
    EXPECT_EQ(tileCounts(), want);
}

class FillLocks : public MapFill, public testing::WithParamInterface<unsigned> {};

TEST_P(FillLocks, TwoLockedCellsLockTwoDifferentKinds) {
    // Seeding comes before the fill, so a failing seed deals the same board again.
    random.reseed(GetParam());
    PlayModes::currentLevel = 5;  // 8 kinds: ids 0, 1 four times, 2 ... 7 twice
    useLevel(levelText(outline(20, 2)));
    fillToEnd();
    // The locked cells follow the 20 playable ones: (2,5) and (2,6), filled left to right.
    ASSERT_EQ(map->lst_idLock.size(), 2u);
    EXPECT_EQ(map->lst_idLock[0], cell(2, 5));
    EXPECT_EQ(map->lst_idLock[1], cell(2, 6));
    // Two locks on one kind would make both entries count the same tiles, so the kinds must
    // differ.
    EXPECT_NE(map->lst_idLock[0], map->lst_idLock[1]);
    ASSERT_EQ(map->lst_temp.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        int id = map->lst_idLock[i];
        EXPECT_GE(id, 0);
        EXPECT_LT(id, 8);
        // The locked tile comes on top of its kind's pool copies.
        EXPECT_EQ(map->lst_temp[i], id < 2 ? 5 : 3);
        // lst_temp holds how many tiles of the locked kind are on the board, the locked one
        // included, and runs parallel to lst_idLock.
        EXPECT_EQ(tileCounts()[id], map->lst_temp[i]);
    }
    // The 20 playable cells take the pool, and the two locked cells add their tiles on top.
    EXPECT_EQ(tileTotal(), 22);
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 16; ++c)
            if (Kobble* k = tile(r, c)) {
                // Every other tile must be unlocked as well, and the visible lock must agree with
                // the flag on each tile.
                bool locked = r == 2 && (c == 5 || c == 6);
                EXPECT_EQ(k->isLock, locked) << Vec2(r, c).Print();
                EXPECT_EQ(k->lockFreeze->activeSelf(), locked) << Vec2(r, c).Print();
            }
}

// The upper end is exclusive, so seeds 1 to 12 run.
INSTANTIATE_TEST_SUITE_P(Seeds, FillLocks, testing::Range(1u, 13u));

// --- Hiding and the drop ---

TEST_F(MapFill, RowsDropOneTenthApartBottomFirstEachOverALinearThirdOfASecond) {
    useLevel(levelText(outline(32)));  // rows 1 and 2 full
    startFill();
    Node* low = map->getKobble(1, 4);
    Node* high = map->getKobble(2, 4);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    const float cellLow = map->POS[1][4].y, cellHigh = map->POS[2][4].y;
    // The tile object exists from the start but is hidden and raised until its row begins to fall.
    EXPECT_FALSE(low->activeSelf());
    EXPECT_FLOAT_EQ(low->localPosition.y, raisedY(1, 4));

    // Frames of 1/64 s, counted from the fill; two frames of slack around each moment.
    const double t0 = engine.time();
    // Steps whole frames until the given time since the fill. The tiny margin keeps rounding from
    // adding an extra frame.
    auto stepUntil = [&](double seconds) {
        while (engine.time() - t0 < seconds - 1e-9) engine.step(kFrame);
    };
    // Row 1 starts at 0.1 s and lands 0.35 s later at 0.45 s; row 2 follows 0.1 s behind and lands
    // at 0.55 s. The two rows therefore overlap in the air.
    stepUntil(0.1 - 2 * kFrame);
    EXPECT_FALSE(low->activeSelf());
    EXPECT_FLOAT_EQ(low->localPosition.y, raisedY(1, 4));
    stepUntil(0.1 + 3 * kFrame);
    EXPECT_TRUE(low->activeSelf());
    EXPECT_LT(low->localPosition.y, raisedY(1, 4));
    EXPECT_GT(low->localPosition.y, cellLow);
    EXPECT_FALSE(high->activeSelf());
    // Linear: equal frames move equal distances.
    float y1 = low->localPosition.y;
    engine.step(kFrame);
    float y2 = low->localPosition.y;
    engine.step(kFrame);
    float y3 = low->localPosition.y;
    EXPECT_NEAR(y1 - y2, y2 - y3, 0.01f);
    // The 720 units take 0.35 s, so one frame of 1/64 s moves a tile about 32.1 units.
    EXPECT_NEAR(y1 - y2, 720.0f * kFrame / 0.35f, 0.01f);

    stepUntil(0.45 - 2 * kFrame);
    EXPECT_GT(low->localPosition.y, cellLow);
    EXPECT_TRUE(high->activeSelf());
    stepUntil(0.45 + 2 * kFrame);
    EXPECT_FLOAT_EQ(low->localPosition.y, cellLow);
    EXPECT_FLOAT_EQ(low->localPosition.x, map->POS[1][4].x);
    EXPECT_GT(high->localPosition.y, cellHigh);
    stepUntil(0.55 + 2 * kFrame);
    EXPECT_FLOAT_EQ(high->localPosition.y, cellHigh);
}

TEST_F(MapFill, TheBoardStaysInStateNoneUntilTheMoveCheck) {
    // Starts from playing so that the none seen below must come from the fill.
    map->mapState = MapState::playing;
    // Two placed 0s side by side: the move check finds the pair.
    json board = {{"kobble_fixed",
                   json::array({{{"row", 1}, {"col", 1}, {"id", 0}}, {{"row", 1}, {"col", 2}, {"id", 0}}})}};
    // Both cells are taken by placed tiles, so the random fill has nothing to add and the pair is
    // certain.
    useLevel(levelText(outline(2), board));
    RoutineHandle h = startFill();
    EXPECT_EQ(map->mapState, MapState::none);
    stepSeconds(0.5, kFrame);
    EXPECT_TRUE(h.isRunning());
    EXPECT_EQ(map->mapState, MapState::none);
    for (int i = 0; i < 1000 && h.isRunning(); ++i) engine.step(kFrame);
    EXPECT_EQ(map->mapState, MapState::playing);
    EXPECT_FALSE(map->checking_paire);
}

// loaded is the flag set before the fill and present is whether the fill should act on it. They
// differ only for a mission, which ignores the flag.
struct SnapshotCase {
    const char* name;
    int mode;
    bool loaded;
    bool present;
};

class FillSnapshot : public MapFill, public testing::WithParamInterface<SnapshotCase> {};

TEST_P(FillSnapshot, APresentSnapshotLeavesTilesShownAndRaised) {
    const SnapshotCase& k = GetParam();
    PlayModes::modePlay = static_cast<PlayMode>(k.mode);
    rules->fill.total_kobble_type = 20;
    rules->fill.hasLoadedSnapshot = k.loaded;
    useLevel(levelText(outline(48)));
    RoutineHandle h = startFill();
    // With a snapshot the finishing steps follow the fill at once.
    EXPECT_EQ(h.isRunning(), !k.present);
    // The 48 cells are exactly rows 1 to 3, so each cell visited must hold a tile.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 16; ++c) {
            Node* n = map->getKobble(r, c);
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->activeSelf(), k.present) << Vec2(r, c).Print();
        }
    for (int i = 0; i < 1000 && h.isRunning(); ++i) engine.step(kFrame);
    // A further second is ample for a drop to finish, so tiles still raised with a snapshot were
    // never going to fall on their own.
    stepSeconds(1.0, kFrame);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 16; ++c) {
            Node* n = map->getKobble(r, c);
            EXPECT_TRUE(n->activeSelf());
            EXPECT_FLOAT_EQ(n->localPosition.y, k.present ? raisedY(r, c) : map->POS[r][c].y)
                << Vec2(r, c).Print();
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, FillSnapshot,
                         testing::Values(SnapshotCase{"ClassicLoaded", 1, true, true},
                                         SnapshotCase{"MajorLoaded", 2, true, true},
                                         SnapshotCase{"MissionIgnoresIt", 0, true, false},
                                         SnapshotCase{"ClassicFresh", 1, false, false}),
                         [](const testing::TestParamInfo<SnapshotCase>& i) {
                             return std::string(i.param.name);
                         });

// --- The move check ---

// Four placed tiles as a checker in the corner: neither kind can be joined, every other arrangement can.
json stuckCorner() {
    return {{"kobble_fixed", json::array({{{"row", 1}, {"col", 1}, {"id", 0}},
                                          {{"row", 1}, {"col", 2}, {"id", 1}},
                                          {{"row", 2}, {"col", 1}, {"id", 1}},
                                          {{"row", 2}, {"col", 2}, {"id", 0}}})}};
}
IntGrid cornerOutline() {
    IntGrid g(12, 18, 0);
    // Only the four corner cells exist and the level places a tile on each, so nothing random can
    // open a move.
    g[1][1] = g[1][2] = g[2][1] = g[2][2] = 1;
    return g;
}

TEST_F(MapFill, AStuckFreshBoardIsReshuffledAtOnceWithoutSpendingAReshuffle) {
    PlayModes::currentLevel = 1;  // no reshuffles in the first mission level
    useLevel(levelText(cornerOutline(), stuckCorner()));
    recordLog();
    fillToEnd();
    EXPECT_TRUE(logged(":::::Reset MAP::::"));
    EXPECT_GT(map->getNumberKobbleCanEat(0), 0);
    // The count stays at 0, so this reshuffle is free and also happens when the player has none to
    // spend.
    EXPECT_EQ(map->_numberResetMap, 0);
    EXPECT_FALSE(map->isGameOver);
    EXPECT_EQ(engine.timeScale(), 1.0f);
    // The reshuffle moves the same four tiles about; it does not deal new kinds.
    EXPECT_EQ(tileCounts(), copies("2x2"));
    EXPECT_EQ(map->mapState, MapState::playing) << "ready for play, generators included";
}

TEST_F(MapFill, AFreshBoardWithAPairIsNotReshuffled) {
    // The two 0s now stand one above the other and so do the 1s, so both pairs can be joined at
    // once.
    json board = {{"kobble_fixed", json::array({{{"row", 1}, {"col", 1}, {"id", 0}},
                                                {{"row", 1}, {"col", 2}, {"id", 1}},
                                                {{"row", 2}, {"col", 1}, {"id", 0}},
                                                {{"row", 2}, {"col", 2}, {"id", 1}}})}};
    useLevel(levelText(cornerOutline(), board));
    recordLog();
    fillToEnd();
    EXPECT_FALSE(logged(":::::Reset MAP::::"));
    EXPECT_EQ(cell(1, 1), 0);
    EXPECT_EQ(cell(2, 1), 0);
    EXPECT_EQ(map->mapState, MapState::playing);
}

// The number of continues left decides only which panel opens; the loss itself is the same in both
// cases.
struct LossCase {
    const char* name;
    int continues;
    bool failPanel;  // pn_LeveFail, else pn_OutOfLife
};

class FillLoss : public MapFill, public testing::WithParamInterface<LossCase> {};

TEST_P(FillLoss, AStuckFreshBoardWithNoReshuffleLeftLosesAtOnce) {
    PlayModes::modePlay = PlayMode::classic;
    PlayModes::currentLevel = 4;
    // The stored lives become the reshuffles, and -1 means the board is lost. Zero is not enough
    // for a loss, as the stuck mission board above is still reshuffled at that count.
    store.setInt("life_classic", -1);
    map->numberContinueGame = GetParam().continues;
    rules->pn_LeveFail = panel("pn_LeveFail");
    rules->pn_OutOfLife = panel("pn_OutOfLife");
    // Emptied first, so the single entry found afterwards belongs to this loss.
    PlayLog::clearLogLevelData();
    useLevel(levelText(cornerOutline(), stuckCorner()));
    recordLog();
    fillToEnd();
    EXPECT_FALSE(logged(":::::Reset MAP::::"));
    EXPECT_TRUE(map->isGameOver);
    EXPECT_EQ(map->mapState, MapState::dialog_recover);
    // Game time stands still once the loss dialog is up, and the fill routine must have finished
    // all the same.
    EXPECT_EQ(engine.timeScale(), 0.0f);
    EXPECT_EQ(rules->pn_LeveFail->activeSelf(), GetParam().failPanel);
    EXPECT_EQ(rules->pn_OutOfLife->activeSelf(), !GetParam().failPanel);
    auto entries = PlayLog::getLogLevelData();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["level"], 4);
    EXPECT_EQ(entries[0]["status"], 0);
    // The board is left as dealt.
    EXPECT_EQ(cell(1, 1), 0);
    EXPECT_EQ(cell(2, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FillLoss,
                         testing::Values(LossCase{"NoContinueLeft", 0, true},
                                         LossCase{"ContinueLeft", 1, false}),
                         [](const testing::TestParamInfo<LossCase>& i) { return std::string(i.param.name); });

// --- Ice, generators and the invariants of a filled board ---

class FillInvariants : public MapFill, public testing::WithParamInterface<unsigned> {};

TEST_P(FillInvariants, AFilledBoardKeepsTheBoardRules) {
    const unsigned seed = GetParam();
    SCOPED_TRACE("seed " + std::to_string(seed));
    random.reseed(seed);
    PlayModes::currentLevel = 45;  // 20 kinds
    // The 84 cells are five full rows and (6,1) to (6,4); the three locked cells follow at (6,5)
    // to (6,7).
    const IntGrid shape = outline(84, 3);
    json board = {{"stones_fixed", cells({Vec2(3, 4), Vec2(4, 10)})},
                  {"stones_moving", cells({Vec2(2, 2)})},
                  {"kobble_fixed", json::array({{{"row", 5}, {"col", 9}, {"id", 3}}})},
                  {"frozens_fixed", cells({Vec2(1, 5), Vec2(1, 6), Vec2(4, 1)})}};
    // Generators belong to the root of the level, not to a board object. The one given here must
    // turn up in listAutoGens after the fill.
    json root = {{"auto_gen", json::array({{{"type", 1}, {"time_gen", 500}, {"time_gen_wait", 500}}})}};
    useLevel(levelText(shape, board, root));
    fillToEnd();
    stepSeconds(0.5, kFrame);  // the last row lands

    // Compares addresses: the ice works on the level's own list and not on a copy, so that list
    // has to outlive its use.
    EXPECT_EQ(rules->ice.list_block_frozen, &logic->levelData.list_block_frozen_fixed);
    EXPECT_EQ(rules->autoGen.listAutoGens.size(), 1u);
    int tiles = 0;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 18; ++c) {
            const int v = cell(r, c);
            // The margin must stay empty in both the tile grid and the ice grid.
            const bool margin = r == 0 || c == 0 || r == 11 || c == 17;
            if (margin) {
                EXPECT_EQ(v, -1) << Vec2(r, c).Print();
                EXPECT_EQ(map->MAP_FROZEN[0][r][c], -1) << Vec2(r, c).Print();
            }
            Node* n = map->MAP_KOBBLES[0][r][c];
            if (v == -1) {
                EXPECT_EQ(n, nullptr) << Vec2(r, c).Print();
                // An empty cell is allowed only where the outline has none, so playable and locked
                // cells must all have been filled.
                EXPECT_EQ(shape[r][c], 0) << "a playable cell left empty at " << Vec2(r, c).Print();
                continue;
            }
            ASSERT_NE(n, nullptr) << Vec2(r, c).Print();
            // The number grid, the object grid and the tile's own id and position describe the
            // same cell and have to agree.
            Kobble* k = n->getBehaviour<Kobble>();
            EXPECT_EQ(k->id, v);
            EXPECT_EQ(k->POS, Vec2(r, c));
            EXPECT_TRUE(n->activeSelf());
            // Stones hold 98 or 99, so they are left out of the tile count and of the landing
            // position check.
            if (v < 97) {
                ++tiles;
                EXPECT_FLOAT_EQ(n->localPosition.x, map->POS[r][c].x);
                EXPECT_FLOAT_EQ(n->localPosition.y, map->POS[r][c].y);
            }
            if (map->MAP_FROZEN[0][r][c] == 97) {
                EXPECT_LT(v, 97) << "ice off a tile at " << Vec2(r, c).Print();
            }
        }
    // Playable cells less three stones, plus the locked cells.
    EXPECT_EQ(tiles, 84 - 3 + 3);
    for (const Vec2& c : {Vec2(1, 5), Vec2(1, 6), Vec2(4, 1)}) {
        EXPECT_EQ(map->MAP_FROZEN[0][c.R][c.C], 97) << c.Print();
        EXPECT_NE(rules->ice.getFrozen(c.R, c.C), nullptr) << c.Print();
    }
    ASSERT_EQ(map->lst_temp.size(), 3u);
    // The stored count of each locked kind must match what really lies on the board, even with a
    // placed tile in the mix.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(map->lst_temp[i], tileCounts()[map->lst_idLock[i]]);
    // A filled board never waits without a move: either a pair can be joined or the game is
    // already over.
    EXPECT_TRUE(map->getNumberKobbleCanEat(0) > 0 || map->isGameOver);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FillInvariants, testing::Range(1u, 41u));

}  // namespace
