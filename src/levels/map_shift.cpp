// Map: hands the removed pair's cells to the level's sliding rules, one frame after the removal.
#include "board/map.h"
#include "levels/logic_level.h"

void Map::shiftAfterPair() {
    if (!logicLevel) return;
    // Cells freed from ice are already listed (by UpdateFrozenState); the pair's own cells follow.
    if (POS1) logicLevel->list_pos_need_update.push_back(*POS1);
    if (POS2) logicLevel->list_pos_need_update.push_back(*POS2);
    logicLevel->updateMap();
}
