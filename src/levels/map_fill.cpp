// MapFill: filling a board for a level — kinds and copies, stones, placed and random tiles, the drop.
#include "levels/map_fill.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/kobble.h"
#include "board/map.h"
#include "levels/fill_plan.h"
#include "levels/ice_cells.h"
#include "levels/level_data.h"
#include "levels/logic_level.h"
#include "levels/map_autogen.h"
#include "levels/map_ice.h"
#include "persistence/custom_debug.h"
#include "persistence/key_table.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/engine.h"

namespace {

// A drop takes each row this long, and rows start this far apart.
constexpr float kDropSeconds = 0.35f;
constexpr float kRowGap = 0.1f;

}  // namespace

int MapFill::configuredKobbleTypes(PlayMode modePlay) {
    if (modePlay == PlayMode::mission) return kLateMissionKobbleTypes;
    if (modePlay == PlayMode::major) return kMajorKobbleTypes;
    return 0;
}

Routine MapFill::_randomMap(int k) {
    map.LMap(map.row, map.col, k);
    CustomDebug::Log("::::Random MAP::::");
    map.changeState(MapState::none);
    if (!map.logicLevel || k < 0 || k >= map.logicLevel->levelData.numberMap()) {
        CustomDebug::Log("no board " + std::to_string(k) + " in the level to fill");
        co_return;
    }
    // Touches wait for the deal: a pair taken during the drop would end it early. Playing lets go.
    map.checking_paire = true;
    // The pool holds the surplus too: one kind past the level's range.
    const FillPlan plan = planKinds(k);
    std::vector<int> list_kobble = plan.pool;
    lastFillSurplus = plan.temp2;
    if (plan.temp2 % 2 != 0) {
        CustomDebug::Log("Amount of kobble must be even");
        co_await NextFrame{};
    }
    placeFixedCells(k);
    const bool snapshot = PlayModes::modePlay != PlayMode::mission && hasLoadedSnapshot;
    dealShape(k, list_kobble, snapshot);
    if (!snapshot) co_await dropRows(k);
    finishDeal(k);
}

FillPlan MapFill::planKinds(int k) {
    LevelData& level = map.logicLevel->levelData;
    ice.list_block_frozen = &level.list_block_frozen_fixed;
    total_kobble = static_cast<int>(level.list_shape2[k].size()) -
                   static_cast<int>(level.list_block_stone_fixed.size()) -
                   static_cast<int>(level.list_block_stone_moving.size()) -
                   static_cast<int>(level.list_block_kobble_fixed.size());

    const PlayMode mode = PlayModes::modePlay;
    const int L = PlayModes::currentLevel;
    const bool tutorialDone = map.tutorialFlag() != 0;
    if (mode == PlayMode::mission) {
        if (std::optional<MissionFill> m = missionFill(L)) {
            total_kobble_type = m->kinds;
            map._numberResetMap = m->resets;
        }
    } else if (mode == PlayMode::classic) {
        // The classic run's lives are its reshuffles; a run without a stored count starts full.
        map._numberResetMap =
            Save::store().getInt(Keys::life_classic.name, Keys::life_classic_absent_on_fill);
        Save::save_life_classic(map._numberResetMap);
        total_kobble_type = fillKinds(static_cast<int>(mode), L, tutorialDone);
    }
    number_kobble_6 = fillSixCopyKinds(static_cast<int>(mode), total_kobble, total_kobble_type, tutorialDone,
                                       number_kobble_6);

    const FillPlan plan = splitFill(total_kobble, total_kobble_type, number_kobble_6);
    number_kobble_4 = plan.number_kobble_4;
    number_kobble_2 = plan.number_kobble_2;
    return plan;
}

void MapFill::placeFixedCells(int k) {
    const LevelData& level = map.logicLevel->levelData;
    for (const Vec2& c : level.list_block_stone_fixed) {
        map.AddSpecialItem(Const::STONE_FIXED_ID, c.R, c.C, k);
        map.MAP[k][c.R][c.C] = Const::STONE_FIXED_ID;
    }
    for (const Vec2& c : level.list_block_stone_moving) {
        map.AddSpecialItem(Const::STONE_MOVING_ID, c.R, c.C, k);
        map.MAP[k][c.R][c.C] = Const::STONE_MOVING_ID;
    }
    for (const Vector3& v : level.list_block_kobble_fixed) {
        int r = static_cast<int>(v.x), c = static_cast<int>(v.y), id = static_cast<int>(v.z);
        map.AddKobble(k, id, r, c, 0);
        map.MAP[k][r][c] = id;
    }
}

void MapFill::dealShape(int k, std::vector<int>& list_kobble, bool snapshot) {
    const LevelData& level = map.logicLevel->levelData;
    int list_pk_count = static_cast<int>(list_kobble.size());
    map.lst_idLock = {};
    map.lst_temp = {};
    std::vector<int> lockPool;
    for (int id = 0; id < total_kobble_type; ++id) lockPool.push_back(id);

    auto objectAt = [&](int r, int c) { return map.MAP_KOBBLES[k][r][c]; };
    auto hideUnlessRestoring = [&](int r, int c) {
        if (Node* n = objectAt(r, c); n && !snapshot) n->setActive(false);
    };
    const IntGrid& shape = level.list_shape[k];
    const int lastRow = std::min(map.row, shape.rows()) - 2;
    const int lastCol = std::min(map.col, shape.cols()) - 2;
    for (int R = lastRow; R >= 1; --R) {
        for (int C = 1; C <= lastCol; ++C) {
            const int v = shape[R][C];
            // Cells the files left short of ids (more random cells than the pool) stay empty.
            if (v == 1 && map.MAP[k][R][C] == -1 && list_pk_count > 0) {
                float x = map.engine().random().range(0.0f, 1.0f);
                int j = std::min(static_cast<int>(std::trunc(x * list_pk_count)), list_pk_count - 1);
                int id = list_kobble[j];
                map.AddKobble(k, id, R, C, 0);
                hideUnlessRestoring(R, C);
                map.MAP[k][R][C] = id;
                list_kobble.erase(list_kobble.begin() + j);
                list_pk_count -= 1;
            } else if (v == 2 && map.MAP[k][R][C] == -1 && !lockPool.empty()) {
                int j = map.randomRange(0, static_cast<int>(lockPool.size()));
                int id = lockPool[j];
                map.lst_idLock.push_back(id);
                map.AddKobble(k, id, R, C, 0);
                hideUnlessRestoring(R, C);
                map.MAP[k][R][C] = id;
                if (Node* n = objectAt(R, C))
                    if (Kobble* kb = n->getBehaviour<Kobble>()) {
                        kb->isLock = true;
                        if (kb->lockFreeze) kb->lockFreeze->setActive(true);
                    }
                lockPool.erase(lockPool.begin() + j);
            }
            if (v == 1 || v == 2)
                if (Node* n = objectAt(R, C))
                    if (Kobble* kb = n->getBehaviour<Kobble>()) kb->setOrder();
        }
    }
}

Routine MapFill::dropRows(int k) {
    // Every object was made one screen height above its cell: rows fall in, bottom row first.
    const float H = static_cast<float>(map.engine().screen().height);
    int i = 1;
    co_await Wait{kRowGap};
    for (;;) {
        for (int C = 1; C <= map.col - 1 && i < map.MAP_KOBBLES[k].rows(); ++C) {
            Node* n = map.MAP_KOBBLES[k][i][C];
            if (!n) continue;
            n->setActive(true);
            Vector3 at = n->localPosition;
            map.engine()
                .tweens()
                .moveLocal(n, Vector3(at.x, at.y - H, 0.0f), kDropSeconds)
                .setEase(Ease::Linear);
        }
        i += 1;
        if (i >= map.row) break;
        co_await Wait{kRowGap};
    }
}

void MapFill::finishDeal(int k) {
    const LevelData& level = map.logicLevel->levelData;
    for (const Vec2& c : *ice.list_block_frozen)
        ice.AddSpecialItem(Const::FROZEN_FIXED_ID, "frozen_", c.R, c.C);
    // The tiles under the dealt ice learn it, as under ice put on later.
    ice_cells::follow(ice);
    for (const AutoGenData& g : level.list_auto_gen) autoGen.genAutoGen(g);
    const std::vector<Kobble*> onBoard = map.getListKobble(k);
    for (int id : map.lst_idLock)
        map.lst_temp.push_back(static_cast<int>(
            std::count_if(onBoard.begin(), onBoard.end(), [id](const Kobble* t) { return t->id == id; })));
    ice.updateListFrozen();

    if (map.getNumberKobbleCanEat(k) > 0) {
        map.changeState(MapState::playing);
    } else if (map._numberResetMap < 0) {
        // A classic run with no reshuffle left cannot be dealt a stuck board.
        map.loseLevel();
    } else {
        map._resetMap(k);
        // A board dealt stuck and reshuffled into a pair is ready too: left in "none" its timed
        // generators would never run.
        if (map.mapState == MapState::none && !map.isGameOver) map.changeState(MapState::playing);
    }

    if (map.tutorialFlag() != 0) return;
    map.Tutorial();
}
