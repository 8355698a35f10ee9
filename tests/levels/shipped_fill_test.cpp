// Every shipped level filled by the real filling, in every mode that reads it, with several seeds: the
// board keeps its invariants and every playable cell gets its tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "board/tile_codes.h"
#include "levels/level_board_fixture.h"
#include "levels/level_check.h"
#include "levels/level_prefabs.h"
#include "support/program_paths.h"

namespace {

namespace fs = std::filesystem;

// Drives the real filling over the level files on disk and inspects the finished grid.
// forEachShippedRole reads each file once and hands its text to the test for each role its path
// has. A test then clears the board, sets mode, level and seed, configures the tile kinds, parses
// the level and steps the filling routine to its end. One board, one LogicLevel and one MapFill
// serve all rounds, so whatever a round leaves behind has to be reset before the next. checkBoard
// judges a single board, while the second test compares the dealt tiles with planFill.
class ShippedFill : public LevelBoardFixture {
  protected:
    void SetUp() override {
        LevelBoardFixture::SetUp();
        registerLevelPrefabs(engine.prefabs());
    }

    // Throws away the last board's objects so the next filling starts clean.
    void clearBoard() {
        autoGen->destroyAutoGens();
        for (Node* child : map->node().children()) child->destroy();
        // Gives the engine a frame between the destroy calls and the next filling, which puts new
        // objects under the same node.
        step();
    }

    // Collects the problems in one string instead of stopping at the first, so a failed comparison
    // with "" lists them together. The outer ring, rows 0 and 11 and columns 0 and 17, must stay
    // at -1.
    std::string checkBoard(const LevelData& level) {
        std::ostringstream problems;
        int playable = 0;
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 18; ++c) {
                int v = cell(r, c);
                bool margin = r == 0 || c == 0 || r == 11 || c == 17;
                if (margin && v != -1) problems << "margin " << Vec2(r, c).Print() << "; ";
                if (level.list_shape[0][r][c] != 0) {
                    ++playable;
                    if (v == -1) problems << "empty playable cell " << Vec2(r, c).Print() << "; ";
                }
                Node* n = map->getKobble(r, c);
                // An object must be there exactly when the cell is not -1: -1 with a node and a
                // tile id without one are both reported.
                if ((v == -1) != (n == nullptr)) problems << "object mismatch " << Vec2(r, c).Print() << "; ";
                if (map->MAP_FROZEN[0][r][c] == TileCode::kIce && !isTileCode(v))
                    problems << "ice without a tile " << Vec2(r, c).Print() << "; ";
            }
        // The playable check above accepts anything but -1, so a tile standing where the level
        // fixes a stone would pass it; here the exact code counts.
        for (const Vec2& s : level.list_block_stone_fixed)
            if (cell(s.R, s.C) != TileCode::kFixedStone) problems << "stone missing " << s.Print() << "; ";
        return problems.str();
    }

    // Every shipped level file, once for each way the game reads it.
    void forEachShippedRole(const std::function<void(const std::string& name, const std::string& text,
                                                     const LevelRole& role)>& play) {
        const fs::path root = fs::path(sourceTree()) / "assets";
        for (const char* folder : {"Misson", "Classic", "Major"})
            for (const auto& entry : fs::directory_iterator(root / "Level" / folder)) {
                std::ifstream in(entry.path());
                std::stringstream text;
                text << in.rdbuf();
                const std::string name = entry.path().string();
                for (const LevelRole& role : levelRolesOfPath(name)) play(name, text.str(), role);
            }
    }
};

TEST_F(ShippedFill, EveryLevelFillsSoundlyInEveryMode) {
    int fills = 0;
    forEachShippedRole([&](const std::string& name, const std::string& text, const LevelRole& role) {
        for (unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(name + " mode " + std::to_string(role.modePlay) + " seed " + std::to_string(seed));
            clearBoard();
            PlayModes::modePlay = static_cast<PlayMode>(role.modePlay);
            PlayModes::currentLevel = role.level;
            random.reseed(seed);
            map->isGameOver = false;
            fill->configureKobbleTypes(PlayModes::modePlay);
            // A failed ASSERT leaves only this lambda, so the remaining roles still run, each
            // under its own trace.
            ASSERT_TRUE(logic->levelData.parse(text, name)) << logic->levelData.error();
            ice->list_block_frozen = &logic->levelData.list_block_frozen_fixed;
            RoutineHandle h = map->startRoutine(fill->_randomMap(0));
            // The cap of 600 steps turns a filling that never ends into a failure at the next line
            // instead of a hang.
            for (int i = 0; i < 600 && h.isRunning(); ++i) step();
            ASSERT_FALSE(h.isRunning());
            EXPECT_EQ(checkBoard(logic->levelData), "");
            ++fills;
        }
    });
    // Guards against folders that are nearly empty, where the loops would pass without testing
    // much. The 409 readings counted in shipped_levels_test.cpp make 1227 fills with three seeds.
    EXPECT_GT(fills, 700);
}

// Board filling and the level check (and with it the level generator) split a board's tiles alike:
// the same kinds and copies, and the random cells dealt exactly the check's pool.
TEST_F(ShippedFill, FillingDealsThePoolTheLevelCheckPlans) {
    int fills = 0;
    forEachShippedRole([&](const std::string& name, const std::string& text, const LevelRole& role) {
        for (bool tutorialDone : {true, false}) {
            // The state before the guidance ends is tried for mode 1 alone; other modes run once,
            // with the guidance done.
            if (role.modePlay != 1 && !tutorialDone) continue;
            SCOPED_TRACE(name + " mode " + std::to_string(role.modePlay) +
                         (tutorialDone ? "" : " before the guidance ends"));
            clearBoard();
            PlayModes::modePlay = static_cast<PlayMode>(role.modePlay);
            PlayModes::currentLevel = role.level;
            store.setInt("str_tutorial_mission", tutorialDone ? 1 : 0);
            store.setInt("str_tutorial_classic", tutorialDone ? 1 : 0);
            random.reseed(5);
            map->isGameOver = false;
            // A new board controller, as the level check assumes.
            fill->number_kobble_6 = 0;
            fill->configureKobbleTypes(PlayModes::modePlay);
            LevelData& level = logic->levelData;
            ASSERT_TRUE(level.parse(text, name)) << level.error();
            ice->list_block_frozen = &level.list_block_frozen_fixed;
            RoutineHandle h = map->startRoutine(fill->_randomMap(0));
            for (int i = 0; i < 600 && h.isRunning(); ++i) step();
            ASSERT_FALSE(h.isRunning());

            // Must follow the filling, because the plan is made from the total the filling
            // counted. What is compared is how that total is split.
            const FillPlan plan = planFill(role.modePlay, role.level, fill->total_kobble, tutorialDone);
            EXPECT_EQ(fill->total_kobble_type, plan.total_kobble_type);
            EXPECT_EQ(fill->number_kobble_6, plan.number_kobble_6);
            EXPECT_EQ(fill->number_kobble_4, plan.number_kobble_4);
            EXPECT_EQ(fill->number_kobble_2, plan.number_kobble_2);
            EXPECT_EQ(fill->lastFillSurplus, plan.temp2);
            if (plan.temp2 < 0) continue;  // ids left over in the pool: which ones is chance
            // Copies per id, so the order of dealing does not matter: a pool 3,3,5,5 gives {3:2,
            // 5:2}, and a board holding 3,5,5,5 gives {3:1, 5:3} and fails.
            std::map<int, int> planned, dealt;
            for (int id : plan.pool) planned[id] += 1;
            const IntGrid& shape = level.list_shape[0];
            for (int r = 1; r <= 10; ++r)
                for (int c = 1; c <= 16; ++c) {
                    // Only cells of shape 1 draw from the pool; value 2, the locked cells, is left
                    // out of the tally, as are hand-placed tiles and stones below.
                    if (shape[r][c] != 1) continue;
                    const auto placed = [&](const Vector3& v) {
                        return static_cast<int>(v.x) == r && static_cast<int>(v.y) == c;
                    };
                    if (std::any_of(level.list_block_kobble_fixed.begin(),
                                    level.list_block_kobble_fixed.end(), placed))
                        continue;
                    if (isStoneCode(cell(r, c))) continue;
                    dealt[cell(r, c)] += 1;
                }
            EXPECT_EQ(dealt, planned);
            ++fills;
        }
    });
    // Boards with a negative temp2 left the round early, so this counts only those whose tally was
    // really compared.
    EXPECT_GT(fills, 300);
}

}  // namespace
