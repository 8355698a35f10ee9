// The ice records that follow the ice grid.
#include "levels/ice_cells.h"

#include <algorithm>

#include "board/kobble.h"
#include "board/map.h"
#include "levels/logic_level.h"
#include "levels/map_ice.h"
#include "platform/node.h"

namespace ice_cells {

namespace {

bool has(const std::vector<Vec2>& cells, Vec2 c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

bool isIced(const Map& map, int b, Vec2 c) {
    const IntGrid& ice = map.MAP_FROZEN[b];
    return c.R >= 0 && c.C >= 0 && c.R < ice.rows() && c.C < ice.cols() && ice.at(c.R, c.C) != -1;
}

// Still iced entries keep their places (a cell once), then the cells of `iced` not yet there.
void keepIced(std::vector<Vec2>& list, const Map& map, int b, const std::vector<Vec2>& iced) {
    std::vector<Vec2> kept;
    for (Vec2 c : list)
        if (isIced(map, b, c) && !has(kept, c)) kept.push_back(c);
    for (Vec2 c : iced)
        if (!has(kept, c)) kept.push_back(c);
    list = std::move(kept);
}

}  // namespace

std::vector<Vec2> iced(const Map& map, int b) {
    std::vector<Vec2> out;
    if (b < 0 || b >= static_cast<int>(map.MAP_FROZEN.size())) return out;
    const IntGrid& ice = map.MAP_FROZEN[b];
    for (int r = std::min(map.row, ice.rows()) - 2; r >= 1; --r)
        for (int c = 1; c <= std::min(map.col, ice.cols()) - 2; ++c)
            if (ice.at(r, c) != -1) out.emplace_back(r, c);
    return out;
}

void follow(MapIce& ice) {
    Map& map = ice.map;
    const int b = map.indexMap;
    if (b < 0 || b >= static_cast<int>(map.MAP_FROZEN.size())) return;
    const std::vector<Vec2> now = iced(map, b);
    LevelData* level = map.logicLevel ? &map.logicLevel->levelData : nullptr;
    // Before the first filling the board has no list of its own yet: it takes the level's, as filling does.
    if (!ice.list_block_frozen && level) ice.list_block_frozen = &level->list_block_frozen_fixed;
    if (ice.list_block_frozen) keepIced(*ice.list_block_frozen, map, b, now);
    if (level) {
        const std::vector<Vec2>& listed = ice.list_block_frozen ? *ice.list_block_frozen : now;
        std::vector<Vec2>& blocks = level->list_block_stone_and_frozen;
        std::vector<Vec2> kept;
        for (Vec2 c : blocks)
            if (has(level->list_block_stone_fixed, c) || (isIced(map, b, c) && !has(kept, c)))
                kept.push_back(c);
        for (Vec2 c : listed)
            if (!has(kept, c)) kept.push_back(c);
        blocks = std::move(kept);
    }
    for (std::size_t k = 0; k < map.MAP_KOBBLES.size() && k < map.MAP_FROZEN.size(); ++k) {
        const KobbleGrid& objects = map.MAP_KOBBLES[k];
        for (int r = 0; r < objects.rows(); ++r)
            for (int c = 0; c < objects.cols(); ++c)
                if (Node* n = objects[r][c])
                    if (Kobble* t = n->getBehaviour<Kobble>())
                        t->isFrozen = isIced(map, static_cast<int>(k), Vec2(r, c));
    }
}

void relist(MapIce& ice) {
    LevelData* level = ice.map.logicLevel ? &ice.map.logicLevel->levelData : nullptr;
    // Before the first filling the board takes the level's list, as follow would; emptied either way.
    if (!ice.list_block_frozen && level) ice.list_block_frozen = &level->list_block_frozen_fixed;
    if (ice.list_block_frozen) ice.list_block_frozen->clear();
    if (level) level->loadListBlockStoneAndFrozen(true, false);
    follow(ice);
}

}  // namespace ice_cells
