// The saved game: the text the run writes, when it is written and cleared, resuming a classic level
// from it in a new screen, the texts that are dropped, and the round trip of writer and loader.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "board/kobble.h"
#include "board/map.h"
#include "board/tile_codes.h"
#include "levels/auto_gen_controller.h"
#include "levels/clock_count_down.h"
#include "levels/headless_board.h"
#include "levels/logic_level.h"
#include "persistence/const.h"
#include "persistence/play_log.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/json_depth.h"
#include "platform/memory_preference_store.h"
#include "platform/recording_audio_out.h"
#include "play/game_static.h"
#include "play/item_controller.h"
#include "play/map_play.h"
#include "play/snapshot_data.h"
#include "play/time_bar.h"
#include "support/board_text.h"
#include "support/level_invariants.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// One simulated frame at 60 per second. Tests move time only through steps of this length or of
// 0.0, so a run depends on its seed and not on the machine's clock.
constexpr double kFrame = 1.0 / 60.0;

// One play board with its rules object and countdown in an engine of its own, so that a run left in
// one screen can be resumed in another over the same store.
class World {
  public:
    explicit World(unsigned seed) : random(seed) {
        engine.setScreenSize(1280, 720);
        engine.setAudio(&audio);
        engine.setRandom(random);
        engine.sortingLayers = {"Default", "Item"};
        HeadlessBoard board = buildHeadlessBoard(engine);
        map = board.map;
        logic = board.logic;
        // The saved game is the play layer's: the board takes the play rules in place of the tools'.
        auto rules = std::make_unique<MapPlay>(*map);
        // The plain pointer is taken before the move, because `rules` is empty once the map has
        // taken ownership. Tests reach the play layer through `play` for as long as the map keeps
        // these rules.
        play = rules.get();
        map->setRules(std::move(rules));
        map->LMap(12, 18, 0);
        bar = engine.createNode("TimeBar")->addBehaviour<TimeBar>();
        play->timeBar = bar;
        play->pn_LeveFail = panel("pn_LeveFail");
        play->pn_OutOfLife = panel("pn_OutOfLife");
        engine.step(kFrame);
    }

    // Panels start inactive, so a later activeSelf() of true can only come from the play code
    // showing one.
    Node* panel(const char* name) {
        Node* n = engine.createNode(name);
        n->setActive(false);
        return n;
    }

    // Reads the level and deals board 0 as the play screen does; a resumed screen's countdown starts
    // from the loaded snapshot and its tiles stay raised for the restore.
    void deal(const std::string& levelText, bool resuming) {
        // ASSERT_TRUE leaves only deal(), not the calling test. After a parse failure the caller
        // runs on with no board dealt, so the first failure reported is the one to read.
        ASSERT_TRUE(logic->levelData.parse(levelText, "test level")) << logic->levelData.error();
        const float total = logic->levelData.time_dead;
        // A negative time stands for no time to resume from, and the bar then starts full. With a
        // level of 300 s, a loaded 42 starts the bar at 42 of 300, while -1 starts it at 300 of
        // 300. The total always stays the level's own.
        const float resumed = resuming ? play->loadedSnapshotTime() : -1.0f;
        bar->startBar(total, resumed >= 0.0f ? resumed : total);
        // Set before the deal routine is started, so the flag already holds when the routine first
        // runs.
        play->fill.hasLoadedSnapshot = resuming;
        map->startRoutine(play->fill._randomMap(0));
    }

    // Each frame ends with the board keeping its rules; the first one broken fails the test.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.step(kFrame);
            // After the first broken rule the frames still run but are no longer checked, so one
            // fault gives one failure and not one for each later frame.
            if (!broken.empty()) continue;
            broken = level_invariants::firstBroken(*map);
            EXPECT_EQ(broken, "") << "after a frame";
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame: a product that comes out as 119.9999
    // still gives 120 frames and not 119.
    void stepSeconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }

    // Members are destroyed in reverse order, so audio, declared ahead of the engine, outlives the
    // engine that holds its address. Moving it below the engine would leave that address dangling
    // during teardown.
    RecordingAudioOut audio;
    SeededRandom random;
    Engine engine;
    Map* map = nullptr;
    MapPlay* play = nullptr;
    LogicLevel* logic = nullptr;
    TimeBar* bar = nullptr;
    // The first broken rule seen, kept across calls of step(). It is empty as long as every
    // checked frame passed.
    std::string broken;
};

// A classic level of 48 tiles in 24 kinds on rows 1-3, a fixed stone, a crate, two locked tiles, two
// ice blocks, a generator that starts a long clock after 2 s and one that waits for minutes.
std::string resumeLevel() {
    json shape = json::array();
    for (int r = 0; r < 12; ++r) {
        json values = json::array();
        for (int c = 0; c < 18; ++c) {
            int v = 0;
            // Three rows of 16 cells give the 48 plain tiles. The 1s at (4,1) and (4,2) are the
            // cells that the stone and the crate take below, and the 2s at (4,5) and (4,6) come
            // out as the locked tiles the resume test looks for.
            if (r >= 1 && r <= 3 && c >= 1 && c <= 16) v = 1;
            if (r == 4 && (c == 1 || c == 2)) v = 1;
            if (r == 4 && (c == 5 || c == 6)) v = 2;
            values.push_back(v);
        }
        shape.push_back({{"shape_row", values}});
    }
    json board = {{"shape", shape},
                  {"stones_fixed", json::array({{{"row", 4}, {"col", 1}}})},
                  {"stones_moving", json::array({{{"row", 4}, {"col", 2}}})},
                  {"frozens_fixed", json::array({{{"row", 2}, {"col", 3}}, {{"row", 3}, {"col", 10}}})}};
    // The times are chosen around the tests' short runs. The first generator waits 2 s and then
    // runs for 50, so it is still running after 3 or 4 s. The second waits 500 s, longer than the
    // whole countdown of 300, so it cannot start within a level.
    json root = {{"time_dead", 300},
                 {"time_star_1", 100},
                 {"time_star_2", 200},
                 {"time_star_3", 250},
                 {"list_map", json::array({board})},
                 {"auto_gen", json::array({{{"type", 1}, {"time_gen_wait", 2}, {"time_gen", 50}},
                                           {{"type", 1}, {"time_gen_wait", 500}, {"time_gen", 5}}})}};
    return root.dump();
}

// Everything of a board that a resumed run must find again.
struct BoardState {
    std::string ids, ice;
    // Filled from the tile objects and the ice objects, not from the number grids. A restore that
    // writes the right numbers but forgets an object therefore still shows up as a difference.
    std::vector<Vec2> locks, iceBlocks;
    std::vector<int> lockIds, lockCounts;
    // `wait` and `run` are the generator's settings, `time` is its own current time and `clock`
    // that of its countdown. `pos` is the printed cell, or "none" while the generator has no cell.
    struct Gen {
        int type;
        float wait, run, time, clock;
        int state;
        std::string pos;
        bool operator==(const Gen&) const = default;
    };
    std::vector<Gen> gens;
    int resets = 0;
};

// Takes a copy of board 0 and of the play layer around it, so the result can be kept after its
// World is gone and compared with a board in another one.
BoardState stateOf(const World& w) {
    BoardState s;
    const Map& m = *w.map;
    s.ids = gridText(m.MAP[0]);
    s.ice = gridText(m.MAP_FROZEN[0]);
    // Only the inner cells are visited; on the 12 x 18 grid this leaves out row 0 and row 11, and
    // column 0 and column 17.
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 16; ++c) {
            // A cell may have no tile object, so the pointer is tested before its lock flag is
            // read.
            if (Kobble* k = m.getKobbleClass(r, c); k && k->isLock) s.locks.emplace_back(r, c);
            if (w.play->ice.getFrozen(r, c)) s.iceBlocks.emplace_back(r, c);
        }
    s.lockIds = m.lst_idLock;
    s.lockCounts = m.lst_temp;
    // A generator needs settings and a clock even while it is waiting, since both are read without
    // a check. Only its cell may be null.
    for (const AutoGenController* g : w.play->autoGen.listAutoGens)
        s.gens.push_back({g->autoGenData->type, g->autoGenData->timeWait, g->autoGenData->timeRun,
                          g->currentTime, g->clockCountDown->currentTime, static_cast<int>(g->state),
                          g->pos ? g->pos->Print() : "none"});
    s.resets = m._numberResetMap;
    return s;
}

void expectSameBoard(const BoardState& got, const BoardState& want) {
    EXPECT_EQ(got.ids, want.ids);
    EXPECT_EQ(got.ice, want.ice);
    EXPECT_EQ(got.locks, want.locks);
    EXPECT_EQ(got.iceBlocks, want.iceBlocks);
    EXPECT_EQ(got.lockIds, want.lockIds);
    EXPECT_EQ(got.lockCounts, want.lockCounts);
    EXPECT_EQ(got.resets, want.resets);
    // This must be an ASSERT: the loop below runs to the size of `got` and indexes `want` with the
    // same number, so a shorter `want` would be read past its end.
    ASSERT_EQ(got.gens.size(), want.gens.size());
    for (size_t i = 0; i < got.gens.size(); ++i) {
        SCOPED_TRACE("generator " + std::to_string(i));
        EXPECT_EQ(got.gens[i].type, want.gens[i].type);
        // The times are compared with a tolerance of a few units in the last place, which leaves
        // room for small rounding differences. Kinds, states and cells have to match exactly.
        EXPECT_FLOAT_EQ(got.gens[i].wait, want.gens[i].wait);
        EXPECT_FLOAT_EQ(got.gens[i].run, want.gens[i].run);
        EXPECT_FLOAT_EQ(got.gens[i].time, want.gens[i].time);
        EXPECT_FLOAT_EQ(got.gens[i].clock, want.gens[i].clock);
        EXPECT_EQ(got.gens[i].state, want.gens[i].state);
        EXPECT_EQ(got.gens[i].pos, want.gens[i].pos);
    }
}

// Every tile and stone object stands on its own cell with the cell's id; restored iced tiles know it.
void expectObjectsInPlace(const World& w, bool restored = true) {
    const Map& m = *w.map;
    EXPECT_EQ(level_invariants::firstBroken(m), "");
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 18; ++c) {
            Node* n = m.MAP_KOBBLES[0][r][c];
            const int v = m.MAP[0][r][c];
            // An empty cell must have no object at all. A leftover object would not show in the
            // number grid, which is why the check looks at the object grid as well.
            if (v == -1) {
                EXPECT_EQ(n, nullptr) << "empty cell " << r << "," << c << " keeps an object";
                continue;
            }
            // The ASSERTs on the node and on its Kobble end the helper at the first cell without
            // one, because the lines after them read through those pointers.
            ASSERT_NE(n, nullptr) << "cell " << r << "," << c;
            Kobble* k = n->getBehaviour<Kobble>();
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->id, v);
            EXPECT_EQ(k->POS, Vec2(r, c));
            // In the ice grid 97 marks an iced cell, and after a restore the tile's own flag must
            // agree with it in both directions. Callers with a freshly dealt board pass false and
            // skip this comparison.
            if (restored) {
                EXPECT_EQ(k->isFrozen, m.MAP_FROZEN[0][r][c] == 97) << r << "," << c;
            }
            // For a fixed stone only the id and the cell are compared, not where its node is
            // drawn.
            if (v != Const::STONE_FIXED_ID) {
                EXPECT_FLOAT_EQ(n->localPosition.x, m.POS[r][c].x) << r << "," << c;
                EXPECT_FLOAT_EQ(n->localPosition.y, m.POS[r][c].y) << r << "," << c;
            }
        }
}

// True for the same cell and its four direct neighbours. (4,5) and (4,6) are 1 apart and count as
// next to each other; (3,4) and (4,5) are 1 + 1 = 2 apart, so diagonal cells do not.
bool nextTo(Vec2 a, Vec2 b) {
    return std::abs(a.R - b.R) + std::abs(a.C - b.C) <= 1;
}

// A small snapshot written by hand: one 4 x 4 board (rows and columns 1 ... 3 written).
SnapshotData smallSnapshot() {
    SnapshotData s;
    // The grids have a row 0 and a column 0 in memory, but the text begins at 1. A 4 x 4 grid is
    // therefore written as 3 rows of 3 columns.
    IntGrid ids(4, 4, -1), ice(4, 4, -1);
    ids[1][1] = 5;
    ids[1][2] = 99;
    ids[2][1] = 5;
    // The ice lies on (2,1), which holds tile 5. The cell matters, since the reader refuses ice on
    // a stone.
    ice[2][1] = 97;
    s.map_data.push_back(ids);
    s.map_frozen_data.push_back(ice);
    // The values follow the order of the written members: current time 1.5, clock time 0.25, type
    // 1, wait 10, run 5, then row 2 and column 1.
    s.auto_gen.push_back({1.5f, 0.25f, 1, 10.0f, 5.0f, 2, 1});
    s.current_time = 42;
    return s;
}

// The same on the play board's 12 x 18 grid, as the store holds it.
std::string smallSnapshotOnPlayBoard() {
    SnapshotData s = smallSnapshot();
    for (IntGrid* g : {&s.map_data[0], &s.map_frozen_data[0]}) {
        // Only a grid of the play board's size gets through the loader, which drops a board with
        // too few rows or columns. Copying the 2 x 2 corner is enough, because row 3 and column 3
        // of the small grids are empty anyway.
        IntGrid big(12, 18, -1);
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 2; ++c) big[r][c] = (*g)[r][c];
        *g = big;
    }
    return s.toText();
}

}  // namespace

// Each test gets a new fixture with an empty store of its own, which SetUp binds to Save again.
// PlayModes and GameStatic are static and carry their values from one test into the next, so a
// test must set every one it depends on beyond the two modes set here.
class SnapshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setDebugLogSink([this](const std::string& line) { logLines.push_back(line); });
        Save::bind(&store);
        PlayModes::modePlay = PlayMode::classic;
        PlayModes::currentMode = Const::GAME_MODE_NORMAL;
        // deleteAll() wipes these two keys along with the rest, so the test that plays pairs sets
        // them again after clearing the store.
        store.setInt("str_tutorial_mission", 1);
        store.setInt("str_tutorial_classic", 1);
    }

    // Finds a part of any line captured so far. A test that asks about one step in a loop has to
    // clear logLines first, or an earlier line would answer for it.
    bool logged(const std::string& part) const {
        for (const std::string& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // Removes a pair the board lists that keeps clear of the given cells and of the locked kinds, and
    // steps until the after-pair snapshot has been written.
    bool removePairAwayFrom(World& w, const std::vector<Vec2>& avoid) {
        Map& m = *w.map;
        // Called for its side effect: it fills the two lists, in which the same index holds the
        // two ends of one pair. The returned count is not needed.
        m.getNumberKobbleCanEat(0);
        for (size_t i = 0; i < m.list_kobble_can_eat1.size(); ++i) {
            Vec2 a = m.list_kobble_can_eat1[i], b = m.list_kobble_can_eat2[i];
            // Checking one end is enough for the lock, because the two tiles of a pair have the
            // same id.
            bool clear =
                std::find(m.lst_idLock.begin(), m.lst_idLock.end(), m.MAP[0][a.R][a.C]) == m.lst_idLock.end();
            for (Vec2 x : avoid) clear = clear && !nextTo(a, x) && !nextTo(b, x);
            if (!clear) continue;
            // The write is recognised by the stored text changing. Taking a pair away changes the
            // tile grid, so a text written afterwards cannot equal the earlier one.
            const std::string before = store.getString("map_data");
            m.Select(a);
            m.Select(b);
            // Waits up to 120 frames, which is 2 s. Only the first suitable pair is played, so
            // false means either that no pair was suitable or that nothing was written in that
            // time. On true, the world still stands at the end of the frame that wrote, so its
            // state can be compared with the stored text.
            for (int f = 0; f < 120; ++f) {
                w.step();
                if (store.getString("map_data") != before) return true;
            }
            return false;
        }
        return false;
    }

  public:
    // Open to the checks of the event table, which are handed the fixture.
    MemoryPreferenceStore store;
    std::vector<std::string> logLines;
};

// --- The text ---

TEST_F(SnapshotTest, WriterKeepsTheGameMembersNamesAndOrder) {
    // Compared as one string, so member names, their order and the form of the numbers all count.
    // Empty cells are written as -1 and not left out, and a whole float keeps its decimal point,
    // 10.0, while the integer countdown is plain 42.
    const std::string want =
        R"({"map_data":[{"1":{"1":5,"2":99,"3":-1},"2":{"1":5,"2":-1,"3":-1},"3":{"1":-1,"2":-1,"3":-1}}],)"
        R"("map_frozen_data":[{"1":{"1":-1,"2":-1,"3":-1},"2":{"1":97,"2":-1,"3":-1},"3":{"1":-1,"2":-1,"3":-1}}],)"
        R"("auto_gen":[{"current_time":1.5,"current_clock_time":0.25,"type":1,"time_wait":10.0,"time_run":5.0,)"
        R"("row":2,"col":1}],"current_time":42})";
    EXPECT_EQ(smallSnapshot().toText(), want);
}

TEST_F(SnapshotTest, PlayBoardWritesRowsOneToElevenAndColumnsOneToSeventeenInOrder) {
    World w(3);
    w.deal(resumeLevel(), false);
    w.stepSeconds(3.0);
    // The ordered type keeps members as they stand in the text. Plain json would sort the keys as
    // strings and give "1", "10", "11", "2", which would hide a wrong order.
    ordered_json j = ordered_json::parse(SnapshotData::capture(*w.map, 12).toText());
    std::vector<std::string> members;
    for (auto it = j.begin(); it != j.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"map_data", "map_frozen_data", "auto_gen", "current_time"}));
    const ordered_json& board = j["map_data"][0];
    std::vector<std::string> rows, cols;
    for (auto it = board.begin(); it != board.end(); ++it) rows.push_back(it.key());
    for (auto it = board["1"].begin(); it != board["1"].end(); ++it) cols.push_back(it.key());
    std::vector<std::string> wantRows, wantCols;
    // The board has 12 rows and 18 columns counted from 0. With index 0 left out, 11 rows and 17
    // columns are written.
    for (int r = 1; r <= 11; ++r) wantRows.push_back(std::to_string(r));
    for (int c = 1; c <= 17; ++c) wantCols.push_back(std::to_string(c));
    EXPECT_EQ(rows, wantRows);
    EXPECT_EQ(cols, wantCols);
    EXPECT_EQ(board["2"]["3"].get<int>(), w.map->MAP[0][2][3]);
    // Cell (2,3) carries one of the level's two ice blocks, so both grids are checked at a cell
    // where each holds something.
    EXPECT_EQ(j["map_frozen_data"][0]["2"]["3"].get<int>(), 97);
    ASSERT_EQ(j["auto_gen"].size(), 2u);
    std::vector<std::string> genMembers;
    for (auto it = j["auto_gen"][0].begin(); it != j["auto_gen"][0].end(); ++it)
        genMembers.push_back(it.key());
    EXPECT_EQ(genMembers, (std::vector<std::string>{"current_time", "current_clock_time", "type", "time_wait",
                                                    "time_run", "row", "col"}));
    EXPECT_EQ(j["current_time"].get<int>(), 12);
}

TEST_F(SnapshotTest, WriterThroughReaderGivesTheSameSnapshot) {
    for (unsigned seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        // Both ends are included, so pick(0, 9) has ten results.
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        SnapshotData s;
        const int boards = pick(1, 3);
        for (int b = 0; b < boards; ++b) {
            IntGrid ids(12, 18, -1), ice(12, 18, -1);
            for (int r = 1; r <= 10; ++r)
                for (int c = 1; c <= 16; ++c) {
                    const int roll = pick(0, 9);
                    // Of the ten rolls, 0-2 leave the cell empty, 3 gives 99, 4 gives 98, and 5-9
                    // give a tile id from 0 to 95. About half of the cells thus hold tiles.
                    ids[r][c] = roll < 3 ? -1 : roll == 3 ? 99 : roll == 4 ? 98 : pick(0, 95);
                    // Ice goes on tiles alone, on about one in five, because the reader refuses it
                    // on a stone and would drop the whole snapshot. The last pick is made only for
                    // tiles, so moving it would change what each seed produces.
                    if (ids[r][c] >= 0 && ids[r][c] < 96 && pick(0, 4) == 0) ice[r][c] = 97;
                }
            s.map_data.push_back(ids);
            s.map_frozen_data.push_back(ice);
        }
        // The start value is drawn once and then counted down, giving 0 to 3 generators. Sevenths
        // and thirds have no short decimal form, so these times put the number text to the test
        // better than round values would.
        for (int g = pick(0, 3); g > 0; --g)
            s.auto_gen.push_back({pick(0, 9000) / 7.0f, pick(0, 900) / 3.0f, pick(0, 3), pick(0, 60) / 1.5f,
                                  pick(1, 60) * 0.1f, pick(0, 11), pick(0, 17)});
        s.current_time = pick(0, 500);
        std::string error;
        std::optional<SnapshotData> back = SnapshotData::parse(s.toText(), 12, 18, error);
        ASSERT_TRUE(back) << error;
        EXPECT_TRUE(*back == s);
    }
}

// --- When it is written and cleared ---

TEST_F(SnapshotTest, EachEventWritesOrClearsAsTheRunSays) {
    // `event` takes nothing and acts on the static run state. `check` is handed the fixture so it
    // can read the store afterwards.
    struct Case {
        const char* name;
        int modePlay;
        GameMode gameMode;
        std::function<void()> event;
        std::function<void(SnapshotTest&)> check;
    };
    const std::string stored = smallSnapshot().toText();
    auto storedEverywhere = [&](SnapshotTest& t) {
        // Both stored boards and the loaded one are filled before every event. A check can then
        // show what the event clears and also what it must leave alone, such as the event board
        // after a classic win.
        t.store.setString("map_data", stored);
        t.store.setString("map_data_event", stored);
        GameStatic::mapData = ordered_json::parse(stored);
    };
    const Case cases[] = {
        {"level won in classic", 1, Const::GAME_MODE_NORMAL, [] { GameStatic::saveGameWithoutMap(); },
         [&](SnapshotTest& t) {
             EXPECT_EQ(t.store.getString("map_data"), "");
             EXPECT_FALSE(GameStatic::hasMapData());
             // Here and below, the default of -1 is no value the event would store, so a key that
             // was never written fails the check instead of passing by chance.
             EXPECT_EQ(t.store.getInt("current_score_classic", -1), 120);
             EXPECT_EQ(t.store.getString("map_data_event"), stored);
         }},
        {"newest mission level won", 0, Const::GAME_MODE_NORMAL, [] { GameStatic::saveGameWithoutMap(); },
         [&](SnapshotTest& t) {
             // The level being played is 1, so winning it raises the unlocked level to 2.
             EXPECT_EQ(t.store.getInt("unlock_level", -1), 2);
             EXPECT_EQ(t.store.getInt("current_score", -1), 120);
             EXPECT_EQ(t.store.getString("map_data"), stored) << "mission play keeps no board";
         }},
        {"event level won", 1, Const::GAME_MODE_EVENT, [] { GameStatic::saveGameWithoutMap(); },
         [&](SnapshotTest& t) {
             EXPECT_EQ(t.store.getString("map_data_event"), "");
             EXPECT_EQ(t.store.getInt("current_score_event", -1), 120);
             EXPECT_EQ(t.store.getInt("unlock_level", -1), 2);
             EXPECT_FALSE(GameStatic::hasMapData());
             EXPECT_EQ(t.store.getString("map_data"), stored);
         }},
        {"last classic level won", 1, Const::GAME_MODE_NORMAL, [] { GameStatic::endGame(); },
         [&](SnapshotTest& t) {
             EXPECT_EQ(t.store.getString("map_data"), "");
             EXPECT_EQ(t.store.getInt("can_continue", -1), 0);
             EXPECT_EQ(t.store.getInt("high_score", -1), 120);
             EXPECT_FALSE(GameStatic::hasMapData());
         }},
        {"last event level won", 1, Const::GAME_MODE_EVENT, [] { GameStatic::endGame(); },
         [&](SnapshotTest& t) {
             EXPECT_EQ(t.store.getString("map_data_event"), "");
             EXPECT_EQ(t.store.getInt("can_continue_event", -1), 0);
             // Here -1 is the expected result: the key must not have been written at all.
             EXPECT_EQ(t.store.getInt("high_score", -1), -1) << "the event run keeps its own record";
             EXPECT_EQ(t.store.getString("map_data"), stored);
         }},
        {"last level won outside classic", 0, Const::GAME_MODE_NORMAL, [] { GameStatic::endGame(); },
         [&](SnapshotTest& t) {
             EXPECT_EQ(t.store.getString("map_data"), stored);
             EXPECT_TRUE(GameStatic::hasMapData());
         }},
        {"paid recovery", 1, Const::GAME_MODE_NORMAL, [] { GameStatic::saveGameForReplay(); },
         [&](SnapshotTest& t) {
             EXPECT_EQ(t.store.getString("map_data"), "");
             EXPECT_FALSE(GameStatic::hasMapData());
             EXPECT_EQ(t.store.getInt("count_play_again", -1), 1);
             EXPECT_EQ(t.store.getInt("current_score_classic", -1), 120);
             // Recovery adds 10 to the counts held in memory: 3 + 10 = 13 and 4 + 10 = 14. The
             // store was given a count of 1 beforehand, so a sum based on the stored value would
             // give 11 and fail.
             EXPECT_EQ(t.store.getInt("num_item_type_0", -1), 13);
             EXPECT_EQ(t.store.getInt("num_item_type_1", -1), 14);
             EXPECT_EQ(GameStatic::currentHint, 13);
             EXPECT_EQ(GameStatic::currentRandom, 14);
         }},
        {"paid recovery in the event", 1, Const::GAME_MODE_EVENT, [] { GameStatic::saveGameForReplay(); },
         [&](SnapshotTest& t) {
             EXPECT_EQ(t.store.getString("map_data_event"), "");
             EXPECT_EQ(t.store.getInt("count_play_event_again", -1), 1);
             EXPECT_EQ(t.store.getInt("current_score_event", -1), 120);
             EXPECT_EQ(t.store.getInt("num_item_type_event_0", -1), 13);
             EXPECT_EQ(t.store.getString("map_data"), stored);
         }},
        {"time refresh of a stored game", 1, Const::GAME_MODE_NORMAL, [] { GameStatic::saveGameTime(); },
         [&](SnapshotTest& t) {
             // Apart from the countdown the text must come back as it was. The stored board is
             // only 4 x 4, which shows that the refresh keeps the saved board and does not write
             // one from play.
             SnapshotData want = smallSnapshot();
             want.current_time = 0;  // no countdown and no level: nothing left to count
             EXPECT_EQ(t.store.getString("map_data"), want.toText());
         }},
        {"classic restart", 1, Const::GAME_MODE_NORMAL,
         [] {
             // The restart empties the stored board, then enters the run again through the board's hook.
             Save::saveMapData("");
             World w(1);
             w.play->loadRegularGame();
         },
         [&](SnapshotTest&) {
             // A board was loaded before the event, and entering a run with an empty stored text
             // leaves a loaded board in place. The restart therefore has to get rid of the loaded
             // board too; emptying the store would not be enough.
             EXPECT_FALSE(GameStatic::hasMapData()) << "a restart never resumes the old board";
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Store and static values are set afresh for every case, because the case before has
        // changed both. Without this, the results would depend on the order of the table.
        store.deleteAll();
        PlayModes::modePlay = static_cast<PlayMode>(k.modePlay);
        PlayModes::currentMode = k.gameMode;
        PlayModes::currentLevel = 1;
        PlayModes::currentScore = 120;
        GameStatic::countPlayAgain = 0;
        store.setInt("num_item_type_0", 1);
        store.setInt("num_item_type_event_0", 1);
        GameStatic::currentHint = 3;
        GameStatic::currentRandom = 4;
        storedEverywhere(*this);
        k.event();
        k.check(*this);
    }
}

TEST_F(SnapshotTest, TimeRefreshNeverCreatesOrRepairsAGame) {
    // Nesting this deep could exhaust the stack of code that walks JSON by recursion. The text is
    // well formed, so only a limit on depth can turn it away.
    const std::string deep = "{\"map_data\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const std::string& text :
         {std::string(), std::string("{\"map_data\":"), std::string("[1,2]"), deep}) {
        SCOPED_TRACE(text.substr(0, 40));
        store.setString("map_data", text);
        GameStatic::saveGameTime();
        // Compared inside EXPECT_TRUE so that a failure does not print a text of some 200 000
        // characters. The trace above is cut to 40 characters for the same reason.
        EXPECT_TRUE(store.getString("map_data") == text);
    }
}

TEST_F(SnapshotTest, FullSnapshotIsTheBoardAsItStandsWithScoreAndContinueFlag) {
    World w(5);
    w.deal(resumeLevel(), false);
    w.stepSeconds(3.0);
    PlayModes::currentScore = 70;
    GameStatic::saveGame();
    std::string error;
    std::optional<SnapshotData> got = SnapshotData::parse(store.getString("map_data"), 12, 18, error);
    ASSERT_TRUE(got) << error;
    // No frame passes between the save and this capture, so the countdown and the generator times
    // have to agree as well as the tiles.
    EXPECT_TRUE(*got == SnapshotData::capture(*w.map, w.bar->getTimeRemain()));
    // The countdown is stored in whole seconds, rounded down: 297.4 s left is saved as 297.
    EXPECT_EQ(got->current_time, static_cast<int>(w.bar->currentTime));
    EXPECT_EQ(store.getInt("current_score_classic", -1), 70);
    EXPECT_EQ(store.getInt("can_continue", -1), 1);

    PlayModes::currentMode = Const::GAME_MODE_EVENT;
    GameStatic::saveGame();
    // Only the mode has changed and no frame has run since the first save, so the event key must
    // receive the same text that map_data still holds.
    EXPECT_EQ(store.getString("map_data_event"), store.getString("map_data"));
    EXPECT_EQ(store.getInt("current_score_event", -1), 70);
    EXPECT_EQ(store.getInt("can_continue_event", -1), 1);
}

TEST_F(SnapshotTest, APairWritesTheBoardInClassicOnlyAndNeverOnTheTutorial) {
    struct Case {
        const char* name;
        int modePlay;
        bool tutorial;
        bool written;
    };
    for (const Case& k : {Case{"classic", 1, false, true}, Case{"mission", 0, false, false},
                          Case{"classic tutorial board", 1, true, false}}) {
        SCOPED_TRACE(k.name);
        store.deleteAll();
        store.setInt("str_tutorial_mission", 1);
        store.setInt("str_tutorial_classic", 1);
        PlayModes::modePlay = static_cast<PlayMode>(k.modePlay);
        World w(9);
        w.deal(resumeLevel(), false);
        w.stepSeconds(2.0);
        // Set after the deal, just before the pair is played, so the two classic cases start from
        // the same seed, level and deal and differ in this flag alone.
        w.map->isTutorial = k.tutorial;
        // A false result could also mean that no suitable pair was found. The classic case, with
        // the same seed and level, shows that the dealt board does offer one.
        EXPECT_EQ(removePairAwayFrom(w, {}), k.written);
        if (!k.written) continue;
        std::string error;
        std::optional<SnapshotData> got = SnapshotData::parse(store.getString("map_data"), 12, 18, error);
        ASSERT_TRUE(got) << error;
        EXPECT_EQ(gridText(got->map_data[0]), gridText(w.map->MAP[0])) << "the board after the pair";
    }
}

// --- Resuming ---

TEST_F(SnapshotTest, ClassicLevelLeftAfterPairsResumesExactlyAsSaved) {
    store.setInt("life_classic", 7);
    BoardState saved;
    float remaining = 0.0f;
    {
        // This first screen lives only inside the block. When the second is built, nothing but the
        // store and the static run state is left to resume from.
        World a(21);
        a.deal(resumeLevel(), false);
        a.stepSeconds(4.0);
        ASSERT_EQ(a.map->mapState, MapState::playing);
        const AutoGenController* running = a.play->autoGen.listAutoGens.at(0);
        ASSERT_EQ(running->state, STATE_RUNNING);
        ASSERT_TRUE(running->pos);
        // Keeps the pairs away from the two locked tiles and from the running generator's cell, so
        // those are still there to compare. The cell is copied into the list here, after the check
        // that it exists.
        std::vector<Vec2> avoid = {Vec2(4, 5), Vec2(4, 6), *running->pos};
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(removePairAwayFrom(a, avoid)) << "pair " << k;
        // Read right after the frame in which the third pair was written, so this state and the
        // stored text describe the same moment. A step in between would put the generator times
        // ahead of the text.
        saved = stateOf(a);
        remaining = a.bar->currentTime;
        ASSERT_EQ(saved.gens.size(), 2u);
        EXPECT_EQ(saved.gens[1].state, STATE_WAITING) << "the second generator is still waiting";
        EXPECT_EQ(saved.locks, (std::vector<Vec2>{Vec2(4, 5), Vec2(4, 6)}));
    }
    // The player leaves; the next classic screen enters the run and restores its board.
    GameStatic::loadOldGameRegular();
    ASSERT_TRUE(GameStatic::hasMapData());
    // A different seed gives a deal of its own, so tiles that match the first screen can only have
    // come from the snapshot.
    World b(99);
    b.deal(resumeLevel(), true);
    b.play->_loadOldMap(GameStatic::mapData, 0);
    // The fraction is lost in saving: 295.6 s left resumes at 295. The total is still the level's
    // 300 s, since it comes from the level and not from the snapshot.
    EXPECT_FLOAT_EQ(b.bar->currentTime, static_cast<float>(static_cast<int>(remaining)));
    EXPECT_FLOAT_EQ(b.bar->totalTime, 300.0f);
    b.engine.step(0.0);  // a restored clock takes its time at the end of the frame
    expectSameBoard(stateOf(b), saved);
    expectObjectsInPlace(b);
    EXPECT_EQ(b.map->mapState, MapState::playing);
    EXPECT_FALSE(b.map->isGameOver);

    // The ice blocks melted by the restore are gone once the frame ends; the board plays on.
    b.step();
    const BoardState later = stateOf(b);
    EXPECT_EQ(later.ids, saved.ids);
    EXPECT_EQ(later.iceBlocks, saved.iceBlocks);
    EXPECT_GT(b.map->getNumberKobbleCanEat(0), 0);
}

TEST_F(SnapshotTest, RestoreThatFollowsADroppingDealWaitsForTheDrop) {
    World a(4);
    a.deal(resumeLevel(), false);
    a.stepSeconds(4.0);
    ASSERT_TRUE(removePairAwayFrom(a, {Vec2(4, 5), Vec2(4, 6), *a.play->autoGen.listAutoGens.at(0)->pos}));
    const std::string text = store.getString("map_data");
    const BoardState saved = stateOf(a);

    World b(8);
    GameStatic::loadOldGameRegular();
    b.deal(resumeLevel(), false);  // dealt with its drop, as a screen that forgot the restore
    b.play->_loadOldMap(GameStatic::mapData, 0);
    EXPECT_TRUE(b.play->snapshotRestorePending);
    // While the restore is pending, the board shows the new deal. Saving now would overwrite the
    // player's game with it, so the save has to leave the stored text alone.
    GameStatic::saveGame();
    EXPECT_EQ(store.getString("map_data"), text) << "the dealt board never replaces the saved one";
    b.stepSeconds(2.0);
    EXPECT_FALSE(b.play->snapshotRestorePending);
    BoardState got = stateOf(b);
    // Only the tiles and the ice are compared, because time has passed during the 2 s wait and the
    // generators have moved on.
    EXPECT_EQ(got.ids, saved.ids);
    EXPECT_EQ(got.ice, saved.ice);
    expectObjectsInPlace(b);
}

TEST_F(SnapshotTest, EmptyCellComesBackEmptyWithoutIceWhateverTheIceGridSays) {
    World w(2);
    // Dealt as a resume, so no drop is under way and the restore can act at once.
    w.deal(resumeLevel(), true);
    SnapshotData s = SnapshotData::capture(*w.map, 100);
    s.map_data[0][2][3] = -1;  // the level's ice cell (2,3)
    s.map_frozen_data[0][2][3] = 97;
    w.play->_loadOldMap(s.toJson(), 0);
    w.step();
    EXPECT_EQ(w.map->MAP[0][2][3], -1);
    EXPECT_EQ(w.map->MAP_FROZEN[0][2][3], -1);
    EXPECT_EQ(w.play->ice.getFrozen(2, 3), nullptr);
    // The level's other ice block, at (3,10), stays. Dropping the ice of the empty cell must not
    // clear the rest of the ice grid.
    EXPECT_EQ(w.map->MAP_FROZEN[0][3][10], 97);
    expectObjectsInPlace(w);
}

// A classic level whose row 5 slides left; ten tiles on rows 5 and 8, each on a cell of its own.
struct PlacedTile {
    // The order of the fields matters: the loops below unpack them by position as row, column and
    // id.
    int r, c, id;
};
// On row 5 only the 1s have a partner; 2, 3, 4 and 7 occur once, so each can be followed by its id
// after the slide. The 5s and 6s on row 8 leave other pairs on the board after the 1s are gone.
constexpr PlacedTile kSlidingTiles[] = {{5, 1, 1}, {5, 2, 2}, {5, 3, 3}, {5, 4, 4}, {5, 5, 1},
                                        {5, 6, 7}, {8, 1, 5}, {8, 2, 5}, {8, 3, 6}, {8, 4, 6}};
std::string slidingLevel() {
    json shape = json::array();
    for (int r = 0; r < 12; ++r) {
        json values = json::array();
        for (int c = 0; c < 18; ++c)
            values.push_back((r == 5 && c >= 1 && c <= 6) || (r == 8 && c >= 1 && c <= 4) ? 1 : 0);
        shape.push_back({{"shape_row", values}});
    }
    // The slide covers (5,1) to (5,16), the whole width of the row, so the tiles have room to move
    // up and the ice is what stops them.
    json slide = {{"direction", Const::DIRECTION_LEFT},
                  {"cell1", {{"row", 5}, {"col", 1}}},
                  {"cell2", {{"row", 5}, {"col", 16}}}};
    // Dealt as the saved game will have it, without ice: the ice comes from the saved game alone.
    json fixed = json::array();
    for (auto [r, c, id] : kSlidingTiles) fixed.push_back({{"row", r}, {"col", c}, {"id", id}});
    json board = {{"shape", shape}, {"constraint", json::array({slide})}, {"kobble_fixed", fixed}};
    json root = {{"time_dead", 300},
                 {"time_star_1", 100},
                 {"time_star_2", 200},
                 {"time_star_3", 250},
                 {"list_map", json::array({board})}};
    return root.dump();
}

TEST_F(SnapshotTest, RestoredIceHoldsItsTileInPlaceWhenTheLineSlides) {
    World w(3);
    w.deal(slidingLevel(), true);
    SnapshotData s;
    IntGrid ids(12, 18, -1), ice(12, 18, -1);
    // The same tiles as the level deals, so the ice on (5,3) is the one thing the restore adds.
    for (auto [r, c, id] : kSlidingTiles) ids[r][c] = id;
    ice[5][3] = 97;
    s.map_data.push_back(ids);
    s.map_frozen_data.push_back(ice);
    s.current_time = 200;
    w.play->_loadOldMap(s.toJson(), 0);
    w.step();
    ASSERT_EQ(w.map->mapState, MapState::playing);
    ASSERT_EQ(w.map->MAP_FROZEN[0][5][3], 97);
    expectObjectsInPlace(w);

    // The pair of 1s at (5,1) and (5,5), joined over row 6 and neither next to the ice: the 2 slides
    // up to the ice, the 4 and the 7 up to its other side, and the iced 3 stays where it is, as ice
    // the level dealt would hold it.
    w.map->Select(Vec2(5, 1));
    w.map->Select(Vec2(5, 5));
    w.stepSeconds(1.0);
    // Row 5 starts as 1 2 3 4 1 7. Taking the 1s leaves gaps in columns 1 and 5: the 2 moves to
    // column 1, the iced 3 stays in column 3, the 4 already rests against it and the 7 moves from
    // column 6 to 5. Without ice the row would close up to 2 3 4 7.
    const std::vector<int> want = {2, -1, 3, 4, 7, -1};
    std::vector<int> got;
    for (int c = 1; c <= 6; ++c) got.push_back(w.map->MAP[0][5][c]);
    EXPECT_EQ(got, want);
    EXPECT_EQ(w.map->MAP_FROZEN[0][5][3], 97);
    EXPECT_NE(w.play->ice.getFrozen(5, 3), nullptr);
    expectObjectsInPlace(w);
}

TEST_F(SnapshotTest, EachBoardOfTheSnapshotRestoresFromItsOwnElement) {
    World w(6);
    // Sets up board 1 beside board 0. Neither is dealt, so whatever stands on them afterwards
    // comes from the restore.
    w.map->LMap(12, 18, 1);
    SnapshotData s;
    IntGrid first(12, 18, -1), second(12, 18, -1), none(12, 18, -1);
    first[1][1] = first[1][2] = 3;
    second[5][5] = second[5][9] = 7;
    second[6][6] = 98;
    s.map_data = {first, second};
    s.map_frozen_data = {none, none};
    s.current_time = 50;
    // The index picks both the element of the snapshot and the board it is put on. The first
    // element has different tiles, so reading the wrong one would show.
    w.play->_loadOldMap(s.toJson(), 1);
    EXPECT_EQ(gridText(w.map->MAP[1]), gridText(second));
    EXPECT_EQ(gridText(w.map->MAP[0]), gridText(none)) << "board 0 is left alone";
    ASSERT_NE(w.map->MAP_KOBBLES[1][6][6], nullptr);
    EXPECT_EQ(w.map->MAP_KOBBLES[1][6][6]->getBehaviour<Kobble>()->id, 98);
}

TEST_F(SnapshotTest, ResumedBoardWithoutAPairReshufflesOrLoses) {
    struct Case {
        const char* name;
        int resets;
        int continues;
        bool allIced;
        bool reshuffled;
        const char* panel;  // shown panel, or none
    };
    // The count of reshuffles may reach 0 and still allow one; -1 means none is left. In the last
    // case reshuffles remain, but three of the four tiles are iced, and the level is lost all the
    // same.
    const Case cases[] = {
        {"a reshuffle left", 0, 1, false, true, nullptr},
        {"no reshuffle left, a continue left", -1, 1, false, false, "pn_OutOfLife"},
        {"no reshuffle and no continue left", -1, 0, false, false, "pn_LeveFail"},
        {"ice on all but one tile", 3, 1, true, false, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PlayLog::clearLogLevelData();
        World w(12);
        w.deal(resumeLevel(), true);
        // Both counts are set after the deal, so nothing the deal does can change them before the
        // restore reads them.
        w.map->_numberResetMap = k.resets;
        w.map->numberContinueGame = k.continues;
        // A two by two corner of two kinds set crosswise: no line with two turns joins either pair.
        SnapshotData s;
        IntGrid ids(12, 18, -1), ice(12, 18, -1);
        // The grid is 0 1 over 1 0. From (1,1) a line could go over row 0, down column 3 and back
        // to (2,2), but that takes three turns, one more than is allowed.
        ids[1][1] = ids[2][2] = 0;
        ids[1][2] = ids[2][1] = 1;
        if (k.allIced) ice[1][2] = ice[2][1] = ice[2][2] = 97;
        s.map_data = {ids};
        s.map_frozen_data = {ice};
        s.current_time = 80;
        w.play->_loadOldMap(s.toJson(), 0);
        Map& m = *w.map;
        if (k.reshuffled) {
            EXPECT_GT(m.getNumberKobbleCanEat(0), 0);
            EXPECT_FALSE(m.isGameOver);
            EXPECT_EQ(m._numberResetMap, k.resets) << "the restore's reshuffle is free";
            continue;
        }
        EXPECT_TRUE(m.isGameOver);
        // The log was cleared at the start of the case, so exactly one entry means that the loss
        // was recorded once. Its status of 0 marks the level as not passed.
        ASSERT_EQ(PlayLog::getLogLevelData().size(), 1u);
        EXPECT_EQ(PlayLog::getLogLevelData()[0]["status"], 0);
        if (k.panel) {
            EXPECT_TRUE(w.engine.find(k.panel)->activeSelf());
            EXPECT_EQ(m.mapState, MapState::dialog_recover);
        } else {
            // Equal times mean that the delay has only just begun. The game is already over here,
            // yet neither panel may be open.
            EXPECT_FLOAT_EQ(m.lastTime, m.currentTime) << "the failure panel follows after the delay";
            EXPECT_FALSE(w.play->pn_OutOfLife->activeSelf());
            EXPECT_FALSE(w.play->pn_LeveFail->activeSelf());
        }
    }
}

TEST_F(SnapshotTest, RunningClockResumesWithItsElapsedTimeAndAWaitingOneKeepsWaiting) {
    World w(30);
    w.deal(resumeLevel(), true);
    SnapshotData s = SnapshotData::capture(*w.map, 100);
    // The first has waited 14 s of 10, so it is running, with its clock at 3.5 s of 5. The second
    // has waited only 6 s of 10 and must stay waiting, although its saved clock time of 9 s is
    // already past its run time.
    s.auto_gen = {{14.0f, 3.5f, 1, 10.0f, 5.0f, 2, 4}, {6.0f, 9.0f, 1, 10.0f, 5.0f, 3, 3}};
    w.play->_loadOldMap(s.toJson(), 0);
    // A step of no length lets the end of the frame run, where a restored clock takes its time,
    // without adding anything to the times checked below.
    w.engine.step(0.0);
    ASSERT_EQ(w.play->autoGen.listAutoGens.size(), 2u);
    const AutoGenController* running = w.play->autoGen.listAutoGens[0];
    EXPECT_EQ(running->state, STATE_RUNNING);
    EXPECT_FLOAT_EQ(running->currentTime, 14.0f);
    EXPECT_FLOAT_EQ(running->clockCountDown->currentTime, 3.5f);
    EXPECT_FLOAT_EQ(running->clockCountDown->totalTime, 5.0f);
    EXPECT_EQ(*running->pos, Vec2(2, 4));
    const AutoGenController* waiting = w.play->autoGen.listAutoGens[1];
    EXPECT_EQ(waiting->state, STATE_WAITING);
    EXPECT_FLOAT_EQ(waiting->currentTime, 6.0f);
    EXPECT_FALSE(waiting->clockCountDown->callback) << "no clock runs before its wait is over";
}

// --- Texts that must be dropped ---

// The reader takes every value the board's encoding allows in the tile grid (the level reader places
// tile ids up to 96), and nothing else.
TEST_F(SnapshotTest, ReaderTakesEveryBoardValueAndNoOther) {
    World source(40);
    source.deal(resumeLevel(), false);
    const ordered_json valid = ordered_json::parse(SnapshotData::capture(*source.map, 200).toText());
    struct Case {
        int value;
        bool read;
    };
    // Values on both sides of each limit are tried: -1 is read and -2 is not, and 100 is refused.
    // The ice code lies between codes that are read, but it belongs to the other grid and is
    // refused here.
    const Case cases[] = {{TileCode::kEmpty, true},
                          {0, true},
                          {39, true},
                          {TileCode::kLastTileId, true},
                          {TileCode::kMovingStone, true},
                          {TileCode::kFixedStone, true},
                          {TileCode::kIce, false},
                          {-2, false},
                          {100, false}};
    for (const Case& k : cases) {
        ordered_json j = valid;
        j["map_data"][0]["3"]["4"] = k.value;
        // The cell's ice is cleared, so that a stone or an empty value is judged on its own and
        // not refused for ice lying on it.
        j["map_frozen_data"][0]["3"]["4"] = TileCode::kEmpty;
        std::string error;
        EXPECT_EQ(SnapshotData::parse(j.dump(), 12, 18, error).has_value(), k.read)
            << k.value << ": " << error;
    }
}

TEST_F(SnapshotTest, BrokenSnapshotIsDroppedAndTheLevelStartsFresh) {
    World source(40);
    source.deal(resumeLevel(), false);
    source.stepSeconds(3.0);
    const std::string valid = SnapshotData::capture(*source.map, 200).toText();
    // Each edit starts from a new copy of the accepted text and changes one thing, so the drop can
    // only be due to that change.
    auto edit = [&](std::function<void(ordered_json&)> change) {
        ordered_json j = ordered_json::parse(valid);
        change(j);
        return j.dump();
    };
    struct Case {
        const char* name;
        std::string text;
    };
    // Cell (3,4) holds an ordinary tile and (4,1) the fixed stone, which is why the ice case uses
    // the latter. Row and column counts are tried off by one, such as 10 and 12 rows where 11 are
    // needed, and the generator cells just outside the 12 x 18 grid.
    const Case cases[] = {
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"not JSON", "map_data"},
        {"an array", "[1,2,3]"},
        {"no map_data", edit([](ordered_json& j) { j.erase("map_data"); })},
        {"map_data not an array", edit([](ordered_json& j) { j["map_data"] = 5; })},
        {"no boards", edit([](ordered_json& j) { j["map_data"] = ordered_json::array(); })},
        {"an id as text", edit([](ordered_json& j) { j["map_data"][0]["3"]["4"] = "5"; })},
        {"a fractional id", edit([](ordered_json& j) { j["map_data"][0]["3"]["4"] = 5.5; })},
        {"a row as an array", edit([](ordered_json& j) {
             j["map_data"][0]["3"] = ordered_json::array({1, 2});
         })},
        {"10 rows", edit([](ordered_json& j) { j["map_data"][0].erase("11"); })},
        {"12 rows", edit([](ordered_json& j) { j["map_data"][0]["12"] = j["map_data"][0]["11"]; })},
        {"a row of 16 columns", edit([](ordered_json& j) { j["map_data"][0]["5"].erase("17"); })},
        {"a column 0", edit([](ordered_json& j) { j["map_data"][0]["5"]["0"] = -1; })},
        {"id 500", edit([](ordered_json& j) { j["map_data"][0]["3"]["4"] = 500; })},
        {"id -2", edit([](ordered_json& j) { j["map_data"][0]["3"]["4"] = -2; })},
        {"the ice id in the tile grid", edit([](ordered_json& j) { j["map_data"][0]["3"]["4"] = 97; })},
        {"ice on a stone", edit([](ordered_json& j) { j["map_frozen_data"][0]["4"]["1"] = 97; })},
        {"ice value 500", edit([](ordered_json& j) { j["map_frozen_data"][0]["3"]["4"] = 500; })},
        {"one ice board for two boards",
         edit([](ordered_json& j) { j["map_data"].push_back(j["map_data"][0]); })},
        {"auto_gen not an array", edit([](ordered_json& j) { j["auto_gen"] = ordered_json::object(); })},
        {"generator below the board", edit([](ordered_json& j) { j["auto_gen"][0]["row"] = 12; })},
        {"generator left of the board", edit([](ordered_json& j) { j["auto_gen"][0]["col"] = -1; })},
        {"negative wait", edit([](ordered_json& j) { j["auto_gen"][0]["time_wait"] = -3.0; })},
        {"negative clock time", edit([](ordered_json& j) { j["auto_gen"][1]["current_clock_time"] = -0.5; })},
        {"generator kind 7", edit([](ordered_json& j) { j["auto_gen"][0]["type"] = 7; })},
        {"generator without its cell", edit([](ordered_json& j) { j["auto_gen"][0].erase("row"); })},
        {"negative countdown", edit([](ordered_json& j) { j["current_time"] = -4; })},
        {"countdown as text", edit([](ordered_json& j) { j["current_time"] = "120"; })},
        {"no countdown", edit([](ordered_json& j) { j.erase("current_time"); })},
        {"nested 100 000 deep", std::string(100000, '[') + std::string(100000, ']')},
        {"a member nested 100 000 deep",
         "{\"map_data\":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The lines of earlier cases are removed, or their message would satisfy the check for
        // "dropped" in this one.
        logLines.clear();
        store.setString("map_data", k.text);
        store.setInt("can_continue", 1);
        // Cleared first, so that a board loaded by an earlier case cannot be mistaken for the
        // result of this one. The flag set to 1 above serves the same end: the 0 expected below
        // must have been written by the load.
        GameStatic::mapData = nullptr;
        GameStatic::loadOldGameRegular();
        EXPECT_FALSE(GameStatic::hasMapData());
        EXPECT_EQ(store.getString("map_data"), "");
        EXPECT_EQ(store.getInt("can_continue", -1), 0);
        EXPECT_TRUE(logged("dropped"));

        // Handed to a board straight away, it changes nothing there: the dealt board falls into place.
        if (!jsonNestingWithin(k.text)) continue;
        // The last argument turns exceptions off, so text that is not JSON gives a discarded
        // value. The truncated text and the bare word end here, and the texts nested too deep were
        // passed over before parsing. What goes on is well formed but wrong in content.
        ordered_json j = ordered_json::parse(k.text, nullptr, false);
        if (j.is_discarded()) continue;
        World w(41);
        // Placed before the deal, because the deal looks there for a time to resume from. A broken
        // snapshot must give none, and the bar then starts from the full 300 s.
        GameStatic::mapData = j;
        w.deal(resumeLevel(), true);
        // Read before the restore is tried, so that any tile or ice it changes shows up in the
        // comparison below.
        const BoardState dealt = stateOf(w);
        w.play->_loadOldMap(j, 0);
        EXPECT_FALSE(GameStatic::hasMapData());
        EXPECT_FALSE(w.play->fill.hasLoadedSnapshot);
        w.stepSeconds(0.5);
        BoardState after = stateOf(w);
        EXPECT_EQ(after.ids, dealt.ids);
        EXPECT_EQ(after.ice, dealt.ice);
        // Only the number of generators is compared, since their times have gone on during the
        // half second.
        EXPECT_EQ(after.gens.size(), dealt.gens.size());
        expectObjectsInPlace(w, false);
        EXPECT_FLOAT_EQ(w.bar->totalTime, 300.0f);
        // Half a second has been played from a full 300 s, so about 299.5 must be left.
        EXPECT_GT(w.bar->currentTime, 299.0f) << "the countdown starts full";
    }
}

// --- Entering and starting runs ---

TEST_F(SnapshotTest, EnteringARegularRunTakesTheStoredRunAndItsLength) {
    struct Case {
        GameMode gameMode;
        int maxLevel;
    };
    for (const Case& k : {Case{Const::GAME_MODE_NORMAL, 150}, Case{Const::GAME_MODE_HARD1, 10},
                          Case{Const::GAME_MODE_HARD2, 40}}) {
        SCOPED_TRACE(static_cast<int>(k.gameMode));
        store.deleteAll();
        store.setInt("game_mode", static_cast<int>(k.gameMode));
        store.setInt("current_score_classic", 340);
        store.setInt("count_play_again", 2);
        store.setInt("num_item_type_0", 6);
        store.setInt("num_item_type_1", 7);
        store.setInt("num_item_type_3", 8);
        // The level comes from levelCurrent and not from the store, while score, item counts and
        // continues are read from stored keys.
        PlayModes::levelCurrent = 4;
        GameStatic::mapData = nullptr;
        GameStatic::loadOldGameRegular();
        EXPECT_EQ(GameStatic::currentMode, k.gameMode);
        EXPECT_EQ(GameStatic::currentLevel, 4);
        EXPECT_EQ(GameStatic::currentScore, 340);
        EXPECT_EQ(GameStatic::currentHint, 6);
        EXPECT_EQ(GameStatic::currentRandom, 7);
        EXPECT_EQ(GameStatic::currentMagicWand, 8);
        EXPECT_EQ(GameStatic::countPlayAgain, 2);
        EXPECT_EQ(GameStatic::maxLevel, k.maxLevel);
        EXPECT_FALSE(GameStatic::hasMapData()) << "no stored board";
    }
    // An empty stored board leaves what was loaded before.
    GameStatic::mapData = ordered_json::parse(smallSnapshot().toText());
    GameStatic::loadOldGameRegular();
    EXPECT_TRUE(GameStatic::hasMapData());
}

TEST_F(SnapshotTest, WonClassicLevelLeavesNothingToResumeAndTheScoreCarriesOn) {
    World w(50);
    w.deal(resumeLevel(), false);
    w.stepSeconds(2.0);
    PlayModes::currentScore = 90;
    GameStatic::saveGame();
    GameStatic::loadOldGameRegular();
    ASSERT_TRUE(GameStatic::hasMapData());
    GameStatic::saveGameWithoutMap();
    EXPECT_EQ(store.getString("map_data"), "");
    // The score in memory is zeroed, so the 90 found after loading must have come from the store.
    PlayModes::currentScore = 0;
    GameStatic::loadOldGameRegular();
    EXPECT_FALSE(GameStatic::hasMapData()) << "the next level starts fresh";
    EXPECT_EQ(GameStatic::currentScore, 90);
}

TEST_F(SnapshotTest, StartingAndEnteringTheEventRun) {
    PlayModes::levelCurrent = 3;
    // A loaded board is in place beforehand, so the check below shows that a new event run throws
    // it away.
    GameStatic::mapData = ordered_json::parse(smallSnapshot().toText());
    GameStatic::loadNewGameEvent();
    EXPECT_EQ(GameStatic::currentMode, Const::GAME_MODE_EVENT);
    EXPECT_EQ(GameStatic::currentLevel, 3);
    EXPECT_EQ(GameStatic::currentScore, 0);
    EXPECT_EQ(GameStatic::maxLevel, 10);
    EXPECT_FALSE(GameStatic::hasMapData());
    EXPECT_EQ(store.getInt("unlock_level_event", -1), 1);
    EXPECT_EQ(store.getInt("current_score_event", -1), 0);
    EXPECT_EQ(store.getInt("count_play_event_again", -1), 0);
    EXPECT_EQ(store.getInt("num_item_type_event_0", -1), 10);
    EXPECT_EQ(store.getInt("num_item_type_event_1", -1), 10);
    EXPECT_FALSE(store.hasKey("num_item_type_0")) << "the regular counts are not touched";

    store.setInt("current_score_event", 55);
    store.setInt("count_play_event_again", 1);
    // The play board's size is needed here. The 4 x 4 form would be dropped on loading, and
    // hasMapData() would then be false.
    store.setString("map_data_event", smallSnapshotOnPlayBoard());
    // The mode is set to something else first, so that the event mode seen afterwards must have
    // been set by the load.
    GameStatic::currentMode = Const::GAME_MODE_NORMAL;
    GameStatic::loadOldGameEvent();
    EXPECT_EQ(GameStatic::currentMode, Const::GAME_MODE_EVENT);
    EXPECT_EQ(GameStatic::currentScore, 55);
    EXPECT_EQ(GameStatic::countPlayAgain, 1);
    EXPECT_TRUE(GameStatic::hasMapData());
    EXPECT_FLOAT_EQ(GameStatic::mapDataTime(), 42.0f);
}

TEST_F(SnapshotTest, StartingARegularRunFromScratch) {
    PlayModes::modePlay = PlayMode::mission;
    PlayModes::levelCurrent = 6;
    store.setInt("unlock_level", 9);
    // Any non-empty text will do, since a new run has to empty the key without reading it.
    store.setString("map_data", "x");
    GameStatic::currentHint = 4;
    GameStatic::currentRandom = 2;
    GameStatic::loadNewGameRegular();
    EXPECT_EQ(GameStatic::currentLevel, 6);
    EXPECT_EQ(GameStatic::currentScore, 0);
    EXPECT_EQ(store.getInt("unlock_level", -1), 1);
    EXPECT_EQ(store.getInt("current_score", -1), 0);
    EXPECT_EQ(store.getString("map_data"), "");
    EXPECT_EQ(store.getInt("count_play_again", -1), 0);
    // A new regular run stores the counts held in memory, here 4 and 2, whereas a new event run
    // starts with 10 of each.
    EXPECT_EQ(store.getInt("num_item_type_0", -1), 4);
    EXPECT_EQ(store.getInt("num_item_type_1", -1), 2);
}

TEST_F(SnapshotTest, PlayHistoryGoesThroughThePlayLog) {
    // Both logs are static and may hold entries from earlier tests, so they are emptied before
    // anything is counted.
    GameStatic::clearLogLevelData();
    GameStatic::clearLogUseCoinData();
    GameStatic::logLevel(GameMode::normal, 2, 3, 4, 1, 500, true);
    GameStatic::logUseCoin(GameMode::hard1, 4, 5, 20, false);
    ASSERT_EQ(GameStatic::getLogLevelData().size(), 1u);
    EXPECT_EQ(GameStatic::getLogLevelData()[0]["status_name"], "Pass");
    EXPECT_EQ(GameStatic::getLogUseCoinData(), PlayLog::getLogUseCoinData());
    GameStatic::clearLogLevelData();
    EXPECT_TRUE(GameStatic::getLogLevelData().empty());
}

TEST_F(SnapshotTest, SceneInstancePublishesItsObjectsAndTheMissionLevelCount) {
    store.setInt("downloaded_level", 180);
    // num_level is static, and publish() replaces it with the stored 180. The old value is kept
    // here and put back below, so later tests do not see the change.
    const int levels = GameConfig::num_level;
    World w(60);
    Node* canvas = w.engine.createNode("Canvas");
    GameStatic* gs = w.engine.createNode("GameStatic")->addBehaviour<GameStatic>();
    gs->objects.map = w.map;
    gs->objects.timeBar = w.bar;
    gs->objects.canvas = canvas;
    gs->publish();
    EXPECT_EQ(GameStatic::map.get(), w.map);
    EXPECT_EQ(GameStatic::timeBar.get(), w.bar);
    EXPECT_EQ(GameStatic::canvas.get(), canvas);
    EXPECT_EQ(GameStatic::board(), w.map);
    EXPECT_EQ(GameConfig::num_level, 180);
    GameConfig::num_level = levels;
    // The frame after destroy() lets the removal finish before the reference is read. It must then
    // give null, not the address of a node that is gone.
    canvas->destroy();
    w.step();
    EXPECT_EQ(GameStatic::canvas.get(), nullptr) << "a reference never outlives its screen";
}
