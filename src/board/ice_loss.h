// The ice loss, read from a board's two grids: the rule the game, the bot and the level generator share.
#pragma once

#include <vector>

#include "board/int_grid.h"
#include "board/vec2.h"

// Ice cells joined side by side on the inner board, and the distinct cells that can break them.
struct IcePatch {
    std::vector<Vec2> cells;  // the first is the patch's first cell in row order
    int breakers = 0;
};

// Tiles without ice on the inner board, counted up to `atMost` (the count stops there).
int freeTiles(const IntGrid& ids, const IntGrid& ice, int atMost);
// At most one tile is free: no pair can be taken, so no ice can be broken.
bool tooFewFreeTiles(const IntGrid& ids, const IntGrid& ice);
// The inner cells next to `patch` that can still break it (a tile or a crate that can leave its
// cell), each counted once; none left, and the patch stays for good.
int iceBreakers(const std::vector<Vec2>& patch, const IntGrid& ids, const IntGrid& ice);
// The patches of the ice grid as it stands, in row order of their first cells.
std::vector<IcePatch> icePatches(const IntGrid& ids, const IntGrid& ice);
// A board that still holds tiles is lost to its ice: too few free tiles, or a patch nothing can break.
bool isIceLoss(const IntGrid& ids, const IntGrid& ice);
