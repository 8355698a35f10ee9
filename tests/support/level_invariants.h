// The board's rules (board_invariants.h), the ice list of the levels' rules (each iced cell of the grid
// once, nothing else) and the level's own record of ice: the cells the sliding rules treat as immovable
// are the level's fixed stones and exactly the iced cells of the grid.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "levels/level_rules.h"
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
    const LevelRules* rules = LevelRules::of(map);
    if (rules && rules->ice.list_block_frozen) {
        const std::vector<Vec2>& listed = *rules->ice.list_block_frozen;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            if (std::find(iced.begin(), iced.end(), listed[i]) == iced.end())
                return "the ice list holds " + board_invariants::cellText(listed[i]) + ", which has no ice";
            if (std::find(listed.begin(), listed.begin() + static_cast<long>(i), listed[i]) !=
                listed.begin() + static_cast<long>(i))
                return "the ice list holds " + board_invariants::cellText(listed[i]) + " twice";
        }
        for (Vec2 c : iced)
            if (std::find(listed.begin(), listed.end(), c) == listed.end())
                return "iced cell " + board_invariants::cellText(c) + " is missing from the ice list";
    }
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
