// The level's rules object on the play screen: level number, score, definition and the sliding rules.
#pragma once

#include <vector>

#include "board/vec2.h"
#include "levels/level_data.h"
#include "platform/behaviour.h"

class Map;

class LogicLevel : public Behaviour {
public:
    Map* map = nullptr;
    LevelData levelData;
    // Cells whose lines slide at the next update: cells freed from ice first, then the pair's cells.
    std::vector<Vec2> list_pos_need_update;
    // Seconds a shifted tile takes to slide into its new cell.
    float time_move = 0.2f;

    int level = 1;
    int score = 0;
    int max_level = 150;

    // --- Sliding rules (levels/logic_level_shift.cpp) ---
};
