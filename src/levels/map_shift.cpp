// LevelRules: hands the removed pair's cells to the level's sliding rules, one frame after the removal.
#include "board/map.h"
#include "levels/level_rules.h"
#include "levels/logic_level.h"

void LevelRules::shiftAfterPair() {
    LogicLevel* logicLevel = map.logicLevel;
    if (!logicLevel) return;
    // Cells freed from ice are already listed (by UpdateFrozenState); the pair's own cells follow.
    if (map.POS1) logicLevel->list_pos_need_update.push_back(*map.POS1);
    if (map.POS2) logicLevel->list_pos_need_update.push_back(*map.POS2);
    logicLevel->updateMap();
}
