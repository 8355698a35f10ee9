// Placing tile objects: adding, the faint other boards, moving with and without a glide, the list shuffle.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/board_fixture.h"

namespace {

class MapPlace : public BoardFixture {};

// An id of -1 means an empty cell: neither call may write the grid or create an object.
TEST_F(MapPlace, AddingNothingChangesNothing) {
    map->AddKobble(0, -1, 3, 3, 0);
    map->AddSpecialItem(-1, 3, 3, 0);
    EXPECT_EQ(cell(3, 3), -1);
    EXPECT_EQ(map->getKobble(3, 3), nullptr);
    EXPECT_TRUE(map->boardChild(0)->children().empty());
}

// The grid holds the id at once, while the object still waits 720 units above its resting place.
// Code that reads the board must therefore not judge by where the object is.
TEST_F(MapPlace, ANewTileStartsAScreenAboveItsCell) {
    map->AddKobble(0, 5, 3, 4, 0);
    Kobble* k = tile(3, 4);
    EXPECT_EQ(cell(3, 4), 5);
    EXPECT_EQ(k->node().localPosition, Vector3(map->POS[3][4].x, map->POS[3][4].y + 720, 0));
    EXPECT_EQ(k->node().name, "kobble_clone_3_4");
    EXPECT_EQ(k->node().parent(), map->boardChild(0));
    EXPECT_TRUE(k->isSelect);
    EXPECT_EQ(k->node().get<Sprite>()->sortingLayer, "Item");
}

TEST_F(MapPlace, TilesOfAnotherBoardAreFaintAndCannotBeSelected) {
    // Board 1 has to be laid out before a tile can be added to it.
    map->LMap(12, 18, 1);
    map->AddKobble(1, 5, 3, 4, 0);
    Kobble* k = map->MAP_KOBBLES[1][3][4]->getBehaviour<Kobble>();
    EXPECT_EQ(k->node().get<Sprite>()->colour, Colour::fromBytes(0, 0, 0, 15));
    EXPECT_EQ(k->back->get<Sprite>()->colour, Colour::fromBytes(0, 0, 0, 15));
    EXPECT_EQ(k->node().get<Sprite>()->sortingLayer, "Default");
    EXPECT_FALSE(k->isSelect);
    EXPECT_EQ(k->node().parent(), map->boardChild(1));
}

// The move writes the id and the object into the target cell straight away, before the glide has
// ended. Only the picture lags behind, so the check on its position comes after 0.35 s, past the
// 0.3 s glide.
TEST_F(MapPlace, GlidingToTheSameCellIsRefused) {
    load(". 7 . . . . . . . . . . . . . .");
    Kobble* k = tile(1, 2);
    EXPECT_FALSE(map->changeKobble(&k->node(), *k, Vec2(1, 2), 0.3f));
    EXPECT_TRUE(map->changeKobble(&k->node(), *k, Vec2(1, 5), 0.3f));
    EXPECT_EQ(cell(1, 5), 7);
    EXPECT_EQ(map->getKobble(1, 5), &k->node());
    EXPECT_EQ(cell(1, 2), 7) << "the caller clears the old cell";
    EXPECT_EQ(k->node().name, "kobble_clone_1_5");
    stepSeconds(0.35);
    EXPECT_NEAR(k->node().localPosition.x, map->POS[1][5].x, 0.01f);
}

// This overload takes the id to write. With -1 the target stays empty; with a time of 0 the object
// is in place without a single frame.
TEST_F(MapPlace, ReplacingAnObjectSetsItUpAtOnce) {
    load(". 7 . . . . . . . . . . . . . .");
    Kobble* k = tile(1, 2);
    map->changeKobble(*k, -1, Vec2(4, 4), 0);
    EXPECT_EQ(cell(4, 4), -1);
    map->changeKobble(*k, 3, Vec2(4, 4), 0);
    EXPECT_EQ(cell(4, 4), 3);
    EXPECT_EQ(k->id, 3);
    EXPECT_EQ(k->node().localPosition, map->POS[4][4]);
    map->changeKobble(*k, 98, Vec2(5, 5), 0);
    EXPECT_EQ(k->node().get<Sprite>()->picture, "Crate");
    EXPECT_EQ(cell(5, 5), 98);
}

// The list passed in is used up. The result is sorted before comparing because its order is
// random; the check is that nothing gets lost or doubled.
TEST_F(MapPlace, TheRandomListTakesEverythingOnce) {
    std::vector<int> empty;
    EXPECT_TRUE(map->getRandomList(empty).empty());
    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> out = map->getRandomList(items);
    EXPECT_TRUE(items.empty());
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
