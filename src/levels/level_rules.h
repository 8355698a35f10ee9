// LevelRules: the board's rules of the levels layer — ice (MapIce), filling (MapFill), timed generation
// (MapAutoGen) and the sliding after a pair — joined to the board's hooks. The headless boards of the
// tools compose it alone; the play screen composes the play layer's MapPlay, which builds on it.
#pragma once

#include "board/map_rules.h"
#include "levels/map_autogen.h"
#include "levels/map_fill.h"
#include "levels/map_ice.h"

class Map;

class LevelRules : public MapRules {
  public:
    explicit LevelRules(Map& map);

    // The board's rules of this layer, or null when it has none (a bare board).
    static LevelRules* of(const Map& map);

    Map& map;
    MapIce ice;
    MapAutoGen autoGen;
    MapFill fill;

    void UpdateFrozenState(Vec2 pos) override;
    void updateClockState(Vec2 pos) override;
    void shiftAfterPair() override;  // levels/map_shift.cpp
    bool checkGameOver() override;
    bool checkGameOverByAllFrozen(int indexMap) override;
    void setGeneratorClocksPaused(bool paused) override;
};
