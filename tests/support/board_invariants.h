// The board's own rules, checked from outside after any step: ids, ice and tile objects agree, the
// margin ring stays empty, and every record of ice on the board follows the ice grid (the ice blocks
// named by their cells, each tile's isFrozen). The ice list of the levels' rules and the level's own
// records are checked too by level_invariants.h, which the long bot games, the snapshot tests and the
// snapshot fuzz target run after every frame.
#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/kobble.h"
#include "board/map.h"
#include "board/map_state.h"
#include "board/tile_codes.h"
#include "persistence/const.h"
#include "platform/node.h"

namespace board_invariants {

inline std::string at(int b, int r, int c) {
    return "board " + std::to_string(b) + " cell (" + std::to_string(r) + "," + std::to_string(c) + "): ";
}

inline std::string cellText(Vec2 c) {
    return "(" + std::to_string(c.R) + "," + std::to_string(c.C) + ")";
}

// The iced cells of the board in play, and whether the board is still being dealt: a deal lays its ice
// last, so until then the lists may already hold the level's ice while the grid has none.
inline std::vector<Vec2> icedCells(const Map& map) {
    std::vector<Vec2> out;
    const IntGrid& ice = map.MAP_FROZEN[map.indexMap];
    for (int r = 0; r < ice.rows(); ++r)
        for (int c = 0; c < ice.cols(); ++c)
            if (ice.at(r, c) != -1) out.emplace_back(r, c);
    return out;
}
inline bool dealingIce(const Map& map, const std::vector<Vec2>& iced) {
    return iced.empty() && map.mapState == MapState::none;
}

// The ice blocks under the board's node and the board's ice list against the grid of the board in play.
inline std::string iceRecordsBroken(const Map& map) {
    if (map.indexMap < 0 || map.indexMap >= static_cast<int>(map.MAP_FROZEN.size())) return {};
    const std::vector<Vec2> iced = icedCells(map);
    std::map<std::pair<int, int>, int> blocks;
    const std::string prefix = "frozen_";
    for (const Node* child : map.node().children()) {
        if (!child || child->isDestroyed() || child->name.compare(0, prefix.size(), prefix) != 0) continue;
        int r = -1, c = -1;
        char tail = 0;
        if (std::sscanf(child->name.c_str() + prefix.size(), "%d_%d%c", &r, &c, &tail) != 2)
            return "an ice block named " + child->name + " names no cell";
        ++blocks[{r, c}];
    }
    for (Vec2 c : iced) {
        auto it = blocks.find({c.R, c.C});
        if (it == blocks.end()) return "iced cell " + cellText(c) + " has no ice block";
        if (it->second > 1)
            return "iced cell " + cellText(c) + " has " + std::to_string(it->second) + " ice blocks";
    }
    for (const auto& [cell, n] : blocks)
        if (map.MAP_FROZEN[map.indexMap].at(cell.first, cell.second) == -1)
            return "an ice block over cell " + cellText(Vec2(cell.first, cell.second)) + ", which has no ice";
    return {};
}

// The first rule the board breaks, or empty when it keeps them all.
inline std::string firstBroken(const Map& map) {
    if (map.MAP.size() != map.MAP_FROZEN.size() || map.MAP.size() != map.MAP_KOBBLES.size())
        return "the tile, ice and object grids hold different numbers of boards";
    for (std::size_t b = 0; b < map.MAP.size(); ++b) {
        const IntGrid& ids = map.MAP[b];
        const IntGrid& ice = map.MAP_FROZEN[b];
        const KobbleGrid& objects = map.MAP_KOBBLES[b];
        if (ice.rows() != ids.rows() || ice.cols() != ids.cols() || objects.rows() != ids.rows() ||
            objects.cols() != ids.cols())
            return "board " + std::to_string(b) + ": grids of different sizes";
        const int rows = ids.rows(), cols = ids.cols();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const int v = ids.at(r, c);
                const int f = ice.at(r, c);
                Node* n = objects[r][c];
                // Made only for a broken cell: the long checks run this over every cell of every frame.
                const auto where = [&] { return at(static_cast<int>(b), r, c); };
                const bool margin = r == 0 || c == 0 || r == rows - 1 || c == cols - 1;
                if (margin && (v != -1 || f != -1 || n)) return where() + "the margin ring is not empty";
                const bool tile = isTileCode(v);
                if (!isBoardCode(v))
                    return where() + "holds " + std::to_string(v) + ", which is neither a tile nor a stone";
                if ((v == -1) != (n == nullptr))
                    return where() +
                           (n ? "an object stands on an empty cell" : "a tile id without its object");
                if (f != -1 && (f != Const::FROZEN_FIXED_ID || !tile))
                    return where() + "ice " + std::to_string(f) + " where no tile stands";
                if (!n) continue;
                const Kobble* k = n->getBehaviour<Kobble>();
                if (!k) return where() + "the object has no tile behaviour";
                if (k->id != v)
                    return where() + "the object shows " + std::to_string(k->id) + ", the grid " +
                           std::to_string(v);
                if (!(k->POS == Vec2(r, c))) return where() + "the object thinks it stands elsewhere";
                if (k->isFrozen != (f != -1))
                    return where() +
                           (f != -1 ? "an iced tile that does not know it" : "a free tile marked iced");
            }
        }
    }
    return iceRecordsBroken(map);
}

}  // namespace board_invariants
