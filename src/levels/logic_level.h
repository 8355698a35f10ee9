// The level's rules object on the play screen: level number, score, definition and the sliding rules.
#pragma once

#include <vector>

#include "board/vec2.h"
#include "levels/level_data.h"
#include "platform/behaviour.h"

class Map;
class Resources;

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
    // Every rule of the level, in file order, on the line of every listed cell; then the list empties.
    void updateMap();
    void handleLogic(Vec2 POS, Vec2 cell1, Vec2 cell2, int direction,
                     const std::vector<Vec2>& list_block_stone_and_frozen);
    bool isInBound(const OptVec2& POS, Vec2 cell1, Vec2 cell2) const;
    // The ends of the stretch through POS inside the rule's rectangle; list_pos holds the immovable cells.
    Vec2 getBoundLeft(const std::vector<Vec2>& list_pos, Vec2 POS, Vec2 cell1, Vec2 cell2) const;
    Vec2 getBoundRight(const std::vector<Vec2>& list_pos, Vec2 POS, Vec2 cell1, Vec2 cell2) const;
    Vec2 getBoundTop(const std::vector<Vec2>& list_pos, Vec2 POS, Vec2 cell1, Vec2 cell2) const;
    Vec2 getBoundBottom(const std::vector<Vec2>& list_pos, Vec2 POS, Vec2 cell1, Vec2 cell2) const;
    // Compacts one stretch towards POS; only the far bound is used (right, left, down, up in turn).
    void logicMoveLeft(Vec2 POS, int col_left, int col_right);
    void logicMoveRight(Vec2 POS, int col_left, int col_right);
    void logicMoveUp(Vec2 POS, int row_down, int row_up);
    void logicMoveDown(Vec2 POS, int row_down, int row_up);
    Routine playSoundDrop(float time);

    // --- The level's definition (levels/logic_level_load.cpp) ---
    // Where level files are read; the play screen sets it.
    const Resources* resources = nullptr;
    // Set when the level file could not be read; the play screen then leaves for the level list.
    bool levelLoadFailed = false;
    // Reads level n's file into levelData and fits the board to its outline.
    void loadLevelData(int n);

    int getLevel() const { return level; }
    void changeLevelValue(int level_) { level = level_; }
    int getScore() const { return score; }
    // Choosing the level, its countdown, the score and the rewards (setLevel, setScore,
    // getScoreBonus, collectReward...) need the play screen's bars: LogicLevelPlay, in
    // play/logic_level_play.h, does them on this object.
};
