// MapFill: filling a board for a level — kinds and copies, stones, placed and random tiles, the drop.
#include <algorithm>
#include <cmath>
#include <vector>

#include "board/kobble.h"
#include "board/map.h"
#include "levels/ice_cells.h"
#include "levels/level_data.h"
#include "levels/logic_level.h"
#include "levels/map_autogen.h"
#include "levels/map_fill.h"
#include "levels/map_ice.h"
#include "persistence/custom_debug.h"
#include "persistence/key_table.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/engine.h"

namespace {

struct MissionRow {
    int lastLevel;
    int kinds;
    int resets;
};

// Mission levels grow in kinds and in free reshuffles; past the table the board keeps its own.
constexpr MissionRow kMission[] = {
    {10, 8, 0},  {20, 12, 0}, {30, 16, 1},  {40, 18, 1},  {50, 20, 2},  {60, 22, 2},
    {70, 24, 2}, {80, 26, 2}, {100, 28, 3}, {180, 30, 3}, {210, 32, 3},
};

int classicKinds(int level) {
    if (level <= 10) return 24;
    if (level <= 20) return 26;
    if (level <= 30) return 28;
    if (level <= 40) return 30;
    if (level <= 50) return 32;
    return 34;
}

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
    planKinds(k);
    std::vector<int> list_kobble = kindPool();
    const int temp2 = total_kobble - static_cast<int>(list_kobble.size());
    lastFillSurplus = temp2;
    if (temp2 % 2 != 0) {
        CustomDebug::Log("Amount of kobble must be even");
        co_await NextFrame{};
    }
    if (temp2 > 0) {
        // The surplus becomes one kind past the level's range.
        int extra = list_kobble.empty() ? total_kobble_type : list_kobble.back() + 1;
        list_kobble.insert(list_kobble.end(), temp2, extra);
    }
    placeFixedCells(k);
    const bool snapshot = PlayModes::modePlay != PlayMode::mission && hasLoadedSnapshot;
    dealShape(k, list_kobble, snapshot);
    if (!snapshot) co_await dropRows(k);
    finishDeal(k);
}

void MapFill::planKinds(int k) {
    LevelData& level = map.logicLevel->levelData;
    ice.list_block_frozen = &level.list_block_frozen_fixed;
    total_kobble = static_cast<int>(level.list_shape2[k].size()) -
                   static_cast<int>(level.list_block_stone_fixed.size()) -
                   static_cast<int>(level.list_block_stone_moving.size()) -
                   static_cast<int>(level.list_block_kobble_fixed.size());

    const PlayMode mode = PlayModes::modePlay;
    const int L = PlayModes::currentLevel;
    if (mode == PlayMode::mission) {
        if (L == 1) {
            total_kobble_type = 6;
            map._numberResetMap = 0;
        } else {
            for (const MissionRow& r : kMission) {
                if (L <= r.lastLevel) {
                    total_kobble_type = r.kinds;
                    map._numberResetMap = r.resets;
                    break;
                }
            }
        }
        number_kobble_6 = 4 * total_kobble_type < total_kobble && total_kobble > 39 ? 2 : 0;
    } else if (mode == PlayMode::classic) {
        // The classic run's lives are its reshuffles; a run without a stored count starts full.
        map._numberResetMap = Save::store().getInt(Keys::life_classic.name, Keys::life_classic_absent_on_fill);
        Save::save_life_classic(map._numberResetMap);
        auto sixCopyKinds = [&] {
            if (total_kobble <= 4 * total_kobble_type) return 0;
            int u = (total_kobble - 4 * total_kobble_type) / 6;
            return u % 2 == 0 ? u + 2 : u + 1;
        };
        if (map.tutorialFlag() != 0) {
            total_kobble_type = classicKinds(L);
            number_kobble_6 = sixCopyKinds();
        } else {
            total_kobble_type = 20;
            // The board's own six-copy count stands, unless four copies of the rest would deal ids
            // past the picture sets (a large board): then kinds take six copies as after the guidance.
            const int T = total_kobble_type, S = number_kobble_6;
            const int F = (total_kobble - 6 * S - 2 * T) / 2;
            const int pairKinds = std::max(0, T - std::max(0, S + F));
            const int surplus = total_kobble - 6 * S - 4 * std::max(0, F) - 2 * pairKinds;
            const int lastId = (pairKinds > 0 ? T : std::max(S, S + F)) - 1 + (surplus > 0 ? 1 : 0);
            if (lastId >= Kobble::kPictureKinds) number_kobble_6 = sixCopyKinds();
        }
    }

    const int T = total_kobble_type;
    const int S = number_kobble_6;
    const int F = (total_kobble - 6 * S - 2 * T) / 2;
    const int P = T - S - F;
    number_kobble_4 = F;
    number_kobble_2 = P;
}

std::vector<int> MapFill::kindPool() const {
    const int T = total_kobble_type;
    const int S = number_kobble_6;
    const int F = number_kobble_4;
    std::vector<int> list_kobble;
    for (int id = 0; id < S; ++id) list_kobble.insert(list_kobble.end(), 6, id);
    for (int id = S; id < S + F; ++id) list_kobble.insert(list_kobble.end(), 4, id);
    // With F below zero the pairs start under S; below id 0 they would read as empty cells.
    for (int id = std::max(0, S + F); id < T; ++id) list_kobble.insert(list_kobble.end(), 2, id);
    return list_kobble;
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
    for (const Vec2& c : *ice.list_block_frozen) ice.AddSpecialItem(Const::FROZEN_FIXED_ID, "frozen_", c.R, c.C);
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
