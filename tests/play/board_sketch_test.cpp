// The bot's picture of a pair: what BoardSketch foresees must be what the play screen then does.
#include "play/board_sketch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/kobble.h"
#include "game_play_fixture.h"
#include "support/board_text.h"

namespace play_test {
namespace {

using BoardSketchTest = GamePlayFixture;

// Starting from array() makes an empty list come out as [] and not as null.
nlohmann::json cellsJson(const std::vector<Vec2>& cells) {
    nlohmann::json out = nlohmann::json::array();
    for (Vec2 c : cells) out.push_back({{"row", c.R}, {"col", c.C}});
    return out;
}

TEST_F(BoardSketchTest, ForeseesThePairAsThePlayScreenPlaysIt) {
    // In each case a and b hold tiles of the same id, so the play screen accepts them as a pair.
    struct Case {
        const char* name;
        int direction;  // the one rule, over the whole inner board
        std::vector<Tile> tiles;
        std::vector<Vec2> ice, stones;
        std::optional<Vec2> locked;
        Vec2 a, b;  // the pair removed
    };
    const Case cases[] = {
        // (3,4) breaks the ice on (3,3); the freed tile slides with the rest of row 3.
        {"left, past ice the pair breaks",
         1,
         {{3, 1, 0}, {3, 2, 1}, {3, 3, 2}, {3, 4, 0}, {3, 5, 1}, {3, 6, 2}, {3, 9, 4}, {6, 9, 5}, {6, 10, 5}},
         {Vec2(3, 3)},
         {},
         {},
         Vec2(3, 1),
         Vec2(3, 4)},
        // The locked tile loses its lock but stays, and climbs its column with the others.
        {"up, with a locked tile",
         3,
         {{1, 5, 0}, {2, 5, 1}, {4, 5, 2}, {2, 8, 1}, {5, 8, 3}, {7, 12, 0}, {7, 13, 2}},
         {},
         {},
         Vec2(2, 5),
         Vec2(2, 5),
         Vec2(2, 8)},
        // A fixed stone splits column 4: only the stretch above it falls.
        {"down, cut by a fixed stone",
         4,
         {{1, 4, 1}, {3, 4, 0}, {4, 4, 2}, {6, 4, 3}, {4, 7, 0}, {8, 4, 3}, {8, 9, 2}, {8, 12, 1}},
         {},
         {Vec2(2, 4)},
         {},
         Vec2(4, 4),
         Vec2(8, 9)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        nlohmann::json level = nlohmann::json::parse(levelJson(k.tiles));
        nlohmann::json& board = level["list_map"][0];
        board["frozens_fixed"] = cellsJson(k.ice);
        board["stones_fixed"] = cellsJson(k.stones);
        // levelJson marks only tile cells as used, so a stone's cell has to be added to the shape
        // by hand.
        for (Vec2 s : k.stones) board["shape"][s.R]["shape_row"][s.C] = 1;
        // The rectangle from (1,1) to (10,16) is the 12 by 18 grid without its outer border.
        board["constraint"] = nlohmann::json::array({{{"direction", k.direction},
                                                      {"cell1", {{"row", 1}, {"col", 1}}},
                                                      {"cell2", {{"row", 10}, {"col", 16}}}}});
        putLevel("Misson", 1, level.dump());
        open();
        ASSERT_EQ(map->mapState, MapState::playing);
        // The level text carries no lock, so it is set on the live tile. That has to happen before
        // the sketch is taken, or the sketch would foresee a board without it.
        if (k.locked) {
            Kobble* tile = map->getKobbleClass(k.locked->R, k.locked->C);
            ASSERT_NE(tile, nullptr);
            tile->isLock = true;
        }
        // The sketch must be taken before pair() runs, because pair() changes the map it is read
        // from. The two results are then compared as whole boards.
        BoardSketch foreseen = BoardSketch::of(*map);
        const int iceBefore = foreseen.iceCells();
        foreseen.removePair(k.a, k.b);
        pair(k.a, k.b);
        EXPECT_EQ(gridText(foreseen.ids()), gridText(map->MAP[0]));
        EXPECT_EQ(gridText(foreseen.ice()), gridText(map->MAP_FROZEN[0]));
        // Holds because the pair breaks all the ice a case lists: one cell in the first case, none
        // in the others.
        EXPECT_EQ(foreseen.iceCells(), iceBefore - static_cast<int>(k.ice.size()));
    }
}

// The loss tests the bot steers by: a locked kind left alone, ice nobody can break.
TEST_F(BoardSketchTest, SeesTheLossesAPairWouldCause) {
    putLevel("Misson", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {3, 3, 0}, {5, 9, 1}, {7, 12, 1}}));
    open();
    ASSERT_EQ(map->mapState, MapState::playing);
    // The lock is set in two places, on the tile and in the map's list of locked ids, before the
    // sketch reads the board.
    map->getKobbleClass(3, 3)->isLock = true;
    map->lst_idLock = {0};
    BoardSketch now = BoardSketch::of(*map);
    EXPECT_FALSE(now.strandsLockedKind());
    // A copy, so that both futures start from the same board.
    BoardSketch stranded = now;
    stranded.removePair(Vec2(1, 1), Vec2(1, 2));
    EXPECT_TRUE(stranded.strandsLockedKind()) << "the locked third tile is left alone";
    // A locked tile in a removed pair loses its lock but stays. Of the three tiles of kind 0, only
    // (1,1) goes, leaving (1,2) and the freed (3,3).
    BoardSketch unlocked = now;
    unlocked.removePair(Vec2(1, 1), Vec2(3, 3));
    EXPECT_FALSE(unlocked.strandsLockedKind()) << "the lock goes, two tiles of the kind remain";
    EXPECT_EQ(unlocked.tilesOf(0), 2);

    struct Case {
        const char* name;
        std::vector<Tile> tiles;
        bool lost;
        int atRisk;
    };
    // The ice lies on (5,9) in each case. With no tile beside it, it is lost, and lost ice is not
    // counted as at risk. With one neighbour, (5,10), it is at risk, since that tile may go
    // without breaking it. With two, (5,8) and (5,10), it is neither.
    const Case cases[] = {
        {"ice with nothing around", {{1, 1, 0}, {1, 2, 0}, {5, 9, 1}, {7, 12, 1}}, true, 0},
        {"ice with one tile beside it", {{1, 1, 0}, {1, 2, 0}, {5, 9, 1}, {5, 10, 1}}, false, 1},
        {"ice between two tiles", {{1, 1, 0}, {5, 8, 0}, {5, 9, 1}, {5, 10, 1}}, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        nlohmann::json level = nlohmann::json::parse(levelJson(k.tiles));
        level["list_map"][0]["frozens_fixed"] = cellsJson({Vec2(5, 9)});
        putLevel("Misson", 1, level.dump());
        open();
        BoardSketch s = BoardSketch::of(*map);
        EXPECT_EQ(s.isIceLost(), k.lost);
        EXPECT_EQ(s.icePatchesAtRisk(), k.atRisk);
    }
}

}  // namespace
}  // namespace play_test
