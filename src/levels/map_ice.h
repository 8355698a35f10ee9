// MapIce: ice over a board's tiles — putting it on, breaking it next to removed tiles, grouping it, and
// the ice loss (levels/map_ice.cpp).
#pragma once

#include <string>
#include <vector>

#include "board/vec2.h"
#include "levels/frozen_table.h"

class Kobble;
class Map;
class Node;

class MapIce {
  public:
    explicit MapIce(Map& map) : map(map) {}

    Map& map;
    // The ice cells: filling points it at the level definition's own list_block_frozen_fixed, so
    // the definition and the board share one list (null before the first filling).
    std::vector<Vec2>* list_block_frozen = nullptr;
    // Ice cells with no iced neighbour, and the groups of orthogonally joined ice cells; both are
    // only as fresh as the last updateListFrozen.
    std::vector<Vec2> list_block_frozen_normal;
    std::vector<FrozenTable> list_block_frozen_special;

    // The ice block of a cell (id 97, named name + R + "_" + C) under the board's own node; sets
    // MAP_FROZEN there. The lists and sounds are the caller's.
    Kobble* AddSpecialItem(int type, const std::string& name, int row, int col);
    bool canPutFrozen(Vec2 pos) const;
    void genFrozen(Vec2 pos);
    Node* getFrozen(int row, int col) const;
    void removeFrozen(int row, int col, bool showParticle);
    void updateDataFrozen(int row, int col);
    void UpdateFrozenState(Vec2 pos);
    std::vector<Vec2> getFrozenAround(Vec2 pos) const;
    bool isSingleFrozen(Vec2 pos) const;
    bool canDestroyFrozen(const OptVec2& pos) const;
    void updateListFrozen();
    bool checkGameOverByAllFrozen(int indexMap);
    bool checkGameOver();
    void zoomToFrozenWhenGameOver(Vec2 pos);
};
