// LogicLevel: the sliding rules that close the gaps left by a removed pair or by melted ice.
#include <algorithm>

#include "board/kobble.h"
#include "board/map.h"
#include "levels/logic_level.h"
#include "persistence/const.h"
#include "platform/engine.h"

// Offers each queued cell, in the order it was queued, to all the level's rules. UpdateFrozenState
// queues melted cells here too, so their ice must be out of list_block_stone_and_frozen before
// this runs, or it would still stop the slide.
void LogicLevel::updateMap() {
    // Each rule sees the board as the rule before left it, so the order of both loops matters.
    for (size_t i = 0; i < list_pos_need_update.size(); ++i) {
        const Vec2 p = list_pos_need_update[i];
        for (const ConstraintData& rule : levelData.list_constraint)
            handleLogic(p, rule.cell1, rule.cell2, rule.direction, levelData.list_block_stone_and_frozen);
    }
    list_pos_need_update.clear();
}

// cell1 and cell2 are opposite corners of the rule's rectangle, in either order. Only the row
// (left, right) or column (up, down) through POS slides, cut short by the nearest blocker on each
// side.
void LogicLevel::handleLogic(Vec2 POS, Vec2 cell1, Vec2 cell2, int direction,
                             const std::vector<Vec2>& list_block_stone_and_frozen) {
    if (!isInBound(POS, cell1, cell2)) return;
    const std::vector<Vec2>& blocks = list_block_stone_and_frozen;
    switch (direction) {
        // With a rectangle over columns 1 to 8, POS (3, 5) and a blocker at (3, 2), l is (3, 3)
        // and rt is (3, 8), so columns 3 to 8 pack toward column 3.
        case Const::DIRECTION_LEFT: {
            Vec2 l = getBoundLeft(blocks, POS, cell1, cell2), rt = getBoundRight(blocks, POS, cell1, cell2);
            logicMoveLeft(l, l.C, rt.C);
            break;
        }
        case Const::DIRECTION_RIGHT: {
            Vec2 l = getBoundLeft(blocks, POS, cell1, cell2), rt = getBoundRight(blocks, POS, cell1, cell2);
            logicMoveRight(rt, l.C, rt.C);
            break;
        }
        // Up is toward higher row numbers, so packing starts at the top bound and b.R is where the
        // walk stops.
        case Const::DIRECTION_UP: {
            Vec2 b = getBoundBottom(blocks, POS, cell1, cell2), t = getBoundTop(blocks, POS, cell1, cell2);
            logicMoveUp(t, b.R, t.R);
            break;
        }
        case Const::DIRECTION_DOWN: {
            Vec2 b = getBoundBottom(blocks, POS, cell1, cell2), t = getBoundTop(blocks, POS, cell1, cell2);
            logicMoveDown(b, b.R, t.R);
            break;
        }
        default:
            break;
    }
}

// Cells on the rectangle's edges count as inside.
bool LogicLevel::isInBound(const OptVec2& POS, Vec2 cell1, Vec2 cell2) const {
    if (!POS) return false;
    return POS->R >= std::min(cell1.R, cell2.R) && POS->R <= std::max(cell1.R, cell2.R) &&
           POS->C >= std::min(cell1.C, cell2.C) && POS->C <= std::max(cell1.C, cell2.C);
}

// Starts one column outside the rectangle and closes in on the nearest blocker left of POS. With a
// left edge of 2, POS.C 6 and a blocker in column 4, b goes from 1 to 4 and the result is column
// 5. A blocker at POS itself is not counted.
Vec2 LogicLevel::getBoundLeft(const std::vector<Vec2>& list_pos, Vec2 POS, Vec2 cell1, Vec2 cell2) const {
    int b = std::min(cell1.C, cell2.C) - 1;
    for (const Vec2& x : list_pos)
        if (x.R == POS.R && x.C < POS.C) b = std::max(b, x.C);
    return Vec2(POS.R, b + 1);
}

Vec2 LogicLevel::getBoundRight(const std::vector<Vec2>& list_pos, Vec2 POS, Vec2 cell1, Vec2 cell2) const {
    // A right edge of 8 gives 9; a blocker in column 7 pulls b to 7, and the segment ends at
    // column 6.
    int b = std::max(cell1.C, cell2.C) + 1;
    for (const Vec2& x : list_pos)
        if (x.R == POS.R && x.C > POS.C) b = std::min(b, x.C);
    return Vec2(POS.R, b - 1);
}

Vec2 LogicLevel::getBoundBottom(const std::vector<Vec2>& list_pos, Vec2 POS, Vec2 cell1, Vec2 cell2) const {
    int b = std::min(cell1.R, cell2.R) - 1;
    for (const Vec2& x : list_pos)
        if (x.C == POS.C && x.R < POS.R) b = std::max(b, x.R);
    return Vec2(b + 1, POS.C);
}

Vec2 LogicLevel::getBoundTop(const std::vector<Vec2>& list_pos, Vec2 POS, Vec2 cell1, Vec2 cell2) const {
    int b = std::max(cell1.R, cell2.R) + 1;
    for (const Vec2& x : list_pos)
        if (x.C == POS.C && x.R > POS.R) b = std::min(b, x.R);
    return Vec2(b - 1, POS.C);
}

namespace {

// Packs the movable tiles of the cells, walked in order, from the first cell on.
void compactLine(LogicLevel& level, const std::vector<Vec2>& cells) {
    Map* map = level.map;
    if (!map || map->indexMap >= static_cast<int>(map->MAP.size())) return;
    IntGrid& grid = map->MAP[map->indexMap];
    const IntGrid& ice = map->MAP_FROZEN[map->indexMap];
    KobbleGrid& objects = map->MAP_KOBBLES[map->indexMap];

    struct Moving {
        Node* obj;
        Kobble* kobble;
    };
    // Tiles are collected before any cell is written, because the second loop overwrites cells
    // whose tiles may still have to move.
    std::vector<Moving> moving;
    std::vector<Vec2> line;
    // A rule rectangle reaching past the grid comes from a bad file; its outside cells are skipped.
    for (Vec2 p : cells) {
        if (!grid.contains(p.R, p.C)) continue;
        line.push_back(p);
        int v = grid[p.R][p.C];
        // -1 means no tile in grid but no ice in ice. Fixed stone is the one stone excluded by id,
        // so a moving stone with a Kobble slides like a tile.
        if (v == -1 || v == Const::STONE_FIXED_ID || ice[p.R][p.C] != -1) continue;
        Node* obj = objects[p.R][p.C];
        Kobble* k = obj ? obj->getBehaviour<Kobble>() : nullptr;
        if (k) moving.push_back({obj, k});
    }

    bool moved = false;
    // Tiles keep their order: ids 7, -1, -1, 9 become 7, 9, -1, -1. moving cannot outgrow line, so
    // each tile finds a cell.
    size_t next = 0;
    for (Vec2 p : line) {
        if (next < moving.size()) {
            Moving m = moving[next++];
            if (map->changeKobble(m.obj, *m.kobble, p, level.time_move)) moved = true;
            grid[p.R][p.C] = m.kobble->id;
            objects[p.R][p.C] = m.obj;
        } else {
            grid[p.R][p.C] = -1;
            // The object that stood here has moved on; the cell must not keep pointing at it.
            objects[p.R][p.C] = nullptr;
        }
    }
    // One drop sound serves the whole line, however many tiles moved.
    if (moved) level.startRoutine(level.playSoundDrop(level.time_move));
}

}  // namespace

// POS must be the left bound, the cell that tiles pack against. A start past col_right gives no
// cells, and nothing changes.
void LogicLevel::logicMoveLeft(Vec2 POS, int, int col_right) {
    std::vector<Vec2> cells;
    for (int c = POS.C; c <= col_right; ++c) cells.emplace_back(POS.R, c);
    compactLine(*this, cells);
}

// Walking backwards from the right bound makes the tiles gather at the right.
void LogicLevel::logicMoveRight(Vec2 POS, int col_left, int) {
    std::vector<Vec2> cells;
    for (int c = POS.C; c >= col_left; --c) cells.emplace_back(POS.R, c);
    compactLine(*this, cells);
}

void LogicLevel::logicMoveUp(Vec2 POS, int row_down, int) {
    std::vector<Vec2> cells;
    for (int r = POS.R; r >= row_down; --r) cells.emplace_back(r, POS.C);
    compactLine(*this, cells);
}

void LogicLevel::logicMoveDown(Vec2 POS, int, int row_up) {
    std::vector<Vec2> cells;
    for (int r = POS.R; r <= row_up; ++r) cells.emplace_back(r, POS.C);
    compactLine(*this, cells);
}

Routine LogicLevel::playSoundDrop(float time) {
    co_await Wait{time};
    if (map) map->sound().play_sound_fall_down();
}
