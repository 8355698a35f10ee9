// Layout arithmetic, touch-to-cell mapping (plain and through the fitted board), cells and states.
#include <gtest/gtest.h>

#include "support/board_fixture.h"

namespace {

class MapLayout : public BoardFixture {};

struct LayoutCase {
    int width, height;
    int mapWidth, mapHeight, cell, minX, minY;
};

TEST_F(MapLayout, LayoutNumbersForScreenShapes) {
    const LayoutCase cases[] = {
        // 16:9: 1066 x 600, cells 66 and 55 before they are made square.
        {1280, 720, 1066, 600, 55, -495, -117},
        // 4:3: the width limits the cell.
        {1024, 768, 800, 600, 50, -450, -115},
        // A tall phone: much narrower cells.
        {720, 1280, 337, 600, 21, -189, -100},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine.setScreenSize(c.width, c.height);
        map->LMap(12, 18, 0);
        EXPECT_EQ(Map::MAP_WIDTH, c.mapWidth);
        EXPECT_EQ(Map::MAP_HEIGHT, c.mapHeight);
        EXPECT_EQ(Map::CELL_WIDH, c.cell);
        EXPECT_EQ(Map::CELL_HEIGHT, c.cell);
        EXPECT_EQ(Map::MIN_X, c.minX);
        EXPECT_EQ(Map::MIN_Y, c.minY);
    }
}

TEST_F(MapLayout, CellCentresOfTheWorkedExample) {
    EXPECT_EQ(map->POS[1][1], Vector3(-413, -62, 1));
    EXPECT_EQ(map->POS[0][0], Vector3(-468, -117, 1));
    EXPECT_EQ(map->POS[11][17], Vector3(-468 + 17 * 55, -117 + 11 * 55, 1));
}

TEST_F(MapLayout, MinXTruncatesTowardsZero) {
    Map::CELL_WIDH = 25;
    EXPECT_EQ((Map::CELL_WIDH * -17) / 2, -212);
}

TEST_F(MapLayout, EveryCellStartsEmptyIncludingTheMargin) {
    map->MAP[0][3][3] = 4;
    map->MAP_FROZEN[0][3][3] = 97;
    map->LMap(12, 18, 0);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 18; ++c) {
            EXPECT_EQ(map->MAP[0][r][c], -1);
            EXPECT_EQ(map->MAP_FROZEN[0][r][c], -1);
            EXPECT_EQ(map->MAP_KOBBLES[0][r][c], nullptr);
        }
}

TEST_F(MapLayout, LayoutOfALaterBoardAppendsItsGrids) {
    map->LMap(12, 18, 2);
    EXPECT_EQ(map->MAP.size(), 3u);
    EXPECT_EQ(map->MAP_FROZEN.size(), 3u);
    EXPECT_EQ(map->MAP_KOBBLES.size(), 3u);
}

struct TouchCase {
    float x, y;
    Vec2 cell;
};

TEST_F(MapLayout, TouchToCellWithThePlainFormula) {
    // 1280 x 720: world = ((x - 640) / 1280) * (16/9) * 320, cells 55 wide from x = -495.
    const TouchCase cases[] = {
        // The centre of the view, world (0, 0), lies in row 2: the board sits low.
        {640, 360, {2, 9}},
        {640 - 413 * 2.25f, 360 - 62 * 2.25f, {1, 1}},
        {640 - 495 * 2.25f + 1, 360, {2, 0}},  // just inside the left edge
        {640 - 500 * 2.25f, 360, {2, 0}},      // a little left: truncates to column 0
        {640 - 560 * 2.25f, 360, {2, -1}},     // more than a cell left: a negative column
        {640 + 494 * 2.25f, 360, {2, 17}},
        {640, 360 - 145 * 2.25f, {0, 9}},  // the bottom margin row
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(map->touchToCell(c.x, c.y, 1280, 720), c.cell);
    }
}

TEST_F(MapLayout, TheFittedBoardIsWhollyInTheViewAndTouchesFindTheirCells) {
    // Room between the top bars and the item buttons.
    map->fitBoardInto(-284, -130, 568, 260);
    Vector3 lowLeft =
        map->boardRoot->transformPoint(Vector3(Map::MIN_X, Map::MIN_Y - Map::CELL_HEIGHT / 2, 0));
    Vector3 topRight = map->boardRoot->transformPoint(Vector3(
        Map::MIN_X + 18 * Map::CELL_WIDH, Map::MIN_Y - Map::CELL_HEIGHT / 2 + 12 * Map::CELL_HEIGHT, 0));
    EXPECT_GE(lowLeft.x, -284.5f);
    EXPECT_GE(lowLeft.y, -130.5f);
    EXPECT_LE(topRight.x, 284.5f);
    EXPECT_LE(topRight.y, 130.5f);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 18; ++c) {
            Vector3 p = pixelOf(Vec2(r, c));
            ASSERT_EQ(map->touchToCell(p.x, p.y, 1280, 720), Vec2(r, c)) << Vec2(r, c).Print();
        }
}

struct OutlineCase {
    const char* name;
    CellBox outline;
    float left, bottom, width, height;  // the room, world units
    float cell;                         // the pitch expected, world units
};

TEST_F(MapLayout, AnOutlineTakesTheLargestCellThatFitsUpToTheCapCentredAndTouchesFollow) {
    const OutlineCase cases[] = {
        // The whole inner board in a 16:10 room: 20 units a cell either way.
        {"full board", CellBox{}, -160, -100, 320, 200, 20.0f},
        // Eight columns of four rows: the room's height would give 50, the cap gives 1.6 x 20.
        {"small level", CellBox{4, 7, 5, 12}, -160, -100, 320, 200, 32.0f},
        // Ten rows in a wide, low room: its height decides.
        {"tall level in a low room", CellBox{1, 10, 7, 10}, -300, -60, 600, 120, 12.0f},
        // Sixteen columns in a narrow, high room (an upright window): its width decides.
        {"wide level in a narrow room", CellBox{5, 6, 1, 16}, -70, -150, 140, 300, 8.75f},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        map->fitOutlineInto(c.outline, c.left, c.bottom, c.width, c.height);
        EXPECT_EQ(map->fittedOutline, c.outline);
        const Rect box = map->localBoxOf(c.outline);
        Vector3 low = map->boardRoot->transformPoint(Vector3(box.x, box.y, 0));
        Vector3 high = map->boardRoot->transformPoint(Vector3(box.x + box.width, box.y + box.height, 0));
        EXPECT_NEAR((high.x - low.x) / c.outline.cols(), c.cell, 0.01f);
        EXPECT_NEAR((high.y - low.y) / c.outline.rows(), c.cell, 0.01f);
        // Centred in the room.
        EXPECT_NEAR((low.x + high.x) / 2, c.left + c.width / 2, 0.01f);
        EXPECT_NEAR((low.y + high.y) / 2, c.bottom + c.height / 2, 0.01f);
        for (int r = c.outline.rowMin; r <= c.outline.rowMax; ++r)
            for (int col = c.outline.colMin; col <= c.outline.colMax; ++col) {
                Vector3 p = pixelOf(Vec2(r, col));
                ASSERT_EQ(map->touchToCell(p.x, p.y, 1280, 720), Vec2(r, col)) << Vec2(r, col).Print();
            }
    }
}

TEST_F(MapLayout, ScriptedTouchesOnAFittedBoardRemoveAPair) {
    map->fitBoardInto(-250, -120, 500, 240);
    load(". 3 . . . . . . . . . . . . 3 .");
    touch(Vec2(1, 2));
    touch(Vec2(1, 15));
    step(4);
    EXPECT_EQ(cell(1, 2), -1);
    EXPECT_EQ(cell(1, 15), -1);
}

TEST_F(MapLayout, CellPositionsInInterfaceUnits) {
    // Canvas 1280 x 720 on a 1280 x 720 screen: a world unit is 2.25 canvas units.
    Vector3 ui = map->getUIPosition(Vec2(1, 1));
    EXPECT_NEAR(ui.x, -413 * 2.25f, 0.01f);
    EXPECT_NEAR(ui.y, -62 * 2.25f, 0.01f);
}

TEST_F(MapLayout, ACellIsAsWideInInterfaceUnitsAsOnScreen) {
    EXPECT_NEAR(map->getUISize(), 55 * 2.25f, 0.01f);
    map->fitBoardInto(-250, -120, 500, 240);
    float scale = map->boardRoot->localScale.x;
    EXPECT_NEAR(map->getUISize(), 55 * 2.25f * scale, 0.01f) << "the fitted board's cells are smaller";
}

struct StateCase {
    MapState to;
    bool checking;
};

TEST_F(MapLayout, ChangeStateSetsTheTouchLock) {
    const StateCase cases[] = {{MapState::eating, true},         {MapState::playing, false},
                               {MapState::result, true},         {MapState::pause, true},
                               {MapState::moving, false},        {MapState::none, false},
                               {MapState::dialog_recover, false}};
    for (const StateCase& c : cases) {
        map->mapState = MapState::none;
        map->checking_paire = !c.checking;
        if (c.to == MapState::none) map->mapState = MapState::playing;
        map->changeState(c.to);
        EXPECT_EQ(map->mapState, c.to);
        EXPECT_EQ(map->checking_paire, c.checking) << static_cast<int>(c.to);
    }
}

TEST_F(MapLayout, ChangeStateToTheSameStateDoesNothing) {
    map->mapState = MapState::playing;
    map->checking_paire = true;
    map->changeState(MapState::playing);
    EXPECT_TRUE(map->checking_paire);
}

TEST_F(MapLayout, ResetCameraSendsTheFingerAway) {
    Node* finger = engine.createNode("finger");
    map->finger = finger;
    map->resetCamera();
    EXPECT_EQ(finger->position(), Vector3(9999, 9999, 0));
}

TEST(Vec2Test, DistancePrintAndConstruction) {
    EXPECT_EQ(Vec2::FastDistance(Vec2(1, 1), Vec2(4, 3)), 3);
    EXPECT_EQ(Vec2(10, 16).Print(), "(10,16)");
    EXPECT_EQ(Vec2(3, 7).key(), "3_7");
    EXPECT_EQ(Vec2::fromFloat(7.9f, 3.2f), Vec2(3, 7));
    EXPECT_EQ(Vec2::fromFloat(-0.5f, -1.7f), Vec2(-1, 0));
    EXPECT_EQ(Vec2(), Vec2(0, 0));
}

}  // namespace
