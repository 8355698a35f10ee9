// LevelRules: the levels layer's hooks handed to ice and timed generation.
#include "levels/level_rules.h"

#include "board/map.h"

// Members are built in the order the header declares them, and autoGen takes a reference to ice,
// and fill to both, so ice must stay declared before autoGen and autoGen before fill.
LevelRules::LevelRules(Map& map) : map(map), ice(map), autoGen(map, ice), fill(map, ice, autoGen) {}

LevelRules* LevelRules::of(const Map& map) {
    // The cast gives null both for a map without rules and for rules of another type.
    return dynamic_cast<LevelRules*>(map.rules());
}

void LevelRules::UpdateFrozenState(Vec2 pos) {
    ice.UpdateFrozenState(pos);
}

void LevelRules::updateClockState(Vec2 pos) {
    autoGen.updateClockState(pos);
}

bool LevelRules::checkGameOver() {
    return ice.checkGameOver();
}

bool LevelRules::checkGameOverByAllFrozen(int indexMap) {
    return ice.checkGameOverByAllFrozen(indexMap);
}

void LevelRules::setGeneratorClocksPaused(bool paused) {
    autoGen.setGeneratorClocksPaused(paused);
}
