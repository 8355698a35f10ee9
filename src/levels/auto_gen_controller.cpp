// A timed generator: its waiting and running cycle, cancelling, pausing and restoring its clock.
#include "levels/auto_gen_controller.h"

#include <algorithm>

#include "board/map.h"
#include "levels/clock_count_down.h"
#include "levels/level_rules.h"
#include "persistence/const.h"
#include "platform/engine.h"

// Cycles between waiting and running on the engine's frame time. When the wait is over, update
// asks the level rules for a target cell and starts the clock; the clock's end action calls
// onClockEnd, which queues ice for that cell and begins the next wait. The rules are reached
// through liveRules, so a board that has been freed gives null instead of a stale pointer.
// setAutoGenControllerData enters the same cycle in the middle of a run.
void AutoGenController::awake() {
    if (!map)
        if (Node* n = engine().find("Map")) map = n->getBehaviour<Map>();
    // A board under another name still owns the generators it makes.
    if (!map) map = node().getBehaviourInParent<Map>();
    liveMap();
    if (Node* first = engine().find("First")) node().setParent(first, true);
}

Map* AutoGenController::liveMap() {
    // Taken when the board is set (it is alive then), so a board freed later reads as null.
    if (map != trackedMap_) {
        trackedMap_ = map;
        mapAlive_ = map;
    }
    return mapAlive_.get();
}

LevelRules* AutoGenController::liveRules() {
    Map* m = liveMap();
    return m ? LevelRules::of(*m) : nullptr;
}

void AutoGenController::onDestroy() {
    // The board may go first when the whole screen is unloaded.
    if (LevelRules* rules = liveRules()) {
        auto& list = rules->autoGen.listAutoGens;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void AutoGenController::update() {
    if (!isPlay || !autoGenData) return;
    currentTime += engine().deltaTime();
    if (currentTime > autoGenData->timeWait && state == STATE_WAITING) {
        state = STATE_RUNNING;
        LevelRules* rules = liveRules();
        OptVec2 p = rules ? rules->autoGen.getNextAutoGenFrozenPos() : std::nullopt;
        // Without a target the clock still runs its full time, but start leaves it where hide
        // parked it, and onClockEnd then queues nothing.
        if (!p) lockAutoGen();
        pos = p;
        if (clockCountDown)
            clockCountDown->start(autoGenData->timeRun, p, [this](bool ok) { onClockEnd(ok); });
    }
}

void AutoGenController::onClockEnd(bool) {
    if (!isLock && pos) handleAutoGen(*pos);
    // The wait counts from the end of the run, not from its start: with timeWait 10 and timeRun 5,
    // a new clock starts about every 15 seconds.
    currentTime = 0.0f;
    isLock = false;
    state = STATE_WAITING;
}

void AutoGenController::handleAutoGen(Vec2 cell) {
    LevelRules* rules = liveRules();
    if (!autoGenData || autoGenData->type != Const::AUTO_GEN_FROZEN || !rules) return;
    rules->autoGen.list_frozen_put.add(cell);
}

void AutoGenController::lockAutoGen() {
    isLock = true;
    if (clockCountDown) clockCountDown->hide();
}

void AutoGenController::pauseClockCountDown() {
    isPlay = false;
    if (clockCountDown) clockCountDown->isRunning = false;
}

void AutoGenController::playClockCountDown() {
    isPlay = true;
    if (clockCountDown) clockCountDown->isRunning = true;
}

void AutoGenController::disableClockCountDown() {
    pauseClockCountDown();
    if (clockCountDown) clockCountDown->hide();
}

void AutoGenController::setAutoGenControllerData(AutoGenData data, float currentTime_, float currentClockTime,
                                                 Vec2 cell) {
    currentTime = currentTime_;
    autoGenData = data;
    pos = cell;
    // Running from the start, so update does not begin a second clock over the restored one.
    state = STATE_RUNNING;
    if (clockCountDown)
        clockCountDown->startAt(currentClockTime, data.timeRun, cell, [this](bool ok) { onClockEnd(ok); });
}
