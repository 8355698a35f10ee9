// One level definition read from its level file: times, board outlines, placed blocks, rules, rewards.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "board/cell_box.h"
#include "board/int_grid.h"
#include "board/vec2.h"
#include "persistence/play_modes.h"
#include "platform/random.h"
#include "platform/vector3.h"

class Resources;

// One sliding rule: a direction over the rectangle with corners cell1 and cell2.
struct ConstraintData {
    int direction = 0;
    Vec2 cell1, cell2;
    ConstraintData() = default;
    ConstraintData(int direction_, Vec2 cell1_, Vec2 cell2_)
        : direction(direction_), cell1(cell1_), cell2(cell2_) {}
};

// One timed generator.
struct AutoGenData {
    int type = 0;
    float timeWait = 0.0f;
    float timeRun = 0.0f;
    AutoGenData() = default;
    AutoGenData(int type_, float timeWait_, float timeRun_)
        : type(type_), timeWait(timeWait_), timeRun(timeRun_) {}
};

// One reward of a won level, paid with a chance out of 60 that depends on the stars.
struct RewardData {
    int type = 0;
    int number = 0;
    int probability0 = 0, probability1 = 0, probability2 = 0, probability3 = 0;
    int getReward(int star, Random& random) const;
};

class LevelData {
  public:
    LevelData();
    // Reads the level's file; on failure isValid() is false and error() says which file and why.
    LevelData(int level, const Resources& resources);

    float time_dead = 0.0f;
    float time_star1 = 0.0f, time_star2 = 0.0f, time_star3 = 0.0f;
    std::vector<IntGrid> list_shape;
    std::vector<std::vector<int>> list_shape2;
    std::vector<ConstraintData> list_constraint;
    std::vector<Vector3> list_block_kobble_fixed;
    std::vector<Vec2> list_block_stone_fixed;
    std::vector<Vec2> list_block_stone_moving;
    std::vector<Vec2> list_block_frozen_fixed;
    std::vector<Vec2> list_block_stone_and_frozen;
    std::vector<RewardData> list_reward;
    std::vector<AutoGenData> list_auto_gen;

    bool _makeLevelData(int level, const Resources& resources);
    // Reads a level file's text; `name` is what error messages call it.
    bool parse(const std::string& text, const std::string& name);
    void loadListBlockStoneAndFrozen(bool hasStone, bool hasFrozen);

    bool isValid() const { return valid_; }
    const std::string& error() const { return error_; }
    int numberMap() const { return static_cast<int>(list_shape.size()); }
    // The cells board 0 can ever hold a tile or block on (slides stay inside its rules' rectangles);
    // the whole inner board when it has none.
    CellBox outline() const;

    // The resource path of a level for a play mode ("Level/Misson/level" + n, ...), without ".json";
    // empty when the level has no file in that mode or lies past the run.
    static std::string resourcePath(PlayMode modePlay, int level, int maxLevel);

    // Far above anything shipped (one board, a dozen cells in a list, a few rewards and generators),
    // they keep a hostile file from costing gigabytes or minutes. Past one, the file is refused.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr std::size_t kMaxBoards = 4;
    static constexpr std::size_t kMaxCellList = 12 * 18;  // a list of cells: one entry a cell at most
    static constexpr std::size_t kMaxRewards = 64;
    static constexpr std::size_t kMaxGenerators = 64;

  private:
    void clearLists();
    bool fail(const std::string& message);

    bool valid_ = false;
    std::string error_;
};
