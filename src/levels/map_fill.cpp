// Map: filling a board for a level — kinds and copies, stones, placed and random tiles, the drop.
#include <algorithm>
#include <cmath>
#include <vector>

#include "board/kobble.h"
#include "board/map.h"
#include "levels/fill_plan.h"
#include "levels/logic_level.h"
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

int Map::configuredKobbleTypes(int modePlay) {
    if (modePlay == 0) return kLateMissionKobbleTypes;
    if (modePlay == 2) return kMajorKobbleTypes;
    return 0;
}

Routine Map::_randomMap(int k) {
    LMap(row, col, k);
    CustomDebug::Log("::::Random MAP::::");
    mapState = MapState::none;
    if (!logicLevel || k < 0 || k >= logicLevel->levelData.numberMap()) {
        CustomDebug::Log("no board " + std::to_string(k) + " in the level to fill");
        co_return;
    }
    // Touches wait for the deal: a pair taken during the drop would end it early. Playing lets go.
    checking_paire = true;
    LevelData& level = logicLevel->levelData;
    list_block_frozen = &level.list_block_frozen_fixed;
    total_kobble = static_cast<int>(level.list_shape2[k].size()) -
                   static_cast<int>(level.list_block_stone_fixed.size()) -
                   static_cast<int>(level.list_block_stone_moving.size()) -
                   static_cast<int>(level.list_block_kobble_fixed.size());

    const int mode = PlayModes::modePlay;
    const int L = PlayModes::currentLevel;
    const bool tutorialDone = tutorialFlag() != 0;
    if (mode == 0) {
        if (std::optional<MissionFill> m = missionFill(L)) {
            total_kobble_type = m->kinds;
            _numberResetMap = m->resets;
        }
    } else if (mode == 1) {
        // The classic run's lives are its reshuffles; a run without a stored count starts full.
        _numberResetMap = Save::store().getInt(Keys::life_classic.name, Keys::life_classic_absent_on_fill);
        Save::save_life_classic(_numberResetMap);
        total_kobble_type = fillKinds(mode, L, tutorialDone);
    }
    number_kobble_6 = fillSixCopyKinds(mode, total_kobble, total_kobble_type, tutorialDone, number_kobble_6);

    const FillPlan plan = splitFill(total_kobble, total_kobble_type, number_kobble_6);
    const int T = total_kobble_type;
    number_kobble_4 = plan.number_kobble_4;
    number_kobble_2 = plan.number_kobble_2;
    std::vector<int> list_kobble = plan.pool;
    int list_pk_count = static_cast<int>(list_kobble.size());
    lastFillSurplus = plan.temp2;
    if (plan.temp2 % 2 != 0) {
        CustomDebug::Log("Amount of kobble must be even");
        co_await NextFrame{};
    }

    for (const Vec2& c : level.list_block_stone_fixed) {
        AddSpecialItem(Const::STONE_FIXED_ID, c.R, c.C, k);
        MAP[k][c.R][c.C] = Const::STONE_FIXED_ID;
    }
    for (const Vec2& c : level.list_block_stone_moving) {
        AddSpecialItem(Const::STONE_MOVING_ID, c.R, c.C, k);
        MAP[k][c.R][c.C] = Const::STONE_MOVING_ID;
    }
    for (const Vector3& v : level.list_block_kobble_fixed) {
        int r = static_cast<int>(v.x), c = static_cast<int>(v.y), id = static_cast<int>(v.z);
        AddKobble(k, id, r, c, 0);
        MAP[k][r][c] = id;
    }

    lst_idLock = {};
    lst_temp = {};
    std::vector<int> lockPool;
    for (int id = 0; id < T; ++id) lockPool.push_back(id);

    const bool snapshot = mode != 0 && hasLoadedSnapshot;
    auto objectAt = [&](int r, int c) { return MAP_KOBBLES[k][r][c]; };
    auto hideUnlessRestoring = [&](int r, int c) {
        if (Node* n = objectAt(r, c); n && !snapshot) n->setActive(false);
    };
    const IntGrid& shape = level.list_shape[k];
    const int lastRow = std::min(row, shape.rows()) - 2;
    const int lastCol = std::min(col, shape.cols()) - 2;
    for (int R = lastRow; R >= 1; --R) {
        for (int C = 1; C <= lastCol; ++C) {
            const int v = shape[R][C];
            // Cells the files left short of ids (more random cells than the pool) stay empty.
            if (v == 1 && MAP[k][R][C] == -1 && list_pk_count > 0) {
                float x = engine().random().range(0.0f, 1.0f);
                int j = std::min(static_cast<int>(std::trunc(x * list_pk_count)), list_pk_count - 1);
                int id = list_kobble[j];
                AddKobble(k, id, R, C, 0);
                hideUnlessRestoring(R, C);
                MAP[k][R][C] = id;
                list_kobble.erase(list_kobble.begin() + j);
                list_pk_count -= 1;
            } else if (v == 2 && MAP[k][R][C] == -1 && !lockPool.empty()) {
                int j = randomRange(0, static_cast<int>(lockPool.size()));
                int id = lockPool[j];
                lst_idLock.push_back(id);
                AddKobble(k, id, R, C, 0);
                hideUnlessRestoring(R, C);
                MAP[k][R][C] = id;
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

    if (!snapshot) {
        // Every object was made one screen height above its cell: rows fall in, bottom row first.
        const float H = static_cast<float>(engine().screen().height);
        int i = 1;
        co_await Wait{kRowGap};
        for (;;) {
            for (int C = 1; C <= col - 1 && i < MAP_KOBBLES[k].rows(); ++C) {
                Node* n = objectAt(i, C);
                if (!n) continue;
                n->setActive(true);
                Vector3 at = n->localPosition;
                engine()
                    .tweens()
                    .moveLocal(n, Vector3(at.x, at.y - H, 0.0f), kDropSeconds)
                    .setEase(Ease::Linear);
            }
            i += 1;
            if (i >= row) break;
            co_await Wait{kRowGap};
        }
    }

    for (const Vec2& c : *list_block_frozen) AddSpecialItem(Const::FROZEN_FIXED_ID, "frozen_", c.R, c.C);
    for (const AutoGenData& g : level.list_auto_gen) genAutoGen(g);
    const std::vector<Kobble*> onBoard = getListKobble(k);
    for (int id : lst_idLock)
        lst_temp.push_back(static_cast<int>(
            std::count_if(onBoard.begin(), onBoard.end(), [id](const Kobble* t) { return t->id == id; })));
    updateListFrozen();

    if (getNumberKobbleCanEat(k) > 0) {
        changeState(MapState::playing);
    } else if (_numberResetMap < 0) {
        // A classic run with no reshuffle left cannot be dealt a stuck board.
        loseLevel();
    } else {
        _resetMap(k);
        // A board dealt stuck and reshuffled into a pair is ready too: left in "none" its timed
        // generators would never run.
        if (mapState == MapState::none && !isGameOver) changeState(MapState::playing);
    }

    if (tutorialFlag() != 0) co_return;
    Tutorial();
}
