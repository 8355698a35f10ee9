// MapIce: ice over tiles — putting it on, breaking it next to removed tiles, grouping it, and the ice loss.
#include "levels/map_ice.h"

#include <algorithm>
#include <cmath>

#include "board/ice_loss.h"
#include "board/kobble.h"
#include "board/map.h"
#include "board/path_item.h"
#include "levels/ice_cells.h"
#include "levels/logic_level.h"
#include "persistence/const.h"
#include "persistence/custom_debug.h"
#include "persistence/game_calls.h"
#include "persistence/key_table.h"
#include "persistence/save.h"
#include "persistence/string_utils.h"
#include "platform/engine.h"

namespace {

// getFrozen finds a block by this prefix plus its row and column. The level filling passes the
// same text to AddSpecialItem as a literal, so the two must change together.
const char* const kFrozenPrefix = "frozen_";

}  // namespace

// Marks the cell as iced and returns the block that shows it. The result is null for type -1, a
// cell outside the board, a board index past the last one, or a prefab that cannot be made.
Kobble* MapIce::AddSpecialItem(int type, const std::string& name, int r, int c) {
    if (type == -1 || !map.isInside(Vec2(r, c)) || map.indexMap >= static_cast<int>(map.MAP_FROZEN.size()))
        return nullptr;
    // The mark is the same whatever type was passed; the checks in this class only compare it with
    // -1. It is set before the object exists, so the cell counts as iced even when null is
    // returned below.
    map.MAP_FROZEN[map.indexMap][r][c] = Const::FROZEN_FIXED_ID;
    // A cell listed twice in a level file gets one block, or its melting would leave a picture behind.
    if (name == kFrozenPrefix)
        if (Node* existing = getFrozen(r, c)) return existing->getBehaviour<Kobble>();
    Node* obj = map.engine().instantiate(map.prefap_nimbit, &map.node());
    if (!obj) return nullptr;
    Kobble* k = obj->getBehaviour<Kobble>();
    if (!k) k = obj->addBehaviour<Kobble>();
    const Vector3 at = map.POS[r][c];
    k->setSpecialInfo(type, name, r, c, at.x, at.y, at.z, Map::CELL_WIDH, Map::CELL_HEIGHT, &map.node());
    k->isFrozen = true;
    return k;
}

bool MapIce::canPutFrozen(Vec2 pos) const {
    if (!map.isInside(pos) || map.indexMap >= static_cast<int>(map.MAP.size())) return false;
    return map.isTileId(map.MAP[map.indexMap][pos.R][pos.C]) &&
           map.MAP_FROZEN[map.indexMap][pos.R][pos.C] == -1;
}

// Does not check the cell itself: callers ask canPutFrozen first, as autoGenFrozen does.
void MapIce::genFrozen(Vec2 pos) {
    AddSpecialItem(Const::FROZEN_FIXED_ID, kFrozenPrefix, pos.R, pos.C);
    map.sound().play_sound_ice_add();
    ice_cells::follow(*this);
    map.removeSelect(pos);
}

// Searches the board node's children by name; row 3, column 4 is "frozen_3_4".
Node* MapIce::getFrozen(int r, int c) const {
    const std::string name = kFrozenPrefix + std::to_string(r) + "_" + std::to_string(c);
    // A block removed this frame is still in the tree until the frame ends; it no longer counts.
    for (Node* child : map.node().children())
        if (child && !child->isDestroyed() && child->name == name) return child;
    return nullptr;
}

// Particles and sound need both showParticle and an existing block, while the grid mark is cleared
// even when no block is found.
void MapIce::removeFrozen(int r, int c, bool showParticle) {
    if (Node* block = getFrozen(r, c)) {
        block->destroy();
        if (showParticle) {
            if (Node* fx = map.engine().instantiate("Prefab/IceBreakParticle", &map.node())) {
                fx->localPosition = map.POS[r][c];
                PathItem* item = fx->getBehaviour<PathItem>();
                if (!item) item = fx->addBehaviour<PathItem>();
                item->live(2.0f);
            }
            map.sound().play_sound_ice_break();
        }
    }
    if (map.indexMap < static_cast<int>(map.MAP_FROZEN.size()) && map.isInside(Vec2(r, c)))
        map.MAP_FROZEN[map.indexMap][r][c] = -1;
    ice_cells::follow(*this);
}

// getBoundLeft and its siblings read this list as walls, so a melted cell left in it would keep
// stopping tiles.
void MapIce::updateDataFrozen(int r, int c) {
    if (!map.logicLevel) return;
    auto& blocks = map.logicLevel->levelData.list_block_stone_and_frozen;
    auto it = std::find(blocks.begin(), blocks.end(), Vec2(r, c));
    if (it != blocks.end()) blocks.erase(it);
}

// Breaks the ice on the up to four cells sharing a side with pos; diagonals and pos itself are
// left alone.
void MapIce::UpdateFrozenState(Vec2 pos) {
    if (!map.isInside(pos) || map.indexMap >= static_cast<int>(map.MAP_FROZEN.size())) return;
    IntGrid& ice = map.MAP_FROZEN[map.indexMap];
    // Only inner cells hold ice; the margin rows and columns are never looked at.
    std::vector<Vec2> around;
    if (pos.R >= 2) around.emplace_back(pos.R - 1, pos.C);
    // With 10 rows the inner ones are 1 to 8: from row 7 the cell in row 8 is looked at, from row
    // 8 nothing above is.
    if (pos.R < map.row - 2) around.emplace_back(pos.R + 1, pos.C);
    if (pos.C > 1) around.emplace_back(pos.R, pos.C - 1);
    if (pos.C < map.col - 2) around.emplace_back(pos.R, pos.C + 1);
    bool broke = false;
    for (Vec2 cell : around) {
        if (ice[cell.R][cell.C] == -1) continue;
        ice[cell.R][cell.C] = -1;
        removeFrozen(cell.R, cell.C, true);
        updateDataFrozen(cell.R, cell.C);
        // The freed tile's line slides before the pair's own cells are handled.
        if (map.logicLevel) map.logicLevel->list_pos_need_update.push_back(cell);
        broke = true;
    }
    // Regrouping waits until all neighbours are handled, since each broken cell can split a group
    // or leave a single one behind.
    if (broke) updateListFrozen();
}

std::vector<Vec2> MapIce::getFrozenAround(Vec2 pos) const {
    std::vector<Vec2> out;
    if (!map.isInside(pos) || map.indexMap >= static_cast<int>(map.MAP_FROZEN.size())) return out;
    const IntGrid& ice = map.MAP_FROZEN[map.indexMap];
    auto look = [&](bool allowed, int r, int c) {
        // allowed is tested first, so a neighbour off the grid, such as row -1 beside row 0, is
        // not read.
        if (allowed && ice[r][c] != -1) out.emplace_back(r, c);
    };
    look(pos.R > 1, pos.R - 1, pos.C);
    look(pos.R < map.row - 1, pos.R + 1, pos.C);
    look(pos.C > 1, pos.R, pos.C - 1);
    look(pos.C < map.col - 1, pos.R, pos.C + 1);
    return out;
}

// Tells only whether a neighbour is iced, not whether pos is.
bool MapIce::isSingleFrozen(Vec2 pos) const {
    return getFrozenAround(pos).empty();
}

// A missing position, a cell outside the board or an absent board answers true, so checkGameOver
// sees no loss in it.
bool MapIce::canDestroyFrozen(const OptVec2& pos) const {
    if (!pos) return true;
    const Vec2 p = *pos;
    if (!map.isInside(p) || map.indexMap >= static_cast<int>(map.MAP.size())) return true;
    return iceBreakers({p}, map.MAP[map.indexMap], map.MAP_FROZEN[map.indexMap]) > 0;
}

// Sorts the iced cells into singles and groups of touching cells for checkGameOver. With a null or
// empty source both results stay empty.
void MapIce::updateListFrozen() {
    list_block_frozen_normal.clear();
    list_block_frozen_special.clear();
    if (!list_block_frozen || list_block_frozen->empty()) return;

    FrozenTable work;
    for (const Vec2& cell : *list_block_frozen) {
        if (isSingleFrozen(cell))
            list_block_frozen_normal.push_back(cell);
        else
            work.add(cell);
    }

    // A group grows pass by pass while a pass adds to it; a pass that adds nothing closes it.
    bool previousAdded = false;
    // Take (3,1), (3,2), (6,1), (6,2), scanned in that order. Pass one seeds a group with (3,1)
    // and adds (3,2); pass two adds nothing; pass three therefore opens a second group from (6,1).
    while (!work.empty()) {
        if (!previousAdded || list_block_frozen_special.empty()) list_block_frozen_special.emplace_back();
        FrozenTable& group = list_block_frozen_special.back();
        bool added = false;
        for (const FrozenTable::Entry& e : work.entries) {
            // The first cell left seeds an empty group, so a newly opened group removes at least
            // one cell from work and the loop ends.
            if (group.empty()) {
                group.add(e.cell);
                added = true;
                continue;
            }
            if (group.contains(e.key)) continue;
            std::vector<Vec2> around = getFrozenAround(e.cell);
            bool touches = std::any_of(around.begin(), around.end(),
                                       [&](const Vec2& n) { return group.contains(n.key()); });
            if (!touches) continue;
            group.add(e.cell);
            // Iced neighbours join at once, even those that are not in list_block_frozen.
            for (const Vec2& n : around) group.add(n);
            added = true;
        }
        // Erasing waits until the scan is over, because the loop above is iterating over
        // work.entries.
        for (const FrozenTable::Entry& g : group.entries) work.erase(g.key);
        previousAdded = added;
    }
}

bool MapIce::checkGameOverByAllFrozen(int b) {
    if (b >= static_cast<int>(map.MAP.size())) return false;
    return tooFewFreeTiles(map.MAP[b], map.MAP_FROZEN[b]);
}

// Reads the lists built by updateListFrozen, so that must run first after the ice changes. The
// whole board is tested before single cells and groups, and a loss found there moves neither
// pointer nor camera.
bool MapIce::checkGameOver() {
    if (checkGameOverByAllFrozen(map.indexMap)) return true;
    for (const Vec2& cell : list_block_frozen_normal) {
        if (!canDestroyFrozen(cell)) {
            zoomToFrozenWhenGameOver(cell);
            return true;
        }
    }
    for (const FrozenTable& group : list_block_frozen_special) {
        if (group.empty()) continue;
        bool breakable = false;
        // One breakable cell is enough to keep the whole group from counting as a loss.
        for (const FrozenTable::Entry& e : group.entries)
            if (canDestroyFrozen(e.cell)) {
                breakable = true;
                break;
            }
        if (!breakable) {
            // Every cell was examined, so the last one is the one shown.
            zoomToFrozenWhenGameOver(group.entries.back().cell);
            return true;
        }
    }
    return false;
}

// The toast, the loss mark and the camera move happen in every case; the pointer needs both a tile
// at pos and a finger.
void MapIce::zoomToFrozenWhenGameOver(Vec2 pos) {
    map.showToast(StringUtils::can_not_eat_ice, false, 5.0f);
    Node* tileObj = map.getKobble(pos.R, pos.C);
    if (tileObj && map.finger) {
        // The parent is changed first because the position below is computed in the board node's
        // space.
        map.finger->setParent(&map.node(), true);
        Vector3 at = map.node().inverseTransformPoint(tileObj->position());
        // Low rows leave no room below the tile, so the pointer hangs upside down above it.
        bool above = pos.R <= 3;
        map.finger->localPosition =
            Vector3(at.x, above ? at.y + 25.0f : at.y - 35.0f, map.finger->localPosition.z);
        // Taking the absolute value first keeps a second call from turning the pointer back over.
        const float sy = std::abs(map.finger->localScale.y);
        map.finger->localScale.y = above ? -sy : sy;
    }
    map.markLossToIce();
    // Row 6, column 8 is the origin; row 7, column 10 gives x = 4 * CELL_WIDH and y = 2 *
    // CELL_HEIGHT.
    const Vector3 target((pos.C - 8) * Map::CELL_WIDH * 2.0f, (2.0f * pos.R - 12.0f) * Map::CELL_HEIGHT,
                         -10.0f);
    map.zoomCamera(target, 80.0f, 1.3f);
}
