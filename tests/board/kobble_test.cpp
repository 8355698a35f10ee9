// Tile objects: pictures per tile set, scale, drawing order, stones and ice, states, the line and bursts.
#include <gtest/gtest.h>

#include "board/path_item.h"
#include "support/board_fixture.h"

namespace {

// Each test fills a cell through the map, fetches the Kobble there with tile(row, col) and reads
// back its nodes, sprites, scale and drawing order. The selection and hint tests then call the
// state methods in sequence and compare plate colour, rotation, flag and last animator trigger.
// The closing tests draw a path or create a bare PathItem and step the clock to either side of
// each lifetime, so the sizes of their steps matter as much as the checks.
class KobbleTest : public BoardFixture {};

struct PackCase {
    int pack;
    int id;
    const char* picture;
    const char* plate;
};

TEST_F(KobbleTest, PictureAndPlateFollowTheTileSet) {
    // Packs 1 and 3 name a picture by the id plus "a", while packs 2 and 0 count from one: id 4 is
    // "4a" in pack 1 but "animal (5)" in pack 2.
    const PackCase cases[] = {{1, 4, "4a", "backDefault"},
                              {2, 4, "animal (5)", "backNew"},
                              {3, 0, "0a", "backDefault"},
                              {0, 9, "animal (10)", "backNew"}};
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.picture);
        // The pack has to be stored before AddKobble, since the picture is checked right after the
        // tile is made, with no step between.
        store.setInt("pack_use", c.pack);
        map->AddKobble(0, c.id, 3, 3, 0);
        Kobble* k = tile(3, 3);
        EXPECT_EQ(k->node().get<Sprite>()->picture, c.picture);
        ASSERT_NE(k->back, nullptr);
        EXPECT_EQ(k->back->name, c.plate);
        EXPECT_TRUE(k->back->activeSelf());
        // Exactly one of the four plates may be active; a second one would show behind the same
        // picture.
        for (Node* other : {k->backDefault, k->backNew, k->backKawai, k->backBox})
            if (other != k->back) {
                EXPECT_FALSE(other->activeSelf()) << other->name;
            }
        // The cell is emptied so that the next case can put its own tile on (3,3).
        map->RemoveKobble(Vec2(3, 3), 0);
    }
}

TEST_F(KobbleTest, ATileCoversEightyFivePercentOfItsCell) {
    map->AddKobble(0, 2, 4, 4, 0);
    Vector3 s = tile(4, 4)->node().localScale;
    EXPECT_FLOAT_EQ(s.x, 55 * 0.85f);
    EXPECT_FLOAT_EQ(s.y, 55 * 0.85f);
}

TEST_F(KobbleTest, RowsNearerTheTopDrawFirst) {
    struct Case {
        Vec2 cell;
        int plate;
    };
    // The plate's order is (column + 10 * (10 - row)) * 3, so (9,1) gives (1 + 10) * 3 = 33. The
    // factor of three leaves room for the picture at +1 and the ice overlay at +2 of the same
    // tile.
    for (Case c : {Case{{10, 1}, 3}, Case{{9, 1}, 33}, Case{{1, 16}, (16 + 10 * 9) * 3}}) {
        map->AddKobble(0, 1, c.cell.R, c.cell.C, 0);
        Kobble* k = tile(c.cell.R, c.cell.C);
        EXPECT_EQ(k->back->get<Sprite>()->sortingOrder, c.plate);
        EXPECT_EQ(k->node().get<Sprite>()->sortingOrder, c.plate + 1);
        EXPECT_EQ(k->lockFreeze->get<Sprite>()->sortingOrder, c.plate + 2);
    }
}

TEST_F(KobbleTest, StonesAndIceSitAsTheirFormsSay) {
    // Each picture is drawn centred on its node: a stone stands on its own cell, one cell wide.
    map->AddSpecialItem(99, 3, 3, 0);
    Kobble* stone = tile(3, 3);
    Vector3 at = map->POS[3][3];
    // No step has run since the stone was added, and at that moment its node is expected 720 units
    // above the cell centre, with x already in place.
    float raise = 720;
    EXPECT_FLOAT_EQ(stone->node().localPosition.x, at.x);
    EXPECT_FLOAT_EQ(stone->node().localPosition.y, at.y + raise);
    EXPECT_EQ(stone->node().get<Sprite>()->picture, "brick");
    EXPECT_FLOAT_EQ(stone->node().localScale.x, 55.0f);

    Node* iceObj = engine.instantiate("item", &map->node());
    Kobble* ice = iceObj->getBehaviour<Kobble>();
    // The coordinates passed are those of (3,3) while the cell passed is (5,6): position must come
    // from the coordinates, and the name from the prefix, row and column.
    ice->setSpecialInfo(99, "frozen_", 5, 6, at.x, at.y, 0, 55, 55, &map->node());
    EXPECT_FLOAT_EQ(iceObj->localPosition.x, at.x);
    EXPECT_FLOAT_EQ(iceObj->localPosition.y, at.y);
    EXPECT_EQ(iceObj->name, "frozen_5_6");

    ice->setSpecialInfo(97, "frozen_", 5, 6, at.x, at.y, 0, 55, 55, &map->node());
    EXPECT_EQ(iceObj->get<Sprite>()->picture, "IceBox");
    EXPECT_EQ(iceObj->get<Sprite>()->sortingOrder, 1000) << "ice draws over every tile";
    EXPECT_FLOAT_EQ(iceObj->localScale.x, 55.0f);

    map->AddSpecialItem(98, 4, 4, 0);
    Kobble* crate = tile(4, 4);
    EXPECT_EQ(crate->node().get<Sprite>()->picture, "Crate");
    EXPECT_EQ(crate->back, crate->backBox);
    EXPECT_TRUE(crate->backBox->activeSelf());
    EXPECT_EQ(crate->node().name, "kobble_clone_4_4");
    // The node's own scale is not the cell width here; only its product with the plate ratio has
    // to come to 55.
    EXPECT_FLOAT_EQ(crate->node().localScale.x * Kobble::kPlateOverPicture, 55.0f)
        << "a crate's plate fills its cell";
}

TEST_F(KobbleTest, SelectionStatesTintAndCleanUp) {
    map->AddKobble(0, 1, 2, 2, 0);
    Kobble* k = tile(2, 2);
    k->Select();
    // The creature keeps its own colours; the selection shows on its plate and ring.
    EXPECT_EQ(k->node().get<Sprite>()->colour, Colour::white());
    EXPECT_EQ(k->back->get<Sprite>()->colour, Colour::fromBytes(188, 255, 196, 255));
    ASSERT_NE(k->selectPaticle, nullptr);
    EXPECT_EQ(k->selectPaticle->name, "Select");
    // A rotation is planted by hand, so that the zero expected after DeSelect proves a reset and
    // not just an untouched value.
    k->node().localRotation = 12;
    k->DeSelect();
    EXPECT_EQ(k->node().get<Sprite>()->colour, Colour::white());
    EXPECT_EQ(k->node().localRotation, 0.0f);
    EXPECT_EQ(k->selectPaticle, nullptr);
    // The animator is switched off first to show that SelectMagicWand turns it on itself before
    // the trigger is set.
    k->animator->enabled = false;
    k->SelectMagicWand();
    EXPECT_TRUE(k->animator->enabled);
    EXPECT_EQ(k->animator->lastTrigger(), "Hint");
    EXPECT_EQ(k->node().get<Sprite>()->colour, Colour::white());
    EXPECT_EQ(k->back->get<Sprite>()->colour, Colour::fromBytes(200, 255, 196, 255));
}

TEST_F(KobbleTest, HintOnlyEndsOnAnActiveObject) {
    map->AddKobble(0, 1, 2, 2, 0);
    Kobble* k = tile(2, 2);
    k->Hint();
    EXPECT_TRUE(k->isHint);
    // While the node is inactive, RemoveHint must leave the flag set; the same call after
    // reactivation clears it.
    k->node().setActive(false);
    k->RemoveHint();
    EXPECT_TRUE(k->isHint);
    k->node().setActive(true);
    k->RemoveHint();
    EXPECT_FALSE(k->isHint);
    EXPECT_EQ(k->animator->lastTrigger(), "RemoveHint");
}

TEST_F(KobbleTest, EveryNameTheBoardAsksForIsInThePictureSet) {
    map->AddKobble(0, 0, 1, 1, 0);
    step();
    // Packs 1 and 2 between them cover both ways of naming a picture, for ids 0 to 39.
    for (int id = 0; id < 40; ++id)
        for (int pack : {1, 2}) EXPECT_TRUE(tile(1, 1)->GetSprite(Kobble::pictureNameFor(id, pack)));
    for (const char* special : {"brick", "Crate", "IceBox"}) EXPECT_TRUE(tile(1, 1)->GetSprite(special));
    EXPECT_FALSE(tile(1, 1)->GetSprite("nothing"));
}

TEST_F(KobbleTest, TheLineAndItsBurstsRemoveThemselves) {
    pathSystem->draw({Vec2(3, 3), Vec2(3, 4)}, false);
    Node* line = engine.find("Map/Line");
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->get<Line>()->points.size(), 2u);
    EXPECT_EQ(line->get<Line>()->points[0], map->POS[3][3]);
    EXPECT_FLOAT_EQ(line->get<Line>()->startWidth, 3.0f);
    int bursts = 0;
    // One burst is expected for each cell of the path, so two cells make two.
    for (Node* n : map->node().children()) bursts += n->name == "ItemExplore";
    EXPECT_EQ(bursts, 2);
    // 0.2 s lies past the line's life but well inside the bursts'; the further 0.35 s brings the
    // total to 0.55 s, past both.
    stepSeconds(0.2);
    EXPECT_EQ(engine.find("Map/Line"), nullptr) << "the line lives 0.15 s";
    EXPECT_NE(engine.find("Map/ItemExplore"), nullptr);
    stepSeconds(0.35);
    EXPECT_EQ(engine.find("Map/ItemExplore"), nullptr) << "bursts live 0.5 s";
}

TEST_F(KobbleTest, OneCellDrawsBurstsButNoLine) {
    // A single point gives no segment to draw, and passing true makes the bursts appear under the
    // other name.
    pathSystem->draw({Vec2(3, 3)}, true);
    EXPECT_EQ(engine.find("Map/Line"), nullptr);
    EXPECT_NE(engine.find("Map/ItemExploreEnemy"), nullptr);
}

TEST_F(KobbleTest, APathItemWithoutLiveLastsFifteenHundredths) {
    Node* n = engine.createNode("fx");
    n->addBehaviour<PathItem>();
    stepSeconds(0.14);
    EXPECT_FALSE(n->isDestroyed());
    // The total is now 0.16 s. The node is looked up by name rather than through n, which need not
    // be valid once it has been destroyed.
    stepSeconds(0.02);
    EXPECT_EQ(engine.find("fx"), nullptr);
}

}  // namespace
