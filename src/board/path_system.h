// Draws the connecting line of an accepted pair and the bursts at its two ends.
#pragma once

#include <string>
#include <vector>

#include "board/vec2.h"
#include "persistence/game_config.h"
#include "platform/behaviour.h"
#include "platform/vector3.h"

class Map;
class Node;

class PathSystem : public Behaviour {
  public:
    float timeLive = GameConfig::item_eat_time;
    Node* map = nullptr;   // the bursts are placed under it
    Map* mapCS = nullptr;  // whose cell centres the line runs through
    std::string prb_Line = "Prefab/Line";

    void draw(const std::vector<Vec2>& cells, bool isEnemy);
    void drawExplore(Vector3 position, bool isEnemy);
};
