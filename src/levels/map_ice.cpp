// Map: ice over tiles — putting it on, breaking it next to removed tiles, grouping it, and the ice loss.
#include <algorithm>
#include <cmath>

#include "board/ice_loss.h"
#include "board/kobble.h"
#include "board/map.h"
#include "board/path_item.h"
#include "levels/logic_level.h"
#include "persistence/const.h"
#include "persistence/custom_debug.h"
#include "persistence/key_table.h"
#include "persistence/save.h"
#include "persistence/string_utils.h"
#include "platform/engine.h"

namespace {

const char* const kFrozenPrefix = "frozen_";

}  // namespace

Kobble* Map::AddSpecialItem(int type, const std::string& name, int r, int c) {
    if (type == -1 || !isInside(Vec2(r, c)) || indexMap >= static_cast<int>(MAP_FROZEN.size()))
        return nullptr;
    MAP_FROZEN[indexMap][r][c] = Const::FROZEN_FIXED_ID;
    // A cell listed twice in a level file gets one block, or its melting would leave a picture behind.
    if (name == kFrozenPrefix)
        if (Node* existing = getFrozen(r, c)) return existing->getBehaviour<Kobble>();
    Node* obj = engine().instantiate(prefap_nimbit, &node());
    if (!obj) return nullptr;
    Kobble* k = obj->getBehaviour<Kobble>();
    if (!k) k = obj->addBehaviour<Kobble>();
    const Vector3 at = POS[r][c];
    k->setSpecialInfo(type, name, r, c, at.x, at.y, at.z, CELL_WIDH, CELL_HEIGHT, &node());
    k->isFrozen = true;
    return k;
}

bool Map::canPutFrozen(Vec2 pos) const {
    if (!isInside(pos) || indexMap >= static_cast<int>(MAP.size())) return false;
    return isTileId(MAP[indexMap][pos.R][pos.C]) && MAP_FROZEN[indexMap][pos.R][pos.C] == -1;
}

void Map::genFrozen(Vec2 pos) {
    AddSpecialItem(Const::FROZEN_FIXED_ID, kFrozenPrefix, pos.R, pos.C);
    sound().play_sound_ice_add();
    // Before the first filling the board has no list of its own yet: it takes the level's, as filling does.
    if (!list_block_frozen && logicLevel) list_block_frozen = &logicLevel->levelData.list_block_frozen_fixed;
    if (list_block_frozen) list_block_frozen->push_back(pos);
    if (logicLevel) logicLevel->levelData.list_block_stone_and_frozen.push_back(pos);
    // The flag says the tile is covered, so a reshuffle or a snapshot reads it right.
    if (Kobble* k = getKobbleClass(pos.R, pos.C)) k->isFrozen = true;
    removeSelect(pos);
}

Node* Map::getFrozen(int r, int c) const {
    const std::string name = kFrozenPrefix + std::to_string(r) + "_" + std::to_string(c);
    // A block removed this frame is still in the tree until the frame ends; it no longer counts.
    for (Node* child : node().children())
        if (child && !child->isDestroyed() && child->name == name) return child;
    return nullptr;
}

void Map::removeFrozen(int r, int c, bool showParticle) {
    if (Node* block = getFrozen(r, c)) {
        block->destroy();
        if (showParticle) {
            if (Node* fx = engine().instantiate("Prefab/IceBreakParticle", &node())) {
                fx->localPosition = POS[r][c];
                PathItem* item = fx->getBehaviour<PathItem>();
                if (!item) item = fx->addBehaviour<PathItem>();
                item->live(2.0f);
            }
            sound().play_sound_ice_break();
        }
    }
    if (Kobble* k = getKobbleClass(r, c)) k->isFrozen = false;
    if (indexMap < static_cast<int>(MAP_FROZEN.size()) && isInside(Vec2(r, c)))
        MAP_FROZEN[indexMap][r][c] = -1;
    // A cell holds one ice at most, so every entry of it goes.
    if (list_block_frozen) std::erase(*list_block_frozen, Vec2(r, c));
}

void Map::updateDataFrozen(int r, int c) {
    if (!logicLevel) return;
    auto& blocks = logicLevel->levelData.list_block_stone_and_frozen;
    auto it = std::find(blocks.begin(), blocks.end(), Vec2(r, c));
    if (it != blocks.end()) blocks.erase(it);
}

void Map::UpdateFrozenState(Vec2 pos) {
    if (!isInside(pos) || indexMap >= static_cast<int>(MAP_FROZEN.size())) return;
    IntGrid& ice = MAP_FROZEN[indexMap];
    // Only inner cells hold ice; the margin rows and columns are never looked at.
    std::vector<Vec2> around;
    if (pos.R >= 2) around.emplace_back(pos.R - 1, pos.C);
    if (pos.R < row - 2) around.emplace_back(pos.R + 1, pos.C);
    if (pos.C > 1) around.emplace_back(pos.R, pos.C - 1);
    if (pos.C < col - 2) around.emplace_back(pos.R, pos.C + 1);
    bool broke = false;
    for (Vec2 cell : around) {
        if (ice[cell.R][cell.C] == -1) continue;
        ice[cell.R][cell.C] = -1;
        removeFrozen(cell.R, cell.C, true);
        updateDataFrozen(cell.R, cell.C);
        // The freed tile's line slides before the pair's own cells are handled.
        if (logicLevel) logicLevel->list_pos_need_update.push_back(cell);
        broke = true;
    }
    if (broke) updateListFrozen();
}

std::vector<Vec2> Map::getFrozenAround(Vec2 pos) const {
    std::vector<Vec2> out;
    if (!isInside(pos) || indexMap >= static_cast<int>(MAP_FROZEN.size())) return out;
    const IntGrid& ice = MAP_FROZEN[indexMap];
    auto look = [&](bool allowed, int r, int c) {
        if (allowed && ice[r][c] != -1) out.emplace_back(r, c);
    };
    look(pos.R > 1, pos.R - 1, pos.C);
    look(pos.R < row - 1, pos.R + 1, pos.C);
    look(pos.C > 1, pos.R, pos.C - 1);
    look(pos.C < col - 1, pos.R, pos.C + 1);
    return out;
}

bool Map::isSingleFrozen(Vec2 pos) const {
    return getFrozenAround(pos).empty();
}

bool Map::canDestroyFrozen(const OptVec2& pos) const {
    if (!pos) return true;
    const Vec2 p = *pos;
    if (!isInside(p) || indexMap >= static_cast<int>(MAP.size())) return true;
    return iceBreakers({p}, MAP[indexMap], MAP_FROZEN[indexMap]) > 0;
}

void Map::updateListFrozen() {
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
    while (!work.empty()) {
        if (!previousAdded || list_block_frozen_special.empty()) list_block_frozen_special.emplace_back();
        FrozenTable& group = list_block_frozen_special.back();
        bool added = false;
        for (const FrozenTable::Entry& e : work.entries) {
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
            for (const Vec2& n : around) group.add(n);
            added = true;
        }
        for (const FrozenTable::Entry& g : group.entries) work.erase(g.key);
        previousAdded = added;
    }
}

bool Map::checkGameOverByAllFrozen(int b) {
    if (b >= static_cast<int>(MAP.size())) return false;
    return tooFewFreeTiles(MAP[b], MAP_FROZEN[b]);
}

bool Map::checkGameOver() {
    if (checkGameOverByAllFrozen(indexMap)) return true;
    for (const Vec2& cell : list_block_frozen_normal) {
        if (!canDestroyFrozen(cell)) {
            zoomToFrozenWhenGameOver(cell);
            return true;
        }
    }
    for (const FrozenTable& group : list_block_frozen_special) {
        if (group.empty()) continue;
        bool breakable = false;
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

void Map::zoomToFrozenWhenGameOver(Vec2 pos) {
    showToast(StringUtils::can_not_eat_ice, false, 5.0f);
    Node* tileObj = getKobble(pos.R, pos.C);
    if (tileObj && finger) {
        finger->setParent(&node(), true);
        Vector3 at = node().inverseTransformPoint(tileObj->position());
        // Low rows leave no room below the tile, so the pointer hangs upside down above it.
        bool above = pos.R <= 3;
        finger->localPosition = Vector3(at.x, above ? at.y + 25.0f : at.y - 35.0f, finger->localPosition.z);
        const float sy = std::abs(finger->localScale.y);
        finger->localScale.y = above ? -sy : sy;
    }
    markLossToIce();
    const Vector3 target((pos.C - 8) * CELL_WIDH * 2.0f, (2.0f * pos.R - 12.0f) * CELL_HEIGHT, -10.0f);
    zoomCamera(target, 80.0f, 1.3f);
}

void Map::showToast(const std::string& text, bool useLastToast, float seconds) {
    CustomDebug::Log("toast (" + std::to_string(seconds) + " s): " + text);
    if (toastSink) toastSink(text, useLastToast, seconds);
}

void Map::zoomCamera(Vector3 target, float amount, float seconds) {
    if (onZoomCamera) onZoomCamera(target, amount, seconds);
}
