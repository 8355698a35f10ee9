// The board's rules (board_invariants.h) and the level's own record of ice: the cells the sliding
// rules treat as immovable are the level's fixed stones and exactly the iced cells of the grid.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "levels/logic_level.h"
#include "support/board_invariants.h"

namespace level_invariants {

// The first rule the board or its level's records break, or empty when they keep them all.
inline std::string firstBroken(const Map& map) {
    std::string broken = board_invariants::firstBroken(map);
    if (!broken.empty() || !map.logicLevel) return broken;
    if (map.indexMap < 0 || map.indexMap >= static_cast<int>(map.MAP_FROZEN.size())) return {};
    const std::vector<Vec2> iced = board_invariants::icedCells(map);
    if (board_invariants::dealingIce(map, iced)) return {};
    const LevelData& level = map.logicLevel->levelData;
    const std::vector<Vec2>& blocks = level.list_block_stone_and_frozen;
    const std::vector<Vec2>& stones = level.list_block_stone_fixed;
    auto has = [](const std::vector<Vec2>& cells, Vec2 c) {
        return std::find(cells.begin(), cells.end(), c) != cells.end();
    };
    for (Vec2 c : iced)
        if (!has(blocks, c))
            return "iced cell " + board_invariants::cellText(c) + " is not immovable for the sliding rules";
    for (Vec2 c : blocks)
        if (!has(stones, c) && !has(iced, c))
            return "the sliding rules hold " + board_invariants::cellText(c) +
                   " immovable, which is neither a fixed stone nor iced";
    return {};
}

}  // namespace level_invariants
