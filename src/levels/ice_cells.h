// The ice grid `MAP_FROZEN` is the one record of where ice lies. The board's ice list, the level's
// immovable cells and each tile's isFrozen only follow it: whoever writes the grid calls follow.
#pragma once

#include <vector>

#include "board/vec2.h"

class Map;
class MapIce;

namespace ice_cells {

// The iced cells of board b, top row first and left to right (the order a restore lists them in).
std::vector<Vec2> iced(const Map& map, int b);

// Brings the other records in line with the grid of the board in play: cells that lost their ice leave
// the board's list and the immovable cells (a fixed stone's entry stays), newly iced cells join both at
// the end, in the order above, and every tile object's isFrozen says whether its cell is iced.
void follow(MapIce& ice);

// As follow, but both lists start again: the immovable cells from the level's fixed stones, the ice
// list empty, so the ice joins in grid order (a restored board lists its ice so).
void relist(MapIce& ice);

}  // namespace ice_cells
