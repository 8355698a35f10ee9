// Timed generators on a headless board: the wait and run cycle, cancelling, what the run-out ices,
// pausing with the board, the losses ice can cause, and restoring a running clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "levels/auto_gen_controller.h"
#include "levels/clock_count_down.h"
#include "levels/level_board_fixture.h"
#include "levels/level_prefabs.h"
#include "levels/logic_level.h"
#include "persistence/const.h"
#include "persistence/play_log.h"
#include "platform/engine.h"
#include "play/map_play.h"
#include "support/board_fixture.h"

namespace {

// Draws an integer `next` above the low end once, else the low end: the generators' target becomes the
// first free tile in row-major order unless a test aims elsewhere.
class PickRandom : public Random {
  public:
    // One integer draw from any caller uses this up, so a draw between aimAt() and the start of
    // the clock would take the offset meant for the clock.
    std::optional<int> next;
    int range(int lo, int hi) override {
        int k = next.value_or(0);
        next.reset();
        // The upper end is exclusive: for range(0, 4) an offset of 2 gives 2 and an offset of 7 is
        // held at 3. An empty range gives lo.
        return hi <= lo ? lo : std::min(lo + k, hi - 1);
    }
    float range(float lo, float) override { return lo; }
};

// Stands in for the play controller's frame step: created before any generator, so it runs first in
// each frame, as the board's own step does on the play screen.
class BoardStep : public Behaviour {
  public:
    // A test may destroy the board while this node lives on, so the reference is looked up and
    // tested in every frame.
    Ref<Map> map;
    void update() override {
        if (Map* m = map.get())
            if (LevelRules* rules = LevelRules::of(*m)) rules->autoGen.updateLogicAutoGen();
    }
};

// Sixteen cells from a shorter row: the missing right-hand cells are empty.
std::string row16(const std::string& tokens) {
    std::istringstream in(tokens);
    std::string t, out;
    int n = 0;
    while (in >> t) {
        // The post-increment leaves the first token without a leading space and counts it at the
        // same time.
        out += (n++ ? " " : "") + t;
    }
    // "1 1 2 2" leaves n at 4, so twelve " ." follow. A row without tokens starts with a bare ".",
    // and a row longer than sixteen is not cut.
    for (; n < 16; ++n) out += (n ? " ." : ".");
    return out + "\n";
}

// Rows given top first; the last one is row 1.
std::string rows(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) out += row16(l);
    return out;
}

}  // namespace

class AutoGenTest : public LevelBoardFixture {
  protected:
    // The order matters: the clock prefabs and the fixed random source must be in place before a
    // test makes a generator, and the BoardStep node must be older than the generators to run
    // ahead of them. The play log is static, so entries of an earlier test would otherwise be
    // counted by lostEntries().
    void SetUp() override {
        LevelBoardFixture::SetUp();
        registerLevelPrefabs(engine.prefabs());
        engine.setRandom(pick);
        PlayLog::clearLogLevelData();
        Node* n = engine.createNode("BoardStep");
        n->addBehaviour<BoardStep>()->map = map;
    }

    // Wait and run are in seconds. A failed creation is reported here but does not stop the test,
    // because an ASSERT cannot be used in a function that returns a value.
    AutoGenController* gen(int type, float wait, float run) {
        AutoGenController* g = autoGen->genAutoGen(AutoGenData(type, wait, run));
        EXPECT_NE(g, nullptr);
        return g;
    }

    // The next clock to start aims at target (a free tile that is not queued).
    void aimAt(Vec2 target) {
        // The index counts candidates in the order the generator is expected to list them. On a
        // row "1 1 2 2", aiming at (1,3) passes two free tiles and gives 2. Icing, queueing or
        // removing a tile between this call and the start of the clock would shift the count, so
        // call it last.
        int index = 0;
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 16; ++c) {
                Vec2 p(r, c);
                if (!ice->canPutFrozen(p) || autoGen->list_frozen_put.contains(p.key())) continue;
                if (p == target) {
                    pick.next = index;
                    return;
                }
                ++index;
            }
        FAIL() << "no free tile at " << target.Print();
    }

    static bool shown(const AutoGenController* g) {
        // A hidden clock is not switched off but parked at a fixed x, which is why the position
        // tells whether it can be seen.
        return g->clockCountDown->node().localPosition.x != ClockCountDown::kOutOfSight;
    }
    bool iced(Vec2 p) const { return map->MAP_FROZEN[0][p.R][p.C] == 97; }
    std::vector<Vec2> icedCells() const {
        std::vector<Vec2> out;
        // Row by row from (1,1), so the result can be compared directly with a list written in
        // that order.
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 16; ++c)
                if (iced(Vec2(r, c))) out.emplace_back(r, c);
        return out;
    }
    int lostEntries() const {
        int n = 0;
        // An entry without a status reads as -1 and is not counted as a loss.
        for (const auto& e : PlayLog::getLogLevelData())
            if (e.value("status", -1) == 0) ++n;
        return n;
    }
    // Steps until done() holds, at most maxFrames; returns the frames stepped (maxFrames + 1 if never).
    template <class F>
    int stepUntil(F done, int maxFrames) {
        // A frame is stepped before the first look, so a condition that already holds still costs
        // one frame and returns 1. Tests that add the result to a frame count rely on this.
        for (int i = 1; i <= maxFrames; ++i) {
            step();
            if (done()) return i;
        }
        return maxFrames + 1;
    }
    // A failed ASSERT leaves this helper but not the calling test, which then goes on with the
    // pair still on the board.
    void removePairByTouch(Vec2 a, Vec2 b) {
        touch(a);
        touch(b);
        step(3);  // the removal runs 0.01 s after the second touch
        ASSERT_EQ(cell(a.R, a.C), -1) << "pair " << a.Print() << b.Print() << " was not removed";
    }

    // The engine keeps using this very object after SetUp, which is how an offset set later by
    // aimAt() reaches the next draw. It therefore has to live as long as the test.
    PickRandom pick;
};

// --- The cycle ---

TEST_F(AutoGenTest, ClockAfterWaitIceAfterRunAtTheNextBoardStepThenWaitsAgain) {
    load(rows({"1 1 2 2"}));
    AutoGenController* g = gen(Const::AUTO_GEN_FROZEN, 10.0f, 5.0f);
    ClockCountDown* clock = g->clockCountDown;
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(g->map, map);
    EXPECT_FALSE(shown(g)) << "no clock before the first wait is over";

    // At 60 frames a second this is 9.97 s, just short of the 10 s wait.
    step(598);
    EXPECT_EQ(g->state, STATE_WAITING);
    // Frames are counted from the creation of the generator, so started and ended can be held
    // against 10 s (600 frames) and 15 s (900 frames).
    int started = 598 + stepUntil([&] { return g->state == STATE_RUNNING; }, 10);
    EXPECT_GE(started, 599);
    EXPECT_LE(started, 602) << "the first clock shows just after 10 s";
    ASSERT_TRUE(g->pos);
    EXPECT_EQ(*g->pos, Vec2(1, 1));
    EXPECT_TRUE(shown(g));
    // On its cell, in the board's own units: the clock hangs under the board.
    Vector3 at = map->boardRoot->transformPoint(map->POS[1][1]);
    EXPECT_FLOAT_EQ(clock->node().position().x, at.x);
    EXPECT_FLOAT_EQ(clock->node().position().y, at.y);
    EXPECT_EQ(clock->pos, Vec2(1, 1));
    EXPECT_FLOAT_EQ(clock->totalTime, 5.0f);

    // Half way: the fill shows half the run and the hand has made half a turn clockwise.
    step(150);
    // 150 frames are 2.5 s of the 5 s run, so the fill is about 0.5 and the hand stands near -180
    // degrees.
    float fill = clock->time->get<Image>()->fillAmount;
    EXPECT_NEAR(fill, 0.5f, 0.01f);
    EXPECT_NEAR(clock->direction->localRotation, -360.0f * fill, 1e-3f);

    int ended = started + 150 + stepUntil([&] { return g->state == STATE_WAITING; }, 200);
    EXPECT_GE(ended, 899);
    EXPECT_LE(ended, 903) << "the clock runs out just after 15 s";
    EXPECT_FALSE(shown(g));
    // BoardStep has already run in this frame when the generator queues its cell, so the key stays
    // in the list until the next one.
    EXPECT_TRUE(autoGen->list_frozen_put.contains("1_1"));
    EXPECT_FALSE(iced(Vec2(1, 1))) << "the ice waits for the board's step";
    // The timer starts again from 0, which gives the second clock a full wait of its own.
    EXPECT_EQ(g->currentTime, 0.0f);

    step();
    EXPECT_TRUE(iced(Vec2(1, 1)));
    EXPECT_NE(ice->getFrozen(1, 1), nullptr);
    EXPECT_TRUE(autoGen->list_frozen_put.empty());
    EXPECT_EQ(effectCount("sound_ice_add"), 1);
    // The ice on (1,1) takes the 1-1 pair out of play. Without 2-2 no pair would be left and the
    // board would start a reshuffle or be lost.
    EXPECT_FALSE(map->isReseting) << "the 2-2 pair is still there";

    int next = stepUntil([&] { return g->state == STATE_RUNNING; }, 700);
    EXPECT_GE(next, 595);
    EXPECT_LE(next, 605) << "the next clock shows about 10 s after the last one ran out";
    ASSERT_TRUE(g->pos);
    // No offset is set, so the draw takes the first free tile, and with (1,1) iced that is (1,2).
    EXPECT_EQ(*g->pos, Vec2(1, 2)) << "the iced tile is no target any more";
}

// --- Cancelling ---

// The clock aims at (2,5); each pair touches it from one side, or not at all.
const std::string kAroundTarget = rows({
    ". . . 2 2 7 7",
    ". . 3 3 1 4 4",
    ". . . . 5 5 . . . 6 6",
});
// The clock stands on a tile of the 1-1 pair itself, at (2,5) and (2,6). Once that pair is gone
// the next clock ices (1,10), and 8-8 still leaves a pair so that the level goes on.
const std::string kTargetInPair = rows({
    ". . . . 1 1",
    ". . . . . . . . . 6 6 . 8 8",
});

// One removal while a clock runs on (2,5): a and b are touched in that order, and cancels tells
// whether the clock must give up.
struct CancelCase {
    const char* name;
    // Not owned: it points to one of the two boards above, which live as long as the program.
    const std::string* board;
    Vec2 a, b;
    bool cancels;
};

class AutoGenCancelTest : public AutoGenTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(AutoGenCancelTest, ARemovalOnOrNextToTheClockHidesItAndNoIceComes) {
    const CancelCase& k = GetParam();
    const Vec2 target(2, 5);
    load(*k.board);
    AutoGenController* g = gen(Const::AUTO_GEN_FROZEN, 1.0f, 3.0f);
    // On kAroundTarget four free tiles in row 1 and two in row 2 come before (2,5), so the offset
    // is 6.
    aimAt(target);
    stepUntil([&] { return g->state == STATE_RUNNING; }, 90);
    ASSERT_TRUE(g->pos);
    ASSERT_EQ(*g->pos, target);

    removePairByTouch(k.a, k.b);
    // The lock is the generator's own note that this run must not produce ice. Hiding the clock is
    // a separate effect, so both are checked.
    EXPECT_EQ(g->isLock, k.cancels);
    EXPECT_EQ(shown(g), !k.cancels) << "a cancelled clock leaves at once";
    EXPECT_EQ(g->state, STATE_RUNNING) << "and keeps running out of sight";

    stepUntil([&] { return g->state == STATE_WAITING; }, 240);
    // A run-out merely queues the cell. One more board step is needed before the absence of ice
    // means anything.
    step();
    if (k.cancels) {
        EXPECT_TRUE(icedCells().empty());
    } else {
        EXPECT_EQ(icedCells(), std::vector<Vec2>{target});
    }
    // The end of the run has to clear the lock, or the cancelled generator would produce nothing
    // from then on.
    EXPECT_FALSE(g->isLock);

    // The cycle restarts: the next clock ices its tile.
    const size_t before = icedCells().size();
    // The offset was used up by the first clock, so this one takes the first free tile, which
    // differs from the target in both boards.
    stepUntil([&] { return g->state == STATE_RUNNING; }, 90);
    EXPECT_TRUE(shown(g));
    stepUntil([&] { return g->state == STATE_WAITING; }, 240);
    step();
    // The count goes from 0 to 1 after a cancelled clock and from 1 to 2 after one that iced its
    // tile.
    EXPECT_EQ(icedCells().size(), before + 1);
}

// Row 1 is the bottom row, so "above" removes (3,5) and "below" removes (1,5). In "diagonal" the
// nearest removed cell is (3,6), which meets (2,5) at a corner and must not cancel.
INSTANTIATE_TEST_SUITE_P(Sides, AutoGenCancelTest,
                         ::testing::Values(CancelCase{"above", &kAroundTarget, {3, 4}, {3, 5}, true},
                                           CancelCase{"below", &kAroundTarget, {1, 5}, {1, 6}, true},
                                           CancelCase{"left", &kAroundTarget, {2, 3}, {2, 4}, true},
                                           CancelCase{"right", &kAroundTarget, {2, 6}, {2, 7}, true},
                                           CancelCase{"onTheCell", &kTargetInPair, {2, 5}, {2, 6}, true},
                                           CancelCase{"diagonal", &kAroundTarget, {3, 6}, {3, 7}, false},
                                           CancelCase{"far", &kAroundTarget, {1, 10}, {1, 11}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoGenTest, ARemovalWhileWaitingLeavesTheNextClockAlone) {
    load(rows({
        ". . . 2 2",
        "1 1 . . . 3 3",
    }));
    AutoGenController* g = gen(Const::AUTO_GEN_FROZEN, 1.0f, 1.0f);
    aimAt(Vec2(1, 6));
    // Waiting alone would already hold before the first clock. The empty queue and the ice on
    // (1,6) show that a whole cycle is over, board step included.
    stepUntil(
        [&] { return g->state == STATE_WAITING && autoGen->list_frozen_put.empty() && iced(Vec2(1, 6)); },
        200);
    ASSERT_TRUE(iced(Vec2(1, 6)));
    // (1,7) and the old target's neighbour go while no clock runs.
    map->updateClockState(Vec2(1, 7));
    // The last clock stood on (1,6), right beside (1,7). A lock taken from that old cell would
    // carry over and suppress the next ice.
    EXPECT_FALSE(g->isLock);
    // The iced (1,6) no longer counts as a candidate: (1,1), (1,2) and (1,7) come first, which
    // makes the offset 3.
    aimAt(Vec2(2, 4));
    stepUntil([&] { return g->state == STATE_RUNNING; }, 90);
    stepUntil([&] { return g->state == STATE_WAITING; }, 90);
    step();
    EXPECT_TRUE(iced(Vec2(2, 4)));
}

// --- What stands on the cell when the clock runs out ---

// Column 5 slides down when (1,5) goes with its partner at (1,1); the clock aims at (3,5), two cells
// above the removed tile, so it is not cancelled.
struct RunOutCase {
    const char* name;
    std::string board;
    bool removePair;
    // The cell gets its ice from the test while the clock runs, so the run-out finds it iced
    // already.
    bool iceMeanwhile;
    std::vector<Vec2> icedAfter;
    // Counts what the run-out adds. It is 0 for ice put there by the test, although icedAfter
    // still lists the cell.
    int iceAddSounds;
};

class AutoGenRunOutTest : public AutoGenTest, public ::testing::WithParamInterface<RunOutCase> {};

TEST_P(AutoGenRunOutTest, TheRunOutIcesWhateverTileStandsOnTheCellThen) {
    const RunOutCase& k = GetParam();
    // The constraint covers the whole board, rows 1 to 10 and columns 1 to 16, so column 5 closes
    // up once (1,5) is gone.
    setLevel(R"("constraint":[{"direction":4,"cell1":{"row":1,"col":1},"cell2":{"row":10,"col":16}}])");
    load(k.board);
    // Read before the removal, because afterwards this tile stands one row lower. In the boards of
    // three rows (4,5) is empty and the value is not used.
    const int slidIn = cell(4, 5);
    AutoGenController* g = gen(Const::AUTO_GEN_FROZEN, 1.0f, 3.0f);
    aimAt(Vec2(3, 5));
    stepUntil([&] { return g->state == STATE_RUNNING; }, 90);
    ASSERT_TRUE(g->pos);
    ASSERT_EQ(*g->pos, Vec2(3, 5));
    if (k.removePair) removePairByTouch(Vec2(1, 1), Vec2(1, 5));
    if (k.iceMeanwhile) addIce(Vec2(3, 5));
    step(10);
    // A tile leaving (3,5) by sliding is no removal. A lock here would mean that the slide, and
    // not just the eaten pair, cancels the clock.
    EXPECT_FALSE(g->isLock);

    stepUntil([&] { return g->state == STATE_WAITING; }, 240);
    step();
    EXPECT_EQ(icedCells(), k.icedAfter);
    EXPECT_EQ(effectCount("sound_ice_add"), k.iceAddSounds);
    if (k.removePair && !k.icedAfter.empty()) {
        EXPECT_EQ(cell(3, 5), slidIn) << "the tile that slid in";
    }
    // Expects one entry for an iced cell and none for an empty one. For ice added meanwhile this
    // shows that the run-out did not list the cell a second time.
    EXPECT_EQ(std::count(ice->list_block_frozen->begin(), ice->list_block_frozen->end(), Vec2(3, 5)),
              static_cast<std::ptrdiff_t>(k.icedAfter.size()));
}

// In the first board column 5 holds 7, 2, 3, 4 from the bottom. Removing the 7 leaves 2, 3, 4, so
// the clock on (3,5) finds the 4 and ices it. The second board has no fourth tile, so after the
// slide (3,5) is empty and nothing is iced. The 8-8 pair keeps a move on the board in every case.
INSTANTIATE_TEST_SUITE_P(
    WhatStandsThere, AutoGenRunOutTest,
    ::testing::Values(RunOutCase{"anotherTileSlidIn",
                                 rows({". . . . 4", ". . . . 3", ". . . . 2",
                                       "7 . . . 7 . . . . 2 . 3 . 4 8 8"}),
                                 true,
                                 false,
                                 {Vec2(3, 5)},
                                 1},
                      RunOutCase{"cellEmptied",
                                 rows({". . . . 3", ". . . . 2", "7 . . . 7 . . . . 2 . 3 . . 8 8"}),
                                 true,
                                 false,
                                 {},
                                 0},
                      RunOutCase{"icedMeanwhile",
                                 rows({". . . . 3", ". . . . 2", "7 . . . 7 . . . . 2 . 3 . . 8 8"}),
                                 false,
                                 true,
                                 {Vec2(3, 5)},
                                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoGenTest, WithNoTileFreeOfIceTheClockRunsLockedOutOfSight) {
    load(rows({"1 1 2 2"}));
    for (int c = 1; c <= 4; ++c) addIce(Vec2(1, c));
    AutoGenController* g = gen(Const::AUTO_GEN_FROZEN, 1.0f, 2.0f);
    // Wait and run together take about 3 s. That is less than the five-second check needs to find
    // this fully iced board and lose the level.
    stepUntil([&] { return g->state == STATE_RUNNING; }, 90);
    EXPECT_FALSE(g->pos);
    EXPECT_TRUE(g->isLock);
    EXPECT_FALSE(shown(g));
    EXPECT_TRUE(static_cast<bool>(g->clockCountDown->callback)) << "the clock still counts";
    // The end of the run is what brings the generator back to waiting, so a clock without a target
    // must still count down or the generator would be stuck.
    stepUntil([&] { return g->state == STATE_WAITING; }, 150);
    EXPECT_EQ(g->state, STATE_WAITING);
    step();
    EXPECT_TRUE(autoGen->list_frozen_put.empty());
    EXPECT_EQ(effectCount("sound_ice_add"), 0);
    EXPECT_FALSE(g->isLock);
}

class AutoGenKindTest : public AutoGenTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoGenKindTest, GeneratorsOfOtherKindsRunTheirClocksAndProduceNothing) {
    load(rows({"1 1 2 2"}));
    AutoGenController* g = gen(GetParam(), 1.0f, 1.0f);
    // The second round shows that a run-out without a product still resets the generator for
    // another clock.
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        stepUntil([&] { return g->state == STATE_RUNNING; }, 90);
        EXPECT_EQ(g->state, STATE_RUNNING);
        EXPECT_TRUE(shown(g));
        stepUntil([&] { return g->state == STATE_WAITING; }, 90);
        EXPECT_EQ(g->state, STATE_WAITING);
        // Looked at before the next step, since the board step would empty the queue and hide a
        // cell that was queued by mistake.
        EXPECT_TRUE(autoGen->list_frozen_put.empty());
        step();
    }
    EXPECT_TRUE(icedCells().empty());
    EXPECT_EQ(effectCount("sound_ice_add"), 0);
}

// The combined kind is listed as well: its name mentions ice, yet it is expected to queue none.
INSTANTIATE_TEST_SUITE_P(Kinds, AutoGenKindTest,
                         ::testing::Values(Const::NOT_AUTO_GEN, Const::AUTO_GEN_KOBBLE,
                                           Const::AUTO_GEN_FROZEN_AND_KOBBLE));

// --- Pausing with the board ---

struct PauseCase {
    MapState state;
    bool pauses;
};

class AutoGenPauseTest : public AutoGenTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(AutoGenPauseTest, PausingTheBoardStopsEveryGeneratorAndPlayingResumesThem) {
    const PauseCase& k = GetParam();
    load(rows({"1 1 2 2"}));
    // After 2 s this clock is about 1 s into its 10 s run. Even when nothing pauses it, the
    // further 4 s of the test do not bring it to its end.
    AutoGenController* running = gen(Const::AUTO_GEN_FROZEN, 1.0f, 10.0f);
    // With a wait of 50 s this one stays without a clock throughout, so pausing is checked in both
    // phases.
    AutoGenController* waiting = gen(Const::AUTO_GEN_FROZEN, 50.0f, 1.0f);
    stepSeconds(2.0);
    ASSERT_EQ(running->state, STATE_RUNNING);
    const float clockTime = running->clockCountDown->currentTime;
    const float genTime = running->currentTime;
    const float waitTime = waiting->currentTime;
    const float checkTime = autoGen->currentAutoGenTime;

    // Two things depend on the state here. The generators stop for pause and result, while the
    // board step needs playing, so eating and dialog_recover leave the clocks running but hold the
    // five-second timer.
    map->changeState(k.state);
    for (AutoGenController* g : {running, waiting}) {
        EXPECT_EQ(g->isPlay, !k.pauses);
        EXPECT_EQ(g->clockCountDown->isRunning, !k.pauses);
    }
    stepSeconds(3.0);
    if (k.pauses) {
        // Compared exactly, because a paused timer must not gain even a single frame.
        EXPECT_EQ(running->currentTime, genTime);
        EXPECT_EQ(running->clockCountDown->currentTime, clockTime);
        EXPECT_EQ(waiting->currentTime, waitTime);
        EXPECT_TRUE(shown(running)) << "a paused clock stays on its cell";
    } else {
        EXPECT_NEAR(running->clockCountDown->currentTime, clockTime + 3.0f, 0.05f);
    }
    EXPECT_EQ(autoGen->currentAutoGenTime, checkTime) << "the board step waits for playing";

    map->changeState(MapState::playing);
    EXPECT_TRUE(running->isPlay);
    EXPECT_TRUE(running->clockCountDown->isRunning);
    const float resumedAt = running->clockCountDown->currentTime;
    stepSeconds(1.0);
    EXPECT_NEAR(running->clockCountDown->currentTime, resumedAt + 1.0f, 0.05f);
    // The 3 s in the other state count unless the generators were paused: the timer goes from 2 s
    // to 3 s, or else to 6 s.
    EXPECT_NEAR(waiting->currentTime, waitTime + (k.pauses ? 1.0f : 4.0f), 0.05f);
    EXPECT_EQ(running->state, STATE_RUNNING) << "resumed where it was, not restarted";
}

INSTANTIATE_TEST_SUITE_P(States, AutoGenPauseTest,
                         ::testing::Values(PauseCase{MapState::pause, true},
                                           PauseCase{MapState::result, true},
                                           PauseCase{MapState::eating, false},
                                           PauseCase{MapState::dialog_recover, false}),
                         [](const auto& info) {
                             // The default stands for dialog_recover. Another state added to the
                             // list needs a case of its own, since two tests of one suite cannot
                             // share a name.
                             switch (info.param.state) {
                                 case MapState::pause:
                                     return std::string("pause");
                                 case MapState::result:
                                     return std::string("result");
                                 case MapState::eating:
                                     return std::string("eating");
                                 default:
                                     return std::string("dialogRecover");
                             }
                         });

TEST_F(AutoGenTest, PlayingAgainWhilePlayingLeavesAPausedGeneratorPaused) {
    load(rows({"1 1 2 2"}));
    AutoGenController* g = gen(Const::AUTO_GEN_FROZEN, 1.0f, 1.0f);
    g->pauseClockCountDown();
    // The board is playing already, so this is no change of state and must not resume a generator
    // that was paused on its own.
    map->changeState(MapState::playing);
    EXPECT_FALSE(g->isPlay);
    stepSeconds(2.0);
    // The pause came before the first frame, so the wait has not begun.
    EXPECT_EQ(g->currentTime, 0.0f);
}

// --- Losses ---

struct LossCase {
    const char* name;
    std::string board;
    bool loses;
};

class AutoGenLossTest : public AutoGenTest, public ::testing::WithParamInterface<LossCase> {
  protected:
    // The failure panel that follows a loss is the play screen's.
    void SetUp() override {
        AutoGenTest::SetUp();
        useRules<MapPlay>();
    }
};

// The first tile is iced; what is left holds no pair.
TEST_P(AutoGenLossTest, IceLeavingNoPairLosesWithFewTilesAndReshufflesWithMore) {
    const LossCase& k = GetParam();
    load(k.board);
    // A reshuffle uses one up, which makes the 2 checked below a sign that exactly one took place.
    map->_numberResetMap = 3;
    gen(Const::AUTO_GEN_FROZEN, 1.0f, 1.0f);
    stepUntil([&] { return iced(Vec2(1, 1)); }, 200);
    ASSERT_TRUE(iced(Vec2(1, 1)));
    EXPECT_EQ(map->isGameOver, k.loses) << "decided in the step that puts the ice on";
    EXPECT_EQ(lostEntries(), k.loses ? 1 : 0);
    EXPECT_EQ(map->isReseting, !k.loses);
    EXPECT_EQ(effectCount("sound_shuffle"), k.loses ? 0 : 1);

    // Half a second for what the ice set off, either the failure panel or the reshuffle, to come
    // to its end.
    step(30);
    if (k.loses) {
        EXPECT_EQ(map->mapState, MapState::dialog_recover) << "the failure panel follows";
        // Longer than the interval of the periodic check, so a second report of the same loss
        // would show.
        stepSeconds(6.0);
        EXPECT_EQ(lostEntries(), 1) << "logged once";
    } else {
        EXPECT_FALSE(map->isGameOver);
        EXPECT_FALSE(map->isReseting);
        EXPECT_EQ(map->_numberResetMap, 2);
        // A reshuffle is of use when it yields a pair that can be eaten, not just when it has
        // finished.
        EXPECT_GT(map->getNumberKobbleCanEat(0), 0);
    }
}

// With "1 1 . . 2" the ice on (1,1) leaves 1 and 2 free, and three tiles are too few to reshuffle,
// so the level is lost. With a fourth tile the same lack of a pair leads to a reshuffle.
INSTANTIATE_TEST_SUITE_P(TilesLeft, AutoGenLossTest,
                         ::testing::Values(LossCase{"three", rows({"1 1 . . 2"}), true},
                                           LossCase{"four", rows({"1 1 . . 2 . . 3"}), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoGenTest, TheFiveSecondCheckFindsAnAllFrozenBoard) {
    // No generator ices anything here: the check runs in every level.
    load(rows({"1 1 2 2 3 3"}));
    // (1,6) stays free. One free tile cannot form a pair, so the board still counts as all frozen.
    for (int c = 1; c <= 5; ++c) addIce(Vec2(1, c));
    // No clock comes up within the test, so the loss can be put down to the check alone.
    AutoGenController* g = gen(Const::AUTO_GEN_FROZEN, 100.0f, 1.0f);
    map->currentTime = 42.0f;

    stepSeconds(4.9);
    EXPECT_FALSE(map->isGameOver);
    // A pair check under way holds the test back until it is over.
    map->checking_paire = true;
    stepSeconds(0.5);
    EXPECT_FALSE(map->isGameOver);
    map->checking_paire = false;
    // One frame is enough: the timer passed its limit while the pair check held it back, so the
    // test is due at once.
    step();
    EXPECT_TRUE(map->isGameOver);
    EXPECT_EQ(map->lastTime, 42.0f);
    EXPECT_EQ(lostEntries(), 1);
    EXPECT_FALSE(g->isPlay);
    EXPECT_FALSE(g->clockCountDown->isRunning);
    EXPECT_FALSE(shown(g));
    EXPECT_EQ(autoGen->currentAutoGenTime, 0.0f);

    // A lost level stops the generators as well as the board step, so the waiting timer must stand
    // still from here.
    const float stopped = g->currentTime;
    stepSeconds(6.0);
    EXPECT_EQ(lostEntries(), 1) << "the board step stops once the level is lost";
    EXPECT_EQ(g->currentTime, stopped);
}

TEST_F(AutoGenTest, TheFiveSecondCheckLeavesAPlayableBoardAlone) {
    load(rows({"1 1 2 2 3"}));
    addIce(Vec2(1, 5));
    // Long enough for two checks, after about 5 s and 10 s.
    stepSeconds(11.0);
    EXPECT_FALSE(map->isGameOver);
    EXPECT_EQ(lostEntries(), 0);
    // The check refreshed the grouping lists the generated ice would otherwise wait for.
    EXPECT_EQ(ice->list_block_frozen_normal, std::vector<Vec2>{Vec2(1, 5)});
}

TEST_F(AutoGenTest, ALossFoundByTheIceIsLoggedOnceWhenTheCheckFallsInTheSameStep) {
    // Icing (1,1) leaves one free tile: no pair with two tiles, and an all-frozen board as well.
    load(rows({"1 1"}));
    autoGen->list_frozen_put.add(Vec2(1, 1));
    // With the timer at its limit and a cell in the queue, a single board step both puts the ice
    // on and runs the periodic check. Both find the loss, and the second must not log it again.
    autoGen->currentAutoGenTime = autoGen->time_update_list_frozen;
    step();
    EXPECT_TRUE(iced(Vec2(1, 1)));
    EXPECT_TRUE(map->isGameOver);
    EXPECT_EQ(lostEntries(), 1);
}

// --- Shared cells ---

TEST_F(AutoGenTest, TwoClocksOnOneCellIceItOnce) {
    load(rows({"1 1 2 2"}));
    AutoGenController* a = gen(Const::AUTO_GEN_FROZEN, 1.0f, 1.0f);
    AutoGenController* b = gen(Const::AUTO_GEN_FROZEN, 1.0f, 1.0f);
    // The target of a running clock is not reserved. Without an offset both draws take the first
    // free tile, so both clocks stand on (1,1).
    stepUntil([&] { return a->state == STATE_RUNNING && b->state == STATE_RUNNING; }, 90);
    ASSERT_TRUE(a->pos && b->pos);
    ASSERT_EQ(*a->pos, *b->pos);
    stepUntil([&] { return a->state == STATE_WAITING && b->state == STATE_WAITING; }, 90);
    // The queue is kept by cell key, so two run-outs on the same cell leave a single entry.
    EXPECT_EQ(autoGen->list_frozen_put.size(), 1u);
    step();
    EXPECT_EQ(icedCells(), std::vector<Vec2>{*a->pos});
    EXPECT_EQ(effectCount("sound_ice_add"), 1);
    EXPECT_EQ(std::count(ice->list_block_frozen->begin(), ice->list_block_frozen->end(), *a->pos), 1);
    // The grid and the list could look right with two ice blocks lying over each other, so the
    // nodes named after the cell are counted too. Destroyed ones may still hang under the board
    // and are skipped.
    int blocks = 0;
    for (Node* ch : map->node().children())
        if (!ch->isDestroyed() && ch->name == "frozen_" + a->pos->key()) ++blocks;
    EXPECT_EQ(blocks, 1);
}

TEST_F(AutoGenTest, TargetsAreUniformOverFreeTilesAndSkipQueuedIcedAndEmptyCells) {
    // The fixed source would return the first tile every time. The spread of the targets needs the
    // fixture's own generator.
    engine.setRandom(random);
    load(rows({"1 # 2 %", "3 . 4 5"}));
    addIce(Vec2(1, 3));
    autoGen->list_frozen_put.add(Vec2(1, 4));
    std::map<std::string, int> seen;
    // 900 draws over three tiles make 300 each on average. The bounds of 240 and 360 lie more than
    // four standard deviations away.
    for (int i = 0; i < 900; ++i) {
        OptVec2 p = autoGen->getNextAutoGenFrozenPos();
        ASSERT_TRUE(p);
        seen[p->key()] += 1;
    }
    // Free tiles left: (1,1) and (2,1), (2,3).
    EXPECT_EQ(seen.size(), 3u);
    for (const char* key : {"1_1", "2_1", "2_3"}) {
        EXPECT_GT(seen[key], 240) << key;
        EXPECT_LT(seen[key], 360) << key;
    }

    // Once the queue is emptied, the cell can be chosen again.
    autoGen->list_frozen_put.entries.clear();
    bool chosen = false;
    // One tile in four is the cell looked for, so 200 draws without it are practically impossible.
    for (int i = 0; i < 200 && !chosen; ++i) chosen = autoGen->getNextAutoGenFrozenPos() == Vec2(1, 4);
    EXPECT_TRUE(chosen);

    // These are the four free tiles. (1,3) is iced and was no candidate in the first place.
    for (Vec2 p : {Vec2(1, 1), Vec2(2, 1), Vec2(2, 3), Vec2(1, 4)}) autoGen->list_frozen_put.add(p);
    EXPECT_FALSE(autoGen->getNextAutoGenFrozenPos()) << "none when every free tile is queued";
}

TEST_F(AutoGenTest, AClockStartingWhileACellIsQueuedAimsElsewhere) {
    load(rows({"1 1 2 2"}));
    // While a pair is eaten the board step does not run, so a run-out cell stays queued.
    map->mapState = MapState::eating;
    autoGen->list_frozen_put.add(Vec2(1, 1));
    AutoGenController* g = gen(Const::AUTO_GEN_FROZEN, 0.5f, 5.0f);
    stepUntil([&] { return g->state == STATE_RUNNING; }, 60);
    ASSERT_TRUE(g->pos);
    // (1,1) has no ice yet, so the grid alone would still offer it. It is the queue that rules it
    // out.
    EXPECT_EQ(*g->pos, Vec2(1, 2));
    EXPECT_FALSE(iced(Vec2(1, 1)));
    // Assigned directly, as above, so the generators are not paused or resumed by a change of
    // state.
    map->mapState = MapState::playing;
    step();
    EXPECT_TRUE(iced(Vec2(1, 1)));
    EXPECT_TRUE(autoGen->list_frozen_put.empty());
}

// --- Restoring ---

TEST_F(AutoGenTest, ARestoredGeneratorResumesItsClockAtItsCellAndTime) {
    load(rows({"1 1 2 2 3 3"}));
    AutoGenController* g = nullptr;
    bool setInTheSameFrame = false;
    // Restored from inside a frame, as the play screen's start does: the clock is set when that frame ends.
    engine.start(&map->node(), [&]() -> Routine {
        co_await NextFrame{};
        // The generator's own time is 12 s, and its clock is 3 s into a run of 5 s on (1,4).
        g = autoGen->genAutoGenFix(AutoGenData(Const::AUTO_GEN_FROZEN, 10.0f, 5.0f), 12.0f, 3.0f, Vec2(1, 4));
        // A coroutine cannot contain the plain return that an ASSERT expands to, so a failed
        // restore ends the routine here and is reported after the step.
        if (!g) co_return;
        EXPECT_EQ(g->state, STATE_RUNNING);
        EXPECT_EQ(g->currentTime, 12.0f);
        EXPECT_FALSE(g->clockCountDown->callback) << "not before the end of the frame";
        co_await EndOfFrame{};
        setInTheSameFrame = static_cast<bool>(g->clockCountDown->callback);
    });
    step();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(setInTheSameFrame);
    ASSERT_EQ(autoGen->listAutoGens.size(), 1u);
    ASSERT_TRUE(g->pos);
    EXPECT_EQ(*g->pos, Vec2(1, 4));
    ClockCountDown* clock = g->clockCountDown;
    EXPECT_FLOAT_EQ(clock->currentTime, 3.0f);
    EXPECT_FLOAT_EQ(clock->totalTime, 5.0f);
    EXPECT_EQ(clock->pos, Vec2(1, 4));
    EXPECT_TRUE(shown(g));
    EXPECT_FLOAT_EQ(clock->node().position().x, map->boardRoot->transformPoint(map->POS[1][4]).x);

    // 3 s of 5 s are gone, which leaves 2 s or 120 frames.
    int ended = stepUntil([&] { return g->state == STATE_WAITING; }, 300);
    EXPECT_GE(ended, 119);
    EXPECT_LE(ended, 123) << "two seconds were left";
    step();
    EXPECT_EQ(icedCells(), std::vector<Vec2>{Vec2(1, 4)});
    // Had the restored 12 s been kept as the start of the wait, the next clock would have shown at
    // once.
    int next = stepUntil([&] { return g->state == STATE_RUNNING; }, 700);
    EXPECT_NEAR(next, 600, 5) << "then the usual wait, from 0";
}

TEST_F(AutoGenTest, ACancelReachesARestoredClock) {
    load(rows({"1 1 2 2 3 3"}));
    AutoGenController* g =
        autoGen->genAutoGenFix(AutoGenData(Const::AUTO_GEN_FROZEN, 10.0f, 5.0f), 0.0f, 1.0f, Vec2(1, 4));
    // The restored clock is set at the end of a frame, so one has to pass before a removal can
    // cancel it.
    step();
    removePairByTouch(Vec2(1, 5), Vec2(1, 6));
    EXPECT_TRUE(g->isLock);
    // About 4 s of the run were left, so it is over by now, while the next clock is still far off
    // behind its 10 s wait. Any ice would come from the cancelled run.
    stepSeconds(5.0);
    EXPECT_TRUE(icedCells().empty());
}

// --- Creation and the clock's frame ---

TEST_F(AutoGenTest, AGeneratorHangsUnderFirstKeepingItsPlaceOrElseUnderTheBoard) {
    AutoGenController* plain = gen(Const::AUTO_GEN_FROZEN, 1.0f, 1.0f);
    EXPECT_EQ(plain->node().parent(), &map->node());

    Node* first = engine.createNode("First");
    // First and the board get different places, so the position checked below tells which of the
    // two the generator kept: it hangs under First at (30,40) but stands at (5,6), where the board
    // is.
    first->localPosition = Vector3(30.0f, 40.0f, 0.0f);
    map->node().localPosition = Vector3(5.0f, 6.0f, 0.0f);
    AutoGenController* g = gen(Const::AUTO_GEN_FROZEN, 1.0f, 1.0f);
    EXPECT_EQ(g->node().parent(), first);
    EXPECT_FLOAT_EQ(g->node().position().x, 5.0f);
    EXPECT_FLOAT_EQ(g->node().position().y, 6.0f);
    EXPECT_EQ(g->map, map);
    EXPECT_EQ(autoGen->listAutoGens, (std::vector<AutoGenController*>{plain, g}));
}

TEST_F(AutoGenTest, AGeneratorOutlivingItsBoardGoesQuiet) {
    // With this node present the generator hangs under it and survives the board. Under the board
    // it would be destroyed along with it and g could not be used below.
    engine.createNode("First");
    load(rows({"1 1"}));
    AutoGenController* g = gen(Const::AUTO_GEN_FROZEN, 0.5f, 0.5f);
    map->node().destroy();
    step();
    // Time for about two cycles of 0.5 s wait and 0.5 s run, each starting and ending a clock
    // without a board to aim at.
    stepSeconds(2.0);
    EXPECT_FALSE(shown(g));
    EXPECT_EQ(g->state, STATE_WAITING) << "its clocks still come and go";
}

TEST_F(AutoGenTest, TheClockIsOneCellWideOnTheBoardAndOnACanvas) {
    // Under the board (world units) and under an interface node "First" (canvas units): either way the
    // clock picture is scaled to one cell and its frame to the picture.
    load(rows({"1 1"}));
    for (bool onCanvas : {false, true}) {
        SCOPED_TRACE(onCanvas);
        // First is created inside Canvas, and parent() then leads back to the outer node, which
        // gets the component. First stays from here on, so the canvas pass has to come second.
        if (onCanvas) engine.createNode("First", engine.createNode("Canvas"))->parent()->add<Canvas>();
        AutoGenController* g = gen(Const::AUTO_GEN_FROZEN, 0.1f, 5.0f);
        stepUntil([&] { return g->state == STATE_RUNNING; }, 30);
        ClockCountDown* clock = g->clockCountDown;
        // The side of one cell in the units of the parent: canvas units from the map, or the cell
        // width times the scale of the board.
        const float s = onCanvas ? map->getUISize() : Map::CELL_WIDH * map->boardRoot->lossyScale().x;
        const float w = clock->clock->get<Image>()->size.x;
        ASSERT_GT(s, 0.0f);
        Image* frame = clock->position->get<Image>();
        ASSERT_NE(frame, nullptr);
        EXPECT_FLOAT_EQ(frame->size.x, w);
        // The frame keeps the picture's size, and the scale brings it to one cell. The tolerance
        // is relative because the two passes use very different units.
        EXPECT_NEAR(w * clock->position->lossyScale().x, s, s * 1e-4f);
        if (onCanvas) {
            EXPECT_FLOAT_EQ(clock->position->localPosition.x, map->getUIPosition(Vec2(1, 1)).x);
        }
        // Removes this pass's generator before the next one makes its own.
        autoGen->destroyAutoGens();
        step();
    }
}

TEST_F(AutoGenTest, GeneratorsLeaveTheListWhenFreed) {
    AutoGenController* a = gen(Const::AUTO_GEN_FROZEN, 1.0f, 1.0f);
    AutoGenController* b = gen(Const::AUTO_GEN_FROZEN, 1.0f, 1.0f);
    // Here the node is destroyed from outside, and the generator has to take itself off the list.
    // destroyAutoGens() below empties the list at once, without waiting for a frame.
    a->node().destroy();
    step();
    EXPECT_EQ(autoGen->listAutoGens, std::vector<AutoGenController*>{b});
    autoGen->destroyAutoGens();
    EXPECT_TRUE(autoGen->listAutoGens.empty());
    step();
    // Both calls go through the list of generators. An entry left behind would lead them to a
    // freed object.
    map->updateClockState(Vec2(1, 1));
    map->changeState(MapState::pause);
    EXPECT_EQ(map->node().find("AutoGen"), nullptr);
}
