// The in-play guidance of mission and classic play: the pointer shows a removable pair, follows the
// player's first touch to its twin, waits for slid tiles, and leaves for good after nine pairs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "play/game_play_fixture.h"
#include "play/level_bot.h"

namespace tutorial_test {
namespace {

using play_test::Tile;

class Guidance : public play_test::GamePlayFixture {
  protected:
    void SetUp() override {
        GamePlayFixture::SetUp();
        store.setInt("str_tutorial_mission", 0);
        store.setInt("str_tutorial_classic", 0);
    }

    void tapCell(Vec2 cell) {
        Vector3 p = LevelBot::pixelOf(*map, cell, 1280, 720);
        engine.input().queueTap(p.x, p.y);
        step();
    }
    // Touches the pointed tile, then the tile the pointer moves to, and lets the pair go.
    void followPointer() {
        const Vec2 first = map->pos0;
        tapCell(first);
        ASSERT_EQ(map->POS1, first) << "the pointed tile did not take the touch";
        const Vec2 twin = map->pos0;
        EXPECT_NE(twin, first) << "the pointer stays on the touched tile";
        EXPECT_EQ(map->MAP[0][twin.R][twin.C], map->MAP[0][first.R][first.C]);
        tapCell(twin);
        stepSeconds(0.3);
    }
    Vector3 restingPlace(Vec2 cell) const { return map->boardRoot->transformPoint(map->POS[cell.R][cell.C]); }
    // The pointer on a tile, on the first listed pair, where that tile rests.
    void expectPointerOnFirstPair() {
        ASSERT_FALSE(map->list_kobble_can_eat1.empty());
        EXPECT_EQ(map->pos0, map->list_kobble_can_eat1.front());
        EXPECT_NE(map->MAP[0][map->pos0.R][map->pos0.C], -1) << "the pointer shows an empty cell";
        EXPECT_TRUE(map->tutorialObj->activeSelf());
        const Vector3 want = restingPlace(map->pos0) + Vector3(2, -8, 0);
        EXPECT_NEAR(map->tutorialObj->position().x, want.x, 0.01f);
        EXPECT_NEAR(map->tutorialObj->position().y, want.y, 0.01f);
    }
    bool hintLineShown() const { return panel("tutorialHint")->get<Text>()->enabled; }
};

// Eleven pairs of different creatures, each side by side.
std::vector<Tile> elevenPairs() {
    std::vector<Tile> t;
    int id = 0;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c + 1 <= 16 && id < 11; c += 3, ++id) {
            t.push_back({r, c, id});
            t.push_back({r, c + 1, id});
        }
    return t;
}

struct ModeCase {
    const char* name;
    int modePlay;
    const char* folder;
    const char* flag;
};

class GuidanceByMode : public Guidance, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GuidanceByMode, PointsAtPairsUntilTheNinthThenLeavesForGood) {
    const ModeCase& m = GetParam();
    PlayModes::modePlay = static_cast<PlayMode>(m.modePlay);
    putLevel(m.folder, 1, play_test::levelJson(elevenPairs()));
    open();
    expectPointerOnFirstPair();
    ASSERT_TRUE(map->effHand);
    EXPECT_NEAR(map->effHand->position().x, restingPlace(map->pos0).x, 0.01f);
    EXPECT_FALSE(shown("objBottom"));
    EXPECT_TRUE(hintLineShown());

    // Only the pointed cell takes a touch.
    const Vec2 elsewhere = map->list_kobble_can_eat1.back();
    ASSERT_NE(elsewhere, map->pos0);
    tapCell(elsewhere);
    EXPECT_FALSE(map->POS1.has_value());

    for (int pair = 1; pair <= 8; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        followPointer();
        EXPECT_EQ(map->number_eat_tutorial, pair);
        expectPointerOnFirstPair();
        EXPECT_EQ(stored(m.flag), 0);
    }
    followPointer();
    EXPECT_EQ(stored(m.flag), 1);
    step();
    EXPECT_FALSE(map->tutorialObj->activeSelf());
    EXPECT_FALSE(map->effHand);
    EXPECT_TRUE(shown("objBottom"));
    EXPECT_FALSE(hintLineShown());

    // Any tile now, and the pointer does not come back.
    const Vec2 a = map->list_kobble_can_eat2.front(), b = map->list_kobble_can_eat1.front();
    tapCell(a);
    EXPECT_EQ(map->POS1, a);
    tapCell(b);
    stepSeconds(0.3);
    EXPECT_EQ(map->MAP[0][a.R][a.C], -1);
    EXPECT_FALSE(map->tutorialObj->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Plays, GuidanceByMode,
                         ::testing::Values(ModeCase{"Mission", 0, "Misson", "str_tutorial_mission"},
                                           ModeCase{"Classic", 1, "Classic", "str_tutorial_classic"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Guidance, WaitsForTheSlideBeforePointingAgain) {
    // Row 1 slides left after every pair: aimed before the slide, the pointer would show (1, 5),
    // which the slide empties, and the player could touch nothing at all.
    nlohmann::json level = nlohmann::json::parse(play_test::levelJson(
        {{1, 1, 0}, {1, 2, 0}, {1, 5, 1}, {1, 6, 1}, {1, 9, 2}, {1, 10, 2}, {3, 1, 3}, {3, 2, 3}}));
    level["list_map"][0]["constraint"] = {
        {{"direction", 1}, {"cell1", {{"row", 1}, {"col", 1}}}, {"cell2", {{"row", 1}, {"col", 16}}}}};
    putLevel("Misson", 1, level.dump());
    open();
    EXPECT_EQ(map->pos0, Vec2(1, 1));
    followPointer();
    EXPECT_EQ(map->MAP[0][1][1], 1) << "the row slid left";
    EXPECT_EQ(map->MAP[0][1][5], -1);
    expectPointerOnFirstPair();
    EXPECT_EQ(map->pos0, Vec2(1, 1));
    // The pointer alone leads through the whole board.
    for (int pair = 2; pair <= 4; ++pair) followPointer();
    EXPECT_TRUE(map->clearMap());
}

TEST_F(Guidance, MovesOffATileThatIceCovers) {
    putLevel("Misson", 1, play_test::levelJson(elevenPairs()));
    open();
    const Vec2 covered = map->pos0;
    tapCell(covered);
    ASSERT_EQ(map->POS1, covered);
    // A generator's clock runs out on the selected tile.
    play->autoGen.list_frozen_put.add(covered);
    step();
    ASSERT_NE(map->MAP_FROZEN[0][covered.R][covered.C], -1);
    EXPECT_FALSE(map->POS1.has_value());
    expectPointerOnFirstPair();
    EXPECT_EQ(map->MAP_FROZEN[0][map->pos0.R][map->pos0.C], -1);
    followPointer();
    EXPECT_EQ(map->number_eat_tutorial, 1);
}

}  // namespace
}  // namespace tutorial_test
