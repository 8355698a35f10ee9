// The board as the bot pictures it one pair ahead: ids, ice, locks and the sliding rules, no objects.
#pragma once

#include <vector>

#include "board/int_grid.h"
#include "board/vec2.h"
#include "levels/level_data.h"

class Map;

class BoardSketch {
  public:
    // The board in play as it stands; a board with no rules object slides nothing.
    static BoardSketch of(const Map& map);

    // Removes the pair as the game does: a locked tile only loses its lock, ice next to either cell
    // breaks, then the lines of the broken ice and of the two cells slide.
    void removePair(Vec2 a, Vec2 b);

    bool isClear() const;
    // A locked kind down to one tile, which can never be paired.
    bool strandsLockedKind() const;
    // The game's ice loss: at most one free tile, or a patch of ice with no neighbour left to break it.
    bool isIceLost() const;
    // Patches of ice that one more unlucky slide could leave unbreakable (one breaker left).
    int icePatchesAtRisk() const;
    int iceCells() const;
    int tilesOf(int id) const;

    const IntGrid& ids() const { return ids_; }
    const IntGrid& ice() const { return ice_; }

  private:
    bool isTile(int r, int c) const;
    void slide(Vec2 p, const ConstraintData& rule);

    int rows_ = 0, cols_ = 0;
    IntGrid ids_, ice_, locks_;
    std::vector<Vec2> blocks_;  // cells that never slide: fixed stones and iced tiles
    std::vector<ConstraintData> rules_;
    std::vector<int> lockIds_;
};
