// The saved game on the real play screen: written on its first frame and after a pair, and resumed by
// the next classic screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "board/int_grid.h"
#include "game_play_fixture.h"
#include "levels/auto_gen_controller.h"
#include "levels/clock_count_down.h"
#include "play/game_static.h"
#include "play/snapshot_data.h"
#include "support/board_text.h"
#include "support/level_invariants.h"

namespace play_test {

using SnapshotOnScreen = GamePlayFixture;

TEST_F(SnapshotOnScreen, ClassicScreenLeftAfterAPairResumesItsBoard) {
    PlayModes::modePlay = PlayMode::classic;
    putLevel("Classic", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {1, 5, 1}, {1, 6, 1}, {2, 8, 2}, {2, 9, 2}}));
    open();
    EXPECT_FALSE(store.getString("map_data").empty()) << "the first frame writes the board";
    EXPECT_EQ(store.getInt("can_continue", 0), 1);
    pair({1, 1}, {1, 2});
    ASSERT_EQ(map->MAP[0][1][1], -1);
    const IntGrid left = map->MAP[0];
    const std::string saved = store.getString("map_data");

    GameStatic::loadOldGameRegular();
    ASSERT_TRUE(GameStatic::hasMapData());
    engine.scenes().load(kPlaySceneName);
    reopen();
    EXPECT_EQ(level_invariants::firstBroken(*map), "");
    EXPECT_TRUE(map->MAP[0] == left) << "the pair removed before leaving stays removed";
    EXPECT_EQ(map->getKobble(1, 1), nullptr);
    ASSERT_NE(map->getKobble(1, 5), nullptr);
    EXPECT_EQ(map->mapState, MapState::playing);
}

// Left after two pairs with ice on the board and a generator's clock running, the next classic
// screen finds every id, the ice, the clock with its elapsed times and the countdown's whole seconds.
TEST_F(SnapshotOnScreen, ClassicScreenLeftAfterPairsResumesIceClocksAndCountdown) {
    PlayModes::modePlay = PlayMode::classic;
    nlohmann::json level = nlohmann::json::parse(levelJson({{1, 1, 0},
                                                            {1, 2, 0},
                                                            {1, 5, 1},
                                                            {1, 6, 1},
                                                            {3, 8, 2},
                                                            {3, 9, 2},
                                                            {5, 4, 3},
                                                            {5, 5, 3},
                                                            {7, 10, 4},
                                                            {7, 11, 4},
                                                            {9, 2, 5},
                                                            {9, 3, 5}},
                                                           200.0f));
    level["list_map"][0]["frozens_fixed"] = {{{"row", 5}, {"col", 4}}};
    level["auto_gen"] = {{{"type", 1}, {"time_gen_wait", 2}, {"time_gen", 60}}};
    putLevel("Classic", 1, level.dump());
    open();
    stepSeconds(2.0);
    ASSERT_EQ(play->autoGen.listAutoGens.size(), 1u);
    const AutoGenController* gen = play->autoGen.listAutoGens[0];
    ASSERT_EQ(gen->state, STATE_RUNNING) << "the clock runs once its wait is over";
    ASSERT_TRUE(gen->pos);
    const Vec2 clockCell = *gen->pos;
    // Two pairs well away from the clock's cell, whose removal next to it would cancel the clock.
    int removed = 0;
    for (auto [a, b] : {std::pair{Vec2(1, 1), Vec2(1, 2)}, std::pair{Vec2(1, 5), Vec2(1, 6)},
                        std::pair{Vec2(3, 8), Vec2(3, 9)}, std::pair{Vec2(9, 2), Vec2(9, 3)}}) {
        auto near = [&](Vec2 x) { return std::abs(x.R - clockCell.R) + std::abs(x.C - clockCell.C) <= 1; };
        if (removed == 2 || near(a) || near(b)) continue;
        pair(a, b);
        ++removed;
    }
    ASSERT_EQ(removed, 2);
    ASSERT_EQ(map->mapState, MapState::playing);
    const IntGrid ids = map->MAP[0], ice = map->MAP_FROZEN[0];
    ASSERT_EQ(ice[5][4], 97);
    EXPECT_EQ(level_invariants::firstBroken(*map), "");
    // What the store holds: the board after the second pair, with its clock's times then, and the
    // countdown refreshed every 3 s since.
    std::string error;
    const std::optional<SnapshotData> saved = SnapshotData::parse(store.getString("map_data"), 12, 18, error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(gridText(saved->map_data[0]), gridText(ids));
    EXPECT_EQ(gridText(saved->map_frozen_data[0]), gridText(ice));
    ASSERT_EQ(saved->auto_gen.size(), 1u);
    EXPECT_EQ(saved->auto_gen[0].row, clockCell.R);
    EXPECT_EQ(saved->auto_gen[0].col, clockCell.C);

    // Leaving now; the next classic screen enters the run and restores its board at its start.
    GameStatic::loadOldGameRegular();
    ASSERT_TRUE(GameStatic::hasMapData());
    engine.scenes().load(kPlaySceneName);
    step(2);
    bindMap();
    EXPECT_EQ(gridText(map->MAP[0]), gridText(ids));
    EXPECT_EQ(gridText(map->MAP_FROZEN[0]), gridText(ice));
    EXPECT_NE(play->ice.getFrozen(5, 4), nullptr) << "the ice block object is back on its cell";
    EXPECT_EQ(level_invariants::firstBroken(*map), "") << "every record of the ice follows the grid";
    EXPECT_FLOAT_EQ(play->timeBar->totalTime, 200.0f);
    // A frame of play has passed on the new screen since the restore.
    EXPECT_NEAR(play->timeBar->currentTime, static_cast<float>(saved->current_time), 0.05f);
    ASSERT_EQ(play->autoGen.listAutoGens.size(), 1u);
    const AutoGenController* back = play->autoGen.listAutoGens[0];
    ASSERT_TRUE(back->pos);
    EXPECT_EQ(*back->pos, clockCell);
    EXPECT_EQ(back->state, STATE_RUNNING);
    EXPECT_EQ(back->autoGenData->type, 1);
    EXPECT_FLOAT_EQ(back->autoGenData->timeWait, 2.0f);
    EXPECT_FLOAT_EQ(back->autoGenData->timeRun, 60.0f);
    EXPECT_NEAR(back->currentTime, saved->auto_gen[0].current_time, 0.05f);
    EXPECT_NEAR(back->clockCountDown->currentTime, saved->auto_gen[0].current_clock_time, 0.05f);
    EXPECT_EQ(map->mapState, MapState::playing);
    EXPECT_FALSE(map->isGameOver);
}

// The first frame of a reopened run writes the board again: the restored clock's time must be in it,
// or leaving once more before the next pair would start that clock from the beginning.
TEST_F(SnapshotOnScreen, ReopenedRunRewritesItsClockWithTheRestoredTime) {
    PlayModes::modePlay = PlayMode::classic;
    nlohmann::json level = nlohmann::json::parse(
        levelJson({{1, 1, 0}, {1, 2, 0}, {1, 5, 1}, {1, 6, 1}, {9, 2, 5}, {9, 3, 5}}, 200.0f));
    level["auto_gen"] = {{{"type", 1}, {"time_gen_wait", 0.5}, {"time_gen", 60}}};
    putLevel("Classic", 1, level.dump());
    open();
    stepSeconds(1.5);
    ASSERT_EQ(play->autoGen.listAutoGens.size(), 1u);
    ASSERT_EQ(play->autoGen.listAutoGens[0]->state, STATE_RUNNING);
    ASSERT_TRUE(play->autoGen.listAutoGens[0]->pos);
    const Vec2 clockCell = *play->autoGen.listAutoGens[0]->pos;
    for (auto [a, b] : {std::pair{Vec2(1, 1), Vec2(1, 2)}, std::pair{Vec2(9, 2), Vec2(9, 3)}}) {
        auto near = [&](Vec2 x) { return std::abs(x.R - clockCell.R) + std::abs(x.C - clockCell.C) <= 1; };
        if (near(a) || near(b)) continue;
        pair(a, b);
        break;
    }
    std::string error;
    const std::optional<SnapshotData> saved = SnapshotData::parse(store.getString("map_data"), 12, 18, error);
    ASSERT_TRUE(saved) << error;
    ASSERT_EQ(saved->auto_gen.size(), 1u);
    ASSERT_GT(saved->auto_gen[0].current_clock_time, 0.5f);

    GameStatic::loadOldGameRegular();
    engine.scenes().load(kPlaySceneName);
    step(2);
    bindMap();
    const std::optional<SnapshotData> rewritten =
        SnapshotData::parse(store.getString("map_data"), 12, 18, error);
    ASSERT_TRUE(rewritten) << error;
    ASSERT_EQ(rewritten->auto_gen.size(), 1u);
    EXPECT_NEAR(rewritten->auto_gen[0].current_clock_time, saved->auto_gen[0].current_clock_time, 0.05f);
}

}  // namespace play_test
