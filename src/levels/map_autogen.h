// MapAutoGen: the board's side of timed generation — creating generators, queuing and placing their
// ice, cancelling clocks next to a removed pair, pausing them with the board, and the periodic ice
// check (levels/map_autogen.cpp).
#pragma once

#include <string>
#include <vector>

#include "board/vec2.h"
#include "levels/frozen_table.h"

class AutoGenController;
class Map;
class MapIce;
struct AutoGenData;

class MapAutoGen {
  public:
    MapAutoGen(Map& map, MapIce& ice) : map(map), ice(ice) {}

    Map& map;
    MapIce& ice;
    // The level's generators in creation order; each leaves the list when its node is freed.
    std::vector<AutoGenController*> listAutoGens;
    // Cells whose clocks ran out, waiting for ice at the next board step.
    FrozenTable list_frozen_put;
    // Seconds since the last periodic ice check, and the check's period.
    float currentAutoGenTime = 0.0f;
    float time_update_list_frozen = 5.0f;
    // The generator template (registered by the levels layer).
    std::string prefap_autoGen = "Prefab/AutoGen";

    AutoGenController* genAutoGen(AutoGenData auto_gen_data);
    // A generator restored from a saved game: its clock resumes at pos from currentClockTime.
    AutoGenController* genAutoGenFix(AutoGenData auto_gen_data, float currentTime, float currentClockTime,
                                     Vec2 pos);
    // A random inner cell that can take ice and is not queued yet; none when there is none.
    OptVec2 getNextAutoGenFrozenPos();
    void autoGenFrozen();
    // Once per frame from the level's frame step while the board is playing and the level not lost.
    void updateLogicAutoGen();
    void updateClockState(Vec2 pos);
    void setGeneratorClocksPaused(bool paused);
    // Frees every generator of the level and empties the list (a restore or a replay starts afresh).
    void destroyAutoGens();
};
