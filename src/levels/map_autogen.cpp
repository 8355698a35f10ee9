// MapAutoGen: the board's side of timed generation — creating generators, queuing and placing their ice,
// cancelling clocks next to a removed pair, pausing them with the board, and the periodic ice check.
#include "levels/map_autogen.h"

#include <algorithm>

#include "board/map.h"
#include "levels/auto_gen_controller.h"
#include "levels/clock_count_down.h"
#include "levels/level_data.h"
#include "levels/map_ice.h"
#include "platform/engine.h"

AutoGenController* MapAutoGen::genAutoGen(AutoGenData auto_gen_data) {
    Node* n = map.engine().instantiate(prefap_autoGen, &map.node());
    AutoGenController* gen = n ? n->getBehaviour<AutoGenController>() : nullptr;
    if (!gen) {
        if (n) n->destroy();
        return nullptr;
    }
    gen->setAutoGenData(auto_gen_data);
    listAutoGens.push_back(gen);
    return gen;
}

AutoGenController* MapAutoGen::genAutoGenFix(AutoGenData auto_gen_data, float currentTime_,
                                             float currentClockTime, Vec2 pos) {
    AutoGenController* gen = genAutoGen(auto_gen_data);
    if (gen) gen->setAutoGenControllerData(auto_gen_data, currentTime_, currentClockTime, pos);
    return gen;
}

void MapAutoGen::destroyAutoGens() {
    for (AutoGenController* gen : listAutoGens) gen->node().destroy();
    listAutoGens.clear();
}

OptVec2 MapAutoGen::getNextAutoGenFrozenPos() {
    std::vector<Vec2> candidates;
    for (int r = 1; r <= map.row - 2; ++r)
        for (int c = 1; c <= map.col - 2; ++c) {
            Vec2 p(r, c);
            if (ice.canPutFrozen(p) && !list_frozen_put.contains(p.key())) candidates.push_back(p);
        }
    if (candidates.empty()) return std::nullopt;
    return candidates[map.randomRange(0, static_cast<int>(candidates.size()))];
}

void MapAutoGen::autoGenFrozen() {
    if (list_frozen_put.empty()) return;
    // The tile may have slid away and another taken its cell: whatever stands there now is iced.
    for (const auto& e : list_frozen_put.entries)
        if (ice.canPutFrozen(e.cell)) ice.genFrozen(e.cell);
    list_frozen_put.entries.clear();
    const int pairs = map.getNumberKobbleCanEat(map.indexMap);
    // The ice may have covered the tile the guidance points at, which would then take no touch.
    map.keepGuidanceOnAPair();
    map.stepWhenNoPairLeft(pairs, [this] { map.showRecoverLifePopupDelay(); });
}

void MapAutoGen::updateLogicAutoGen() {
    if (map.mapState != MapState::playing || map.isGameOver) return;
    autoGenFrozen();
    // A loss just found by the ice above is logged once, not again by the check below.
    if (map.isGameOver) return;
    currentAutoGenTime += map.engine().deltaTime();
    if (currentAutoGenTime > time_update_list_frozen && !map.checking_paire) {
        currentAutoGenTime = 0.0f;
        ice.updateListFrozen();
        if (map.checkGameOver()) {
            map.isGameOver = true;
            map.lastTime = map.currentTime;
            for (AutoGenController* gen : listAutoGens) gen->disableClockCountDown();
            map.logLevelLost();
        }
    }
}

void MapAutoGen::updateClockState(Vec2 pos) {
    for (AutoGenController* gen : listAutoGens) {
        if (gen->state != STATE_RUNNING || !gen->pos) continue;
        Vec2 t = *gen->pos;
        bool near = pos == t || pos == Vec2(t.R + 1, t.C) || pos == Vec2(t.R - 1, t.C) ||
                    pos == Vec2(t.R, t.C - 1) || pos == Vec2(t.R, t.C + 1);
        if (near) gen->lockAutoGen();
    }
}

void MapAutoGen::setGeneratorClocksPaused(bool paused) {
    for (AutoGenController* gen : listAutoGens) {
        if (paused)
            gen->pauseClockCountDown();
        else
            gen->playClockCountDown();
    }
}
