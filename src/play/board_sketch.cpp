// The bot's picture of the board: the same removal, ice and sliding rules as the game, on plain grids.
#include "play/board_sketch.h"

#include <algorithm>

#include "board/ice_loss.h"
#include "board/kobble.h"
#include "board/map.h"
#include "board/tile_codes.h"
#include "levels/logic_level.h"
#include "levels/slide_line.h"

// Reads the layer that indexMap selects. A lock is noted only where the cell holds a tile, so
// removePair never spends its pick on the lock of an empty cell.
BoardSketch BoardSketch::of(const Map& map) {
    BoardSketch s;
    s.rows_ = map.row;
    s.cols_ = map.col;
    s.ids_ = map.MAP[map.indexMap];
    s.ice_ = map.MAP_FROZEN[map.indexMap];
    s.locks_ = IntGrid(s.rows_, s.cols_, 0);
    for (int r = 1; r <= s.rows_ - 2; ++r)
        for (int c = 1; c <= s.cols_ - 2; ++c)
            if (Kobble* k = map.getKobbleClass(r, c); k && k->isLock && s.isTile(r, c)) s.locks_[r][c] = 1;
    if (map.logicLevel) {
        s.blocks_ = map.logicLevel->levelData.list_block_stone_and_frozen;
        s.rules_ = map.logicLevel->levelData.list_constraint;
    }
    s.lockIds_ = map.lst_idLock;
    return s;
}

bool BoardSketch::isTile(int r, int c) const {
    return holdsTile(ids_[r][c]);
}

void BoardSketch::removePair(Vec2 a, Vec2 b) {
    for (Vec2 p : {a, b}) {
        if (locks_[p.R][p.C])
            locks_[p.R][p.C] = 0;
        else
            ids_[p.R][p.C] = TileCode::kEmpty;
    }
    std::vector<Vec2> update;
    for (Vec2 p : {a, b}) {
        std::vector<Vec2> around;
        // The bounds keep neighbours off the border ring: with rows_ at 11, a cell in row 9 gets
        // no lower neighbour, since 9 < 9 fails.
        if (p.R >= 2) around.emplace_back(p.R - 1, p.C);
        if (p.R < rows_ - 2) around.emplace_back(p.R + 1, p.C);
        if (p.C > 1) around.emplace_back(p.R, p.C - 1);
        if (p.C < cols_ - 2) around.emplace_back(p.R, p.C + 1);
        for (Vec2 v : around) {
            // Ice next to both cells is cleared on the first visit and skipped on the second, so
            // it enters the slide list once.
            if (ice_[v.R][v.C] == TileCode::kEmpty) continue;
            ice_[v.R][v.C] = TileCode::kEmpty;
            // The thawed cell must leave blocks_ before any slide, or slideLine would still be
            // given it as a fixed cell.
            if (auto it = std::find(blocks_.begin(), blocks_.end(), v); it != blocks_.end())
                blocks_.erase(it);
            update.push_back(v);
        }
    }
    if (isClear()) return;
    update.push_back(a);
    update.push_back(b);
    // Each slide works on the grids the previous one left, so the order counts: broken ice first,
    // then a, then b.
    for (Vec2 p : update)
        for (const ConstraintData& rule : rules_) slide(p, rule);
}

// Packs the line towards its front. Movable tiles are all gathered before any cell is overwritten;
// if the first of three cells has nothing to move and the others hold movable 5 and 7, the line
// ends as 5, 7, empty. A lock travels with its tile, while ice_ is left alone.
void BoardSketch::slide(Vec2 p, const ConstraintData& rule) {
    const std::vector<Vec2> line = slideLine(p, rule, blocks_);
    std::vector<std::pair<int, int>> moving;
    std::vector<Vec2> cells;
    for (Vec2 v : line) {
        if (!ids_.contains(v.R, v.C)) continue;
        cells.push_back(v);
        const int id = ids_[v.R][v.C];
        if (canLeaveCell(id, ice_[v.R][v.C])) moving.emplace_back(id, locks_[v.R][v.C]);
    }
    std::size_t next = 0;
    for (Vec2 v : cells) {
        const bool filled = next < moving.size();
        ids_[v.R][v.C] = filled ? moving[next].first : TileCode::kEmpty;
        locks_[v.R][v.C] = filled ? moving[next].second : 0;
        if (filled) ++next;
    }
}

bool BoardSketch::isClear() const {
    for (int r = 1; r <= rows_ - 2; ++r)
        for (int c = 1; c <= cols_ - 2; ++c)
            if (isTile(r, c)) return false;
    return true;
}

int BoardSketch::tilesOf(int id) const {
    int n = 0;
    for (int r = 1; r <= rows_ - 2; ++r)
        for (int c = 1; c <= cols_ - 2; ++c) n += ids_[r][c] == id ? 1 : 0;
    return n;
}

bool BoardSketch::strandsLockedKind() const {
    // A count of 0 is no trouble: that kind is gone, and no tile waits for a partner.
    for (int id : lockIds_)
        if (tilesOf(id) == 1) return true;
    return false;
}

int BoardSketch::iceCells() const {
    int n = 0;
    for (int r = 1; r <= rows_ - 2; ++r)
        for (int c = 1; c <= cols_ - 2; ++c) n += ice_[r][c] != TileCode::kEmpty ? 1 : 0;
    return n;
}

bool BoardSketch::isIceLost() const {
    // A cleared board has no free tile either, so the first test keeps a win from counting as ice
    // loss.
    return !isClear() && isIceLoss(ids_, ice_);
}

int BoardSketch::icePatchesAtRisk() const {
    int n = 0;
    for (const IcePatch& p : icePatches(ids_, ice_)) n += p.breakers == 1 ? 1 : 0;
    return n;
}
