// Map: the board's side of timed generation — creating generators, queuing and placing their ice,
// cancelling clocks next to a removed pair, pausing them with the board, and the periodic ice check.
#include <algorithm>

#include "board/map.h"
#include "levels/auto_gen_controller.h"
#include "levels/clock_count_down.h"
#include "levels/level_data.h"
#include "platform/engine.h"

AutoGenController* Map::genAutoGen(AutoGenData auto_gen_data) {
    Node* n = engine().instantiate(prefap_autoGen, &node());
    AutoGenController* gen = n ? n->getBehaviour<AutoGenController>() : nullptr;
    if (!gen) {
        if (n) n->destroy();
        return nullptr;
    }
    gen->setAutoGenData(auto_gen_data);
    listAutoGens.push_back(gen);
    return gen;
}

AutoGenController* Map::genAutoGenFix(AutoGenData auto_gen_data, float currentTime_, float currentClockTime,
                                      Vec2 pos) {
    AutoGenController* gen = genAutoGen(auto_gen_data);
    if (gen) gen->setAutoGenControllerData(auto_gen_data, currentTime_, currentClockTime, pos);
    return gen;
}

void Map::destroyAutoGens() {
    for (AutoGenController* gen : listAutoGens) gen->node().destroy();
    listAutoGens.clear();
}

OptVec2 Map::getNextAutoGenFrozenPos() {
    std::vector<Vec2> candidates;
    for (int r = 1; r <= row - 2; ++r)
        for (int c = 1; c <= col - 2; ++c) {
            Vec2 p(r, c);
            if (canPutFrozen(p) && !list_frozen_put.contains(p.key())) candidates.push_back(p);
        }
    if (candidates.empty()) return std::nullopt;
    return candidates[randomRange(0, static_cast<int>(candidates.size()))];
}

void Map::autoGenFrozen() {
    if (list_frozen_put.empty()) return;
    // The tile may have slid away and another taken its cell: whatever stands there now is iced.
    for (const auto& e : list_frozen_put.entries)
        if (canPutFrozen(e.cell)) genFrozen(e.cell);
    list_frozen_put.entries.clear();
    const int pairs = getNumberKobbleCanEat(indexMap);
    // The ice may have covered the tile the guidance points at, which would then take no touch.
    keepGuidanceOnAPair();
    stepWhenNoPairLeft(pairs, [this] { showRecoverLifePopupDelay(); });
}

void Map::updateLogicAutoGen() {
    if (mapState != MapState::playing || isGameOver) return;
    autoGenFrozen();
    // A loss just found by the ice above is logged once, not again by the check below.
    if (isGameOver) return;
    currentAutoGenTime += engine().deltaTime();
    if (currentAutoGenTime > time_update_list_frozen && !checking_paire) {
        currentAutoGenTime = 0.0f;
        updateListFrozen();
        if (checkGameOver()) {
            isGameOver = true;
            lastTime = currentTime;
            for (AutoGenController* gen : listAutoGens) gen->disableClockCountDown();
            logLevelLost();
        }
    }
}

void Map::updateClockState(Vec2 pos) {
    for (AutoGenController* gen : listAutoGens) {
        if (gen->state != STATE_RUNNING || !gen->pos) continue;
        Vec2 t = *gen->pos;
        bool near = pos == t || pos == Vec2(t.R + 1, t.C) || pos == Vec2(t.R - 1, t.C) ||
                    pos == Vec2(t.R, t.C - 1) || pos == Vec2(t.R, t.C + 1);
        if (near) gen->lockAutoGen();
    }
}

void Map::setGeneratorClocksPaused(bool paused) {
    for (AutoGenController* gen : listAutoGens) {
        if (paused)
            gen->pauseClockCountDown();
        else
            gen->playClockCountDown();
    }
}
