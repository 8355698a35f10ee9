// What a cell of the tile grid (`MAP`) and of the ice grid (`MAP_FROZEN`) holds, and the questions
// asked of it; nothing else names these numbers.
#pragma once

#include "persistence/const.h"

namespace TileCode {

inline constexpr int kEmpty = -1;                            // either grid: nothing there
inline constexpr int kFixedStone = Const::STONE_FIXED_ID;    // never moves, never leaves
inline constexpr int kMovingStone = Const::STONE_MOVING_ID;  // a crate: slides like a tile
inline constexpr int kIce = Const::FROZEN_FIXED_ID;          // ice grid only, over a tile
// Never stored as ice; in the tile grid it is the highest id a board or level file may name.
inline constexpr int kLastTileId = Const::FROZEN_MOVING_ID;

}  // namespace TileCode

// Two questions with two answers on purpose. `holdsTile`: the rules' question of a cell of the grid
// in play, which they never check again: a tile stands there unless it is empty or a stone.
// `isTileCode`: the readers' question (level and board files, snapshots, the board invariants): a
// value that may be written into the grid as a tile id.
constexpr bool isStoneCode(int v) {
    return v == TileCode::kFixedStone || v == TileCode::kMovingStone;
}
constexpr bool holdsTile(int v) {
    return v != TileCode::kEmpty && !isStoneCode(v);
}
constexpr bool isTileCode(int v) {
    return v >= 0 && v <= TileCode::kLastTileId;
}
// A value the tile grid may hold.
constexpr bool isBoardCode(int v) {
    return v == TileCode::kEmpty || isTileCode(v) || isStoneCode(v);
}
// What a slide or a reshuffle carries along: a tile or a crate.
constexpr bool isMovableCode(int v) {
    return holdsTile(v) || v == TileCode::kMovingStone;
}
// A cell whose content can still leave it (a tile, or a crate that may slide off) and no ice holds:
// what slides along a line, and what can still break the ice beside it.
constexpr bool canLeaveCell(int v, int iceCode) {
    return iceCode == TileCode::kEmpty && v != TileCode::kEmpty && v != TileCode::kFixedStone;
}
