// Touches through pixels: selection, refusals, removal timeline, locked tiles, magic wand and guidance.
#include <gtest/gtest.h>

#include "support/board_fixture.h"

namespace {

class MapSelect : public BoardFixture {};

// Two 1s joined around the 2 between them, two 2s joined by one bend, two 3s of which one is walled
// in by stones.
const char* kTwoPairs =
    ". 1 . . . . . . . . . . . . . .\n"
    ". 2 . . . . # # # . . . . . . .\n"
    ". 1 . . 2 . # 3 # . . . 3 . . .\n"
    ". . . . . . # # # . . . . . . .\n"
    ". . . . . . . . . . . . . . . .";

// The second touch only starts the removal: state, sound and line change at once, the grid a frame
// later, and the selection is cleared last. Code that runs in between still finds both tiles on
// the board.
TEST_F(MapSelect, AConnectedPairIsRemovedAfterTheLineWithTheRightSoundsInOrder) {
    load(kTwoPairs);
    touch(Vec2(4, 2));
    EXPECT_EQ(map->POS1, Vec2(4, 2));
    EXPECT_EQ(audio.effects(), std::vector<std::string>{"select"});
    touch(Vec2(3, 5));
    EXPECT_EQ(map->mapState, MapState::eating);
    EXPECT_TRUE(map->checking_paire);
    EXPECT_EQ(audio.effects(), (std::vector<std::string>{"select", "eat"}));
    EXPECT_EQ(cell(4, 2), 2) << "the tiles stay until 0.01 s have passed";
    ASSERT_NE(engine.find("Map/Line"), nullptr) << "the line is drawn at once";
    step();
    EXPECT_EQ(cell(4, 2), -1);
    EXPECT_EQ(cell(3, 5), -1);
    EXPECT_EQ(map->getKobble(4, 2), nullptr);
    // One frame for the sliding rules, then 0.01 s to the end-of-pair step.
    step(2);
    EXPECT_EQ(map->mapState, MapState::playing);
    EXPECT_FALSE(map->checking_paire);
    EXPECT_FALSE(map->POS1.has_value());
    EXPECT_TRUE(map->LPath.empty());
}

// The second touch of one cell is not treated as a pair, so it plays its own sound and gives the
// tile its normal colour back.
TEST_F(MapSelect, TouchingTheSameTileTwiceDeselects) {
    load(kTwoPairs);
    touch(Vec2(4, 2));
    touch(Vec2(4, 2));
    EXPECT_FALSE(map->POS1.has_value());
    EXPECT_EQ(audio.effects(), (std::vector<std::string>{"select", "deSelect"}));
    EXPECT_EQ(tile(4, 2)->node().get<Sprite>()->colour, Colour::white());
}

TEST_F(MapSelect, EqualTilesWithoutALineAreAWrongPair) {
    load(kTwoPairs);
    // A non-zero score is waiting, so points handed out for the wrong pair would show in
    // currentScore.
    map->nextScore = 10;
    PlayModes::modePlay = PlayMode::classic;
    touch(Vec2(3, 8));  // the 3 walled in by stones
    touch(Vec2(3, 13));
    EXPECT_EQ(audio.effects(), (std::vector<std::string>{"select", "sound_cant_move"}));
    EXPECT_FALSE(map->POS1.has_value());
    EXPECT_FALSE(map->POS2.has_value());
    EXPECT_EQ(cell(3, 8), 3);
    EXPECT_EQ(PlayModes::currentScore, 0) << "no points for a wrong pair";
    EXPECT_EQ(tile(3, 13)->node().get<Sprite>()->colour, Colour::white())
        << "the second tile does not stay selected";
    EXPECT_EQ(map->mapState, MapState::playing);
}

// The two tiles are direct neighbours, so a line exists and only their ids can cause the refusal.
// It sounds the same as a missing line.
TEST_F(MapSelect, DifferentIdsAreRefusedEvenWhenConnected) {
    load(kTwoPairs);
    touch(Vec2(5, 2));  // a 1
    touch(Vec2(4, 2));  // the 2 right below it
    EXPECT_EQ(audio.effects(), (std::vector<std::string>{"select", "sound_cant_move"}));
    EXPECT_EQ(cell(5, 2), 1);
}

TEST_F(MapSelect, RefusedTouchesMakeNoSound) {
    load(kTwoPairs);
    map->MAP_FROZEN[0][5][2] = 97;
    // In order: an empty cell, a stone, a tile under a frozen cell, a margin corner, a row outside
    // the grid and the opposite corner. The negative row means Select must check the range before
    // it reads the board.
    const std::vector<Vec2> refused = {{1, 1}, {3, 7}, {5, 2}, {0, 0}, {-1, 3}, {11, 17}};
    for (Vec2 c : refused) {
        map->Select(c);
        EXPECT_FALSE(map->POS1.has_value()) << c.Print();
    }
    // A tile that is disappearing still has its id in the grid, so its state must be checked too.
    tile(4, 2)->state = Const::STATE_DISAPPEARING;
    map->Select(Vec2(4, 2));
    EXPECT_FALSE(map->POS1.has_value());
    EXPECT_TRUE(audio.effects().empty());
}

TEST_F(MapSelect, AThirdTileWhileTwoAreSelectedDoesNothing) {
    load(kTwoPairs);
    // Both selections are set by hand to hold the map in a state that normal touches leave
    // quickly. The tile at (3,2) would otherwise be selectable.
    map->POS1 = Vec2(4, 2);
    map->POS2 = Vec2(5, 2);
    map->Select(Vec2(3, 2));
    EXPECT_EQ(map->POS1, Vec2(4, 2));
    EXPECT_EQ(map->POS2, Vec2(5, 2));
    EXPECT_TRUE(audio.effects().empty());
}

TEST_F(MapSelect, TouchesAreIgnoredWhileAPairIsBeingRemoved) {
    load(kTwoPairs);
    touch(Vec2(4, 2));
    touch(Vec2(3, 5));
    touch(Vec2(5, 2));
    // The count stays at one because the second tile of a pair plays the removal sound instead,
    // and the third touch has no effect.
    EXPECT_EQ(audio.effectCount("select"), 1);
    EXPECT_EQ(cell(5, 2), 1);
}

// Matching a locked tile costs only its lock, while its partner is removed. lst_temp runs parallel
// to lst_idLock and counts the tiles left of that kind: three 4s become two, which can still pair,
// so the game goes on.
TEST_F(MapSelect, ALockedTileLosesItsLockAndStays) {
    load(". 4 4 . . 4 . . . . . . . . . .");
    tile(1, 2)->isLock = true;
    tile(1, 2)->lockFreeze->setActive(true);
    map->lst_idLock = {4};
    map->lst_temp = {3};
    touch(Vec2(1, 2));
    touch(Vec2(1, 3));
    step();
    EXPECT_EQ(cell(1, 2), 4) << "the locked tile stays";
    EXPECT_FALSE(tile(1, 2)->isLock);
    EXPECT_FALSE(tile(1, 2)->lockFreeze->activeSelf());
    EXPECT_EQ(cell(1, 3), -1);
    EXPECT_EQ(map->lst_temp[0], 2);
    EXPECT_EQ(audio.effects(), (std::vector<std::string>{"select", "eat", "sound_ice_break"}));
    EXPECT_NE(engine.find("Map/IceBreakParticle"), nullptr);
    EXPECT_FALSE(map->isGameOver);
}

// The same board without a lock on the tile: both 4s go, the count falls from 3 to 1, and the last
// one can never find a partner. The loss comes at once, without waiting for the board to get
// stuck.
TEST_F(MapSelect, OneTileOfALockedKindLeftLosesAtOnce) {
    // The panel starts hidden, so finding it active proves that the loss opened it.
    Node* fail = engine.createNode("pn_LeveFail");
    fail->setActive(false);
    panels()->pn_LeveFail = fail;
    load(". 4 4 . . 4 . . . . . . . . . .");
    map->lst_idLock = {4};
    map->lst_temp = {3};
    touch(Vec2(1, 2));
    touch(Vec2(1, 3));
    step();
    EXPECT_TRUE(map->isGameOver);
    EXPECT_TRUE(fail->activeSelf());
    EXPECT_EQ(map->mapState, MapState::dialog_recover);
    EXPECT_EQ(store.getString("log_level_data").find("\"status\":0") != std::string::npos, true);
}

// The wand skips the line search but not the comparison of ids: the walled-in 3 can go because its
// partner is also a 3. The flag drops with the second touch, so one wand is good for one pair.
TEST_F(MapSelect, MagicWandRemovesTwoEqualTilesWithoutALine) {
    load(kTwoPairs);
    map->isMagicWandMap = true;
    touch(Vec2(3, 8));
    EXPECT_EQ(audio.effects(), std::vector<std::string>{"select"});
    EXPECT_EQ(tile(3, 13)->back->get<Sprite>()->colour, Colour::fromBytes(200, 255, 196, 255))
        << "the other tile of the kind is highlighted";
    touch(Vec2(3, 13));
    EXPECT_FALSE(map->isMagicWandMap);
    EXPECT_EQ(engine.find("Map/Line"), nullptr) << "no line for the wand";
    step();
    EXPECT_EQ(cell(3, 8), -1);
    EXPECT_EQ(cell(3, 13), -1);
}

// With the wand active, another kind is a new choice and not a wrong pair: the selection moves,
// the old highlight is cleared and the wand is kept. The highlight tints only the back of the
// partner, so its picture stays white.
TEST_F(MapSelect, MagicWandMovesTheHighlightToAnotherKind) {
    load(kTwoPairs);
    map->isMagicWandMap = true;
    touch(Vec2(3, 8));
    touch(Vec2(4, 2));
    EXPECT_EQ(map->POS1, Vec2(4, 2));
    EXPECT_FALSE(map->POS2.has_value());
    EXPECT_TRUE(map->isMagicWandMap);
    EXPECT_EQ(tile(3, 13)->back->get<Sprite>()->colour, Colour::white());
    EXPECT_EQ(tile(3, 5)->back->get<Sprite>()->colour, Colour::fromBytes(200, 255, 196, 255));
    EXPECT_EQ(tile(3, 5)->node().get<Sprite>()->colour, Colour::white());
    EXPECT_EQ(cell(3, 8), 3);
}

TEST_F(MapSelect, GuidanceAcceptsOnlyThePointersCell) {
    store.setInt("str_tutorial_mission", 0);
    load(kTwoPairs);
    // This fills the two lists of removable pairs, where equal positions belong together. It has
    // to run before Tutorial, which takes the pointer's first cell from them.
    map->getNumberKobbleCanEat(0);
    map->Tutorial();
    ASSERT_FALSE(map->list_kobble_can_eat1.empty());
    Vec2 first = map->list_kobble_can_eat1.front(), second = map->list_kobble_can_eat2.front();
    EXPECT_EQ(map->pos0, first);
    // The second tile belongs to the right pair but is touched too early, so the order within a
    // pair counts too.
    touch(second);
    EXPECT_FALSE(map->POS1.has_value()) << "not the pointer's cell";
    touch(first);
    EXPECT_EQ(map->POS1, first);
    EXPECT_EQ(map->pos0, second) << "the pointer moves to the other tile";
    touch(second);
    step(3);
    EXPECT_EQ(map->number_eat_tutorial, 1);
}

// The board holds exactly nine pairs, each side by side, so every round has a line to find.
TEST_F(MapSelect, NinthGuidedPairFinishesTheGuidance) {
    store.setInt("str_tutorial_mission", 0);
    load(
        "1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8\n"
        "a a . . . . . . . . . . . . . .");
    map->getNumberKobbleCanEat(0);
    map->Tutorial();
    for (int pair = 0; pair < 9; ++pair) {
        // The front of the lists is read again in each round, since the pair found there before
        // has been removed.
        Vec2 a = map->list_kobble_can_eat1.front(), b = map->list_kobble_can_eat2.front();
        touch(a);
        touch(b);
        step(3);
    }
    EXPECT_EQ(store.getInt("str_tutorial_mission"), 1);
}

// The stored tutorial value is not set here, and the pointer's first cell is assigned by hand
// without calling Tutorial. After the first pair the pointer must move on to the remaining one.
TEST_F(MapSelect, MajorPlayAlwaysGuidesWithItsOwnOffset) {
    PlayModes::modePlay = PlayMode::major;
    Node* pointer = engine.createNode("tutorialObj");
    map->tutorialObj = pointer;
    load(". 1 1 2 2 . . . . . . . . . . .");
    map->getNumberKobbleCanEat(0);
    map->pos0 = map->list_kobble_can_eat1.front();
    touch(Vec2(1, 2));
    touch(Vec2(1, 3));
    step(3);
    EXPECT_EQ(map->number_eat_tutorial, 1);
    ASSERT_FALSE(map->list_kobble_can_eat1.empty());
    Vec2 next = map->list_kobble_can_eat1.front();
    EXPECT_EQ(map->pos0, next);
    // Where the tile rests, whatever its picture is doing.
    Vector3 want = map->boardRoot->transformPoint(map->POS[next.R][next.C]) + Vector3(1, -5, 0);
    EXPECT_EQ(pointer->position(), want);
}

// The pair is picked at random, so the test checks only that one entry leaves the list and that
// the removal has started.
TEST_F(MapSelect, AutoSelectRemovesARandomListedPair) {
    load(kTwoPairs);
    map->getNumberKobbleCanEat(0);
    size_t before = map->list_kobble_can_eat1.size();
    map->autoSelect();
    EXPECT_EQ(map->list_kobble_can_eat1.size(), before - 1);
    EXPECT_EQ(map->mapState, MapState::eating);
}

TEST_F(MapSelect, DeveloperKeysOnlyWhileDebug) {
    load(kTwoPairs);
    map->getNumberKobbleCanEat(0);
    map->DEBUG = false;
    // The key is queued and takes effect in the next frame, hence the step before each check.
    engine.input().queueKeyPress("A");
    step();
    EXPECT_EQ(map->mapState, MapState::playing);
    map->DEBUG = true;
    engine.input().queueKeyPress("A");
    step();
    EXPECT_EQ(map->mapState, MapState::eating);
}

}  // namespace

namespace {

// One scripted game in pixels: a select, a refusal, a removal and a reshuffle, sounds in order.
TEST_F(MapSelect, AScriptedSequenceSelectsRefusesRemovesAndReshuffles) {
    // Two 4s and two 5s crosswise in a walled square cannot meet until they are reshuffled.
    load(
        "# # # # . . . . . . . . . . . .\n"
        "# 4 5 # . . . . . . . . . . . .\n"
        "# 5 4 # . . . . . . . . . . . .\n"
        "# # # # 3 3 . 6 . . . . . . . 6");
    // One reshuffle is in stock, and the script must use it up.
    map->_numberResetMap = 1;
    touch(Vec2(1, 8));  // a 6: selected
    touch(Vec2(1, 5));  // a 3: not the same creature
    // The wrong pair cleared the selection, so touching the same 3 again selects it and does not
    // deselect it.
    touch(Vec2(1, 5));  // a new selection
    touch(Vec2(1, 6));  // its neighbour: removed
    // The 6s still form a pair after this removal, so no reshuffle may start yet.
    step(3);
    touch(Vec2(1, 8));  // the 6s meet through the margin: removed
    touch(Vec2(1, 16));
    step(3);  // the walled square is stuck: a reshuffle starts
    stepSeconds(0.1);
    // Seven touches and no more than seven sounds: six come from touches, as the wrong pair has
    // one for its second tile, and the last from the reshuffle. Four tiles remain, just enough for
    // a reshuffle and not a loss.
    EXPECT_EQ(audio.effects(), (std::vector<std::string>{"select", "sound_cant_move", "select", "eat",
                                                         "select", "eat", "sound_shuffle"}));
    EXPECT_EQ(map->_numberResetMap, 0);
    // The new arrangement must offer at least one pair, whatever the shuffle drew.
    EXPECT_GT(map->getNumberKobbleCanEat(0), 0);
}

}  // namespace
