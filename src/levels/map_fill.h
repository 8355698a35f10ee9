// MapFill: filling a board for a level — kinds and copies, stones, placed and random tiles, the drop
// (levels/map_fill.cpp).
#pragma once

#include <vector>

#include "levels/fill_plan.h"
#include "persistence/play_modes.h"
#include "platform/routine.h"

class Map;
class MapAutoGen;
class MapIce;

class MapFill {
  public:
    MapFill(Map& map, MapIce& ice, MapAutoGen& autoGen) : map(map), ice(ice), autoGen(autoGen) {}

    Map& map;
    MapIce& ice;
    MapAutoGen& autoGen;
    int total_kobble = 0;
    // Kinds of the level; the play screen configures it (configureKobbleTypes) for the plays whose
    // levels keep it: major play and the mission levels past the kinds table.
    int total_kobble_type = 0;
    int number_kobble_6 = 0;
    int number_kobble_4 = 0;
    int number_kobble_2 = 0;
    // The last filling's surplus of random cells over the pool (its temp2), kept for the tools.
    int lastFillSurplus = 0;
    // Set by the play layer while a saved game is loaded for this play screen: filling then leaves
    // every tile shown and raised for the restore to move into place.
    bool hasLoadedSnapshot = false;
    static constexpr int kMajorKobbleTypes = 20;
    static constexpr int kLateMissionKobbleTypes = 32;

    // Fills board indexMap for the level in the board's logicLevel: first step at once, then the drop.
    Routine _randomMap(int indexMap);
    // The kinds count of a new board controller for a play (0 for plays whose table always sets it).
    static int configuredKobbleTypes(PlayMode modePlay);
    void configureKobbleTypes(PlayMode modePlay) { total_kobble_type = configuredKobbleTypes(modePlay); }

  private:
    // The steps of _randomMap, in their order.
    FillPlan planKinds(int indexMap);
    void placeFixedCells(int indexMap);
    void dealShape(int indexMap, std::vector<int>& pool, bool snapshot);
    Routine dropRows(int indexMap);
    void finishDeal(int indexMap);
};
