// Counting removable pairs, the hint, automatic reshuffles and their bound, and the end-of-pair step.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/board_fixture.h"

namespace {

// Boards written as text are loaded, then played by touches or by calling the count, hint and
// reshuffle methods directly, and the map's grids, counters, state and panels are checked. The
// pair lists are filled by getNumberKobbleCanEat, so a test counts first and reads pairs()
// afterwards. Removal, the end-of-pair step and the delayed reshuffle run over several frames,
// which is why touches are followed by steps before anything is checked. Tests that shuffle also
// compare the grid with the tile objects, since both must change together.
class MapMoves : public BoardFixture {
  protected:
    // The panel starts inactive, so finding it active later proves that the map showed it.
    Node* panel(const char* name) {
        Node* n = engine.createNode(name);
        n->setActive(false);
        return n;
    }
    // Joins the two parallel lists by index; entry i of one belongs to entry i of the other. The
    // result is only as fresh as the last count, so call getNumberKobbleCanEat again after any
    // change to the board.
    std::vector<std::pair<Vec2, Vec2>> pairs() const {
        std::vector<std::pair<Vec2, Vec2>> out;
        for (size_t i = 0; i < map->list_kobble_can_eat1.size(); ++i)
            out.emplace_back(map->list_kobble_can_eat1[i], map->list_kobble_can_eat2[i]);
        return out;
    }
    // Board invariants: tiles and stones have objects on their cells, empty cells have none, ice only on
    // tiles.
    void expectInvariants() {
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 18; ++c) {
                int v = cell(r, c);
                bool margin = r == 0 || c == 0 || r == 11 || c == 17;
                if (margin) {
                    EXPECT_EQ(v, -1);
                }
                Node* n = map->getKobble(r, c);
                if (v == -1)
                    EXPECT_EQ(n, nullptr) << Vec2(r, c).Print();
                else {
                    ASSERT_NE(n, nullptr) << Vec2(r, c).Print();
                    // The object must agree with the grid on both id and cell. A shuffle that
                    // swapped grid values but forgot the objects, or the reverse, is caught here.
                    EXPECT_EQ(n->getBehaviour<Kobble>()->id, v);
                    EXPECT_EQ(n->getBehaviour<Kobble>()->POS, Vec2(r, c));
                }
                // Ice may cover ids 0 to 96 only, so an empty cell, a crate (98) or a fixed stone
                // (99) under ice fails.
                if (map->MAP_FROZEN[0][r][c] == 97) {
                    EXPECT_TRUE(v >= 0 && v < 97);
                }
            }
    }
};

TEST_F(MapMoves, TwoAdjacentTilesMakeOnePair) {
    load(". . . 5 5 . . . . . . . . . . .");
    EXPECT_EQ(map->getNumberKobbleCanEat(0), 1);
    EXPECT_EQ(map->numberKobbleRemain, 2);
}

// The last line of the text is row 1. The counter looks from each tile at tiles in a later row or
// a later column: from (2,5), (4,3) has a later row, and from (4,3), (2,5) has a later column, so
// both directions are listed. From (4,5), (2,3) is later in neither, which leaves one entry.
TEST_F(MapMoves, APairDownLeftIsListedFromBothEnds) {
    // Equal tiles at (2,5) and (4,3) are listed twice; at (2,3) and (4,5) once.
    load(
        ". . 1 . . . . . . . . . . . . .\n"
        ". . . . . . . . . . . . . . . .\n"
        ". . . . 1 . . . . . . . . . . .\n"
        ". . . . . . . . . . . . . . . .");
    EXPECT_EQ(map->getNumberKobbleCanEat(0), 2);
    auto listed = pairs();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], std::make_pair(Vec2(2, 5), Vec2(4, 3)));
    EXPECT_EQ(listed[1], std::make_pair(Vec2(4, 3), Vec2(2, 5)));

    // Laying out board 0 again empties it, so the first pair cannot add to the second count.
    map->LMap(12, 18, 0);
    load(
        ". . . . 1 . . . . . . . . . . .\n"
        ". . . . . . . . . . . . . . . .\n"
        ". . 1 . . . . . . . . . . . . .\n"
        ". . . . . . . . . . . . . . . .");
    EXPECT_EQ(map->getNumberKobbleCanEat(0), 1);
    EXPECT_EQ(pairs()[0], std::make_pair(Vec2(2, 3), Vec2(4, 5)));
}

TEST_F(MapMoves, IcedTilesAreCountedButNeverPaired) {
    load(". 6 6 6 . . . . . . . . . . . .");
    map->MAP_FROZEN[0][1][3] = 97;
    EXPECT_EQ(map->getNumberKobbleCanEat(0), 1) << "around the iced tile through the margin";
    EXPECT_EQ(pairs()[0], std::make_pair(Vec2(1, 2), Vec2(1, 4)));
    EXPECT_EQ(map->numberKobbleRemain, 3);
    // The ice moves from column 3 to column 4, so the pair becomes the two neighbours at columns 2
    // and 3.
    map->MAP_FROZEN[0][1][3] = -1;
    map->MAP_FROZEN[0][1][4] = 97;
    EXPECT_EQ(map->getNumberKobbleCanEat(0), 1);
    EXPECT_EQ(pairs()[0], std::make_pair(Vec2(1, 2), Vec2(1, 3)));
}

TEST_F(MapMoves, StonesAreNotCountedAsTiles) {
    load(". 2 # % 2 . . . . . . . . . . .");
    EXPECT_EQ(map->getNumberKobbleCanEat(0), 1) << "around through the margin";
    EXPECT_EQ(map->numberKobbleRemain, 2);
}

// Once the 3s are gone, each 4 is shut in by fixed stones on all four sides. The two could only
// trade places, so no shuffle would help, and the loss must come without the sound and without
// touching the count of reshuffles.
TEST_F(MapMoves, TwoEqualTilesThatCannotMeetLoseWithoutAReshuffle) {
    panels()->pn_LeveFail = panel("pn_LeveFail");
    load(
        ". . . . . . . . . . . . . . . .\n"
        ". # # # . . # # # . . . . . . .\n"
        ". # 4 # . . # 4 # . . . . . . .\n"
        ". # # # 3 3 # # # . . . . . . .");
    touch(Vec2(1, 5));
    touch(Vec2(1, 6));
    step(4);
    EXPECT_TRUE(map->isGameOver);
    EXPECT_TRUE(panels()->pn_LeveFail->activeSelf());
    EXPECT_EQ(audio.effectCount("sound_shuffle"), 0);
    EXPECT_EQ(map->_numberResetMap, 3);
}

TEST_F(MapMoves, AStuckBoardReshufflesAfterAFrameAndFiftyMilliseconds) {
    // After the 3s go, four walled-in tiles are left with no pair.
    load(
        "# # # . # # # . # # # . # # # .\n"
        "# 4 # . # 5 # . # 4 # . # 5 # .\n"
        "# # # 3 3 # . . # # # . . # . .");
    // With a single reshuffle left, the drop from 1 to 0 marks the moment it is spent. Four tiles
    // remain here, not two, so a reshuffle is attempted instead of an immediate loss.
    map->_numberResetMap = 1;
    touch(Vec2(1, 4));
    touch(Vec2(1, 5));
    step(3);  // removal, one frame, end-of-pair step
    EXPECT_EQ(cell(1, 5), -1);
    EXPECT_EQ(map->numberKobbleRemain, 4);
    // The flag and the sound come as soon as the board is found stuck, before the reshuffle itself
    // is counted.
    EXPECT_TRUE(map->isReseting);
    EXPECT_EQ(audio.effects().back(), "sound_shuffle");
    EXPECT_EQ(map->_numberResetMap, 1) << "the reshuffle waits a frame and 0.05 s";
    step(4);
    EXPECT_EQ(map->_numberResetMap, 0);
}

TEST_F(MapMoves, NoReshuffleLeftLosesWithThePanelOfTheContinues) {
    struct Case {
        int continues;
        const char* shown;
    };
    for (Case c : {Case{1, "pn_OutOfLife"}, Case{0, "pn_LeveFail"}}) {
        SCOPED_TRACE(c.shown);
        panels()->pn_LeveFail = panel("pn_LeveFail");
        panels()->pn_OutOfLife = panel("pn_OutOfLife");
        // Both cases share one map, so the first loss has to be undone: the flag is cleared here
        // and the time scale, left at 0 by the loss, is put back to 1 below.
        map->isGameOver = false;
        map->numberContinueGame = c.continues;
        // With no reshuffles left, RandomMap ends the game instead of shuffling; the continues
        // then decide which panel opens.
        map->_numberResetMap = 0;
        engine.setTimeScale(1.0);
        map->RandomMap(0);
        EXPECT_TRUE(map->isGameOver);
        EXPECT_EQ(map->mapState, MapState::dialog_recover);
        EXPECT_EQ(engine.timeScale(), 0.0f);
        Node* shown = std::string(c.shown) == "pn_LeveFail" ? panels()->pn_LeveFail : panels()->pn_OutOfLife;
        Node* other = shown == panels()->pn_LeveFail ? panels()->pn_OutOfLife : panels()->pn_LeveFail;
        EXPECT_TRUE(shown->activeSelf());
        EXPECT_FALSE(other->activeSelf());
    }
}

TEST_F(MapMoves, ClassicPlayStoresTheReshufflesLeftAsLives) {
    PlayModes::modePlay = PlayMode::classic;
    load(". 1 2 . . 2 1 . . . . . . . . .");
    // The first call spends one of two and stores 1. The second starts from 0, loses, and stores
    // -1, which keeps a finished run apart from one with 0 reshuffles left.
    map->_numberResetMap = 2;
    map->RandomMap(0);
    EXPECT_EQ(store.getInt("life_classic"), 1);
    map->_numberResetMap = 0;
    map->RandomMap(0);
    EXPECT_EQ(store.getInt("life_classic"), -1) << "the run's lives are spent";
}

TEST_F(MapMoves, AReshuffleKeepsStonesAndIceAndTheOccupiedCells) {
    load(
        "1 2 3 4 5 6 7 8 1 2 3 4 5 6 7 8\n"
        "8 7 # 5 4 3 2 1 8 7 6 5 4 3 2 1\n"
        "1 % 3 4 5 6 7 8 1 2 3 4 5 6 7 8\n"
        "8 7 6 5 4 3 % 1 8 7 6 5 4 3 2 1\n"
        "1 2 3 4 # 6 7 8 1 2 3 4 5 6 7 8");
    map->MAP_FROZEN[0][3][4] = 97;
    map->MAP_FROZEN[0][1][9] = 97;
    // A multiset keeps the number of tiles of each id, so a tile lost or doubled by the shuffle
    // shows up even when its id is still on the board.
    std::multiset<int> idsBefore;
    std::set<std::pair<int, int>> occupied;
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 16; ++c)
            if (cell(r, c) != -1) {
                occupied.insert({r, c});
                if (cell(r, c) < 97) idsBefore.insert(cell(r, c));
            }
    map->_resetMap(0);
    expectInvariants();
    // Fixed stones must stay on their very cells. Crates may move, so for them only the absence of
    // ice is checked below.
    EXPECT_EQ(cell(4, 3), 99);
    EXPECT_EQ(cell(1, 5), 99);
    EXPECT_EQ(map->MAP_FROZEN[0][3][4], 97);
    EXPECT_EQ(map->MAP_FROZEN[0][1][9], 97);
    std::multiset<int> idsAfter;
    std::set<std::pair<int, int>> occupiedAfter;
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 16; ++c)
            if (cell(r, c) != -1) {
                occupiedAfter.insert({r, c});
                if (cell(r, c) < 97) idsAfter.insert(cell(r, c));
                if (cell(r, c) == 98) {
                    EXPECT_EQ(map->MAP_FROZEN[0][r][c], -1) << "crates stand on free cells";
                }
            }
    EXPECT_EQ(occupied, occupiedAfter);
    EXPECT_EQ(idsBefore, idsAfter);
    // A finished reshuffle must leave at least one pair to play.
    EXPECT_GT(map->getNumberKobbleCanEat(0), 0);
    EXPECT_FALSE(map->isReseting);
}

// Walled in by stones, only two equal tiles exist and they meet only when side by side: random rounds
// rarely manage it, so the bound must still end with the pair together, never with a loss.
TEST_F(MapMoves, ReshuffleOfAHardBoardEndsWithAPair) {
    std::string text;
    int next = 1;
    int zeros = 0;
    for (int r = 10; r >= 1; --r) {
        for (int c = 1; c <= 16; ++c) {
            // The stone ring cuts off the margin and row 5 splits the inside, leaving rows 2 to 4
            // and 6 to 9 of 14 columns: 7 * 14 = 98 cells. Two zeros and the single tiles 1 to 96
            // fill them exactly, so with no empty cell a line can only join direct neighbours.
            bool ring = r == 1 || r == 10 || c == 1 || c == 16;
            std::string tok;
            if (ring || (r == 5 && c <= 15 && c >= 2))
                tok = "#";
            else if (zeros < 2 && ((r == 9 && c == 2) || (r == 2 && c == 15))) {
                tok = "0";
                ++zeros;
            } else if (next <= 96)
                tok = std::to_string(next++);
            else
                tok = "#";
            text += tok + (c == 16 ? "\n" : " ");
        }
    }
    load(text);
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.reseed(seed);
        map->isGameOver = false;
        // Calling _resetMap directly with a count of 0 must not lose; it is RandomMap that checks
        // the count.
        map->_numberResetMap = 0;
        // The board is not reloaded between seeds, so each later round starts from the arrangement
        // the previous one ended with.
        map->_resetMap(0);
        EXPECT_FALSE(map->isGameOver);
        EXPECT_EQ(map->getNumberKobbleCanEat(0), 1);
        expectInvariants();
    }
}

TEST_F(MapMoves, ABoardWithNoPossiblePairEndsTheReshuffle) {
    panels()->pn_LeveFail = panel("pn_LeveFail");
    panels()->pn_OutOfLife = panel("pn_OutOfLife");
    // Every tile is the only one of its kind, so no arrangement holds a pair and the shuffling has
    // to give up. Two reshuffles are still in hand, which shows that the loss does not come from
    // running out.
    load("1 2 3 4 5 6 7 8 9 a b c d e f g");
    map->_numberResetMap = 2;
    map->_resetMap(0);
    EXPECT_TRUE(map->isGameOver);
    EXPECT_EQ(map->mapState, MapState::dialog_recover);
    EXPECT_TRUE(panels()->pn_OutOfLife->activeSelf());
}

TEST_F(MapMoves, TheHintButtonRestsForAFifthOfASecond) {
    Node* hint = engine.createNode("btn_hint");
    hint->add<Button>();
    map->btn_hint = hint;
    // The two tiles differ, so there is no pair to show, and the button must still rest.
    load(". 5 . . . . . 6 . . . . . . . .");
    map->Hint();
    EXPECT_FALSE(hint->get<Button>()->interactable);
    stepSeconds(0.2);
    // One frame more than the 0.2 s gives the waiting routine its turn to enable the button.
    step();
    EXPECT_TRUE(hint->get<Button>()->interactable);
}

TEST_F(MapMoves, AWinNeedsEveryBoardClear) {
    load(". . # % . . . . . . . . . . . .");
    EXPECT_TRUE(map->clearMap()) << "stones may stay";
    // Laying out index 1 appends a second, empty board. Board 0 stays clear throughout, so the
    // single tile on board 1 alone decides the result.
    map->LMap(12, 18, 1);
    map->MAP[1][4][4] = 2;
    EXPECT_FALSE(map->clearMap());
    map->MAP[1][4][4] = -1;
    EXPECT_TRUE(map->clearMap());
}

TEST_F(MapMoves, WaitResetMapShufflesWithoutSpendingAndResumesPlay) {
    load(". 1 2 . . 2 1 . . . . . . . . .");
    map->_numberResetMap = 2;
    map->mapState = MapState::dialog_recover;
    // waitResetMap has waits in it and only proceeds as a started routine while the clock is
    // stepped.
    map->startRoutine(map->waitResetMap());
    stepSeconds(0.5);
    step();
    // The count goes from 2 straight to 0, not down by one.
    EXPECT_EQ(map->_numberResetMap, 0);
    EXPECT_EQ(map->mapState, MapState::playing);
    EXPECT_GT(map->getNumberKobbleCanEat(0), 0);
}

TEST_F(MapMoves, ALongBotGameKeepsTheBoardSound) {
    std::string text;
    SeededRandom fill(99);
    std::vector<int> ids;
    // 80 pairs make 160 ids, one for each of the 10 * 16 inner cells. Each of the 20 kinds comes 8
    // times, an even number, so the board can be cleared completely.
    for (int k = 0; k < 80; ++k) ids.insert(ids.end(), {k % 20, k % 20});
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 16; ++c) {
            // Drawing an index and erasing that id deals each one out exactly once. The fixed seed
            // of fill gives the same board on each run.
            int i = fill.range(0, static_cast<int>(ids.size()));
            text += std::to_string(ids[i]) + (c == 15 ? "\n" : " ");
            ids.erase(ids.begin() + i);
        }
    }
    load(text);
    // A large stock of reshuffles keeps stuck positions from ending the game early.
    map->_numberResetMap = 100;
    // Clearing takes 80 removals, so the limit of 200 leaves 120 turns for waiting on reshuffles
    // and still ends the loop if the game hangs.
    for (int turn = 0; turn < 200 && !map->clearMap() && !map->isGameOver; ++turn) {
        // The count also refreshes the lists that pairs() reads. On zero the turn only lets time
        // pass for the automatic reshuffle, because front() of an empty list would be undefined.
        if (map->getNumberKobbleCanEat(0) == 0) {
            step(10);
            continue;
        }
        auto [a, b] = pairs().front();
        touch(a);
        touch(b);
        step(4);
        expectInvariants();
    }
    EXPECT_TRUE(map->clearMap());
    EXPECT_EQ(map->mapState, MapState::result);
}

}  // namespace
