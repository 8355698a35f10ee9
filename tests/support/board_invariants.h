// The board's own rules, checked from outside after any step: ids, ice and tile objects agree, the
// margin ring stays empty. Used by long bot games and the snapshot fuzz target after every frame.
#pragma once

#include <string>

#include "board/kobble.h"
#include "board/map.h"
#include "board/tile_codes.h"
#include "persistence/const.h"
#include "platform/node.h"

namespace board_invariants {

inline std::string at(int b, int r, int c) {
    return "board " + std::to_string(b) + " cell (" + std::to_string(r) + "," + std::to_string(c) + "): ";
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
                const std::string where = at(static_cast<int>(b), r, c);
                const bool margin = r == 0 || c == 0 || r == rows - 1 || c == cols - 1;
                if (margin && (v != -1 || f != -1 || n)) return where + "the margin ring is not empty";
                const bool tile = isTileCode(v);
                if (!isBoardCode(v))
                    return where + "holds " + std::to_string(v) + ", which is neither a tile nor a stone";
                if ((v == -1) != (n == nullptr))
                    return where + (n ? "an object stands on an empty cell" : "a tile id without its object");
                if (f != -1 && (f != Const::FROZEN_FIXED_ID || !tile))
                    return where + "ice " + std::to_string(f) + " where no tile stands";
                if (!n) continue;
                const Kobble* k = n->getBehaviour<Kobble>();
                if (!k) return where + "the object has no tile behaviour";
                if (k->id != v)
                    return where + "the object shows " + std::to_string(k->id) + ", the grid " +
                           std::to_string(v);
                if (!(k->POS == Vec2(r, c))) return where + "the object thinks it stands elsewhere";
            }
        }
    }
    return {};
}

}  // namespace board_invariants
