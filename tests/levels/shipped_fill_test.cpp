// Every shipped level filled by the real filling, in every mode that reads it, with several seeds: the
// board keeps its invariants and every playable cell gets its tile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "levels/level_check.h"
#include "levels/level_prefabs.h"
#include "levels/level_board_fixture.h"

namespace {

namespace fs = std::filesystem;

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
        step();
    }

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
                if ((v == -1) != (n == nullptr)) problems << "object mismatch " << Vec2(r, c).Print() << "; ";
                if (map->MAP_FROZEN[0][r][c] == 97 && !(v >= 0 && v < 97))
                    problems << "ice without a tile " << Vec2(r, c).Print() << "; ";
            }
        for (const Vec2& s : level.list_block_stone_fixed)
            if (cell(s.R, s.C) != 99) problems << "stone missing " << s.Print() << "; ";
        return problems.str();
    }
};

TEST_F(ShippedFill, EveryLevelFillsSoundlyInEveryMode) {
    const fs::path root = fs::path(PAIRVALE_SOURCE_DIR) / "assets";
    int fills = 0;
    for (const char* folder : {"Misson", "Classic", "Major"}) {
        for (const auto& entry : fs::directory_iterator(root / "Level" / folder)) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string name = entry.path().string();
            for (const LevelRole& role : levelRolesOfPath(name)) {
                for (unsigned seed : {1u, 2u, 3u}) {
                    SCOPED_TRACE(name + " mode " + std::to_string(role.modePlay) + " seed " + std::to_string(seed));
                    clearBoard();
                    PlayModes::modePlay = static_cast<PlayMode>(role.modePlay);
                    PlayModes::currentLevel = role.level;
                    random.reseed(seed);
                    map->isGameOver = false;
                    fill->configureKobbleTypes(PlayModes::modePlay);
                    ASSERT_TRUE(logic->levelData.parse(text.str(), name)) << logic->levelData.error();
                    ice->list_block_frozen = &logic->levelData.list_block_frozen_fixed;
                    RoutineHandle h = map->startRoutine(fill->_randomMap(0));
                    for (int i = 0; i < 600 && h.isRunning(); ++i) step();
                    ASSERT_FALSE(h.isRunning());
                    EXPECT_EQ(checkBoard(logic->levelData), "");
                    ++fills;
                }
            }
        }
    }
    EXPECT_GT(fills, 700);
}

}  // namespace
