// Map: what follows a removed pair — the win test, one frame, the sliding rules, 0.01 s, the end-of-pair
// step.
#include "board/map.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/engine.h"

void Map::updateMap(bool isOffline) {
    if (clearMap()) {
        onBoardCleared();
        return;
    }
    startRoutine(updateLogicLevel(isOffline));
}

Routine Map::updateLogicLevel(bool isOffline) {
    co_await Wait{engine().deltaTime()};
    shiftAfterPair();
    startRoutine(end_update_map(isOffline));
}

Routine Map::end_update_map(bool) {
    co_await Wait{0.01f};
    afterPairStep();
}

void Map::afterPairStep() {
    if (PlayModes::modePlay == PlayMode::classic && !isTutorial) saveSnapshotAfterPair();
    POS1.reset();
    POS2.reset();
    LPath.clear();
    keyLPath.clear();
    {
        // An ice loss's mark and its log entry are one commit.
        Save::EventScope loss;
        if (checkGameOver()) {
            isGameOver = true;
            lastTime = currentTime;
            reportGameOver();
            logLevelLost();
        }
    }
    const int pairs = getNumberKobbleCanEat(indexMap);
    aimGuidanceAfterPair();
    stepWhenNoPairLeft(pairs, [this] {
        showFailPanel(FailPanel::levelFail);
        // The panel is up: the delayed failure panel of the frame step must not follow it.
        mapState = MapState::dialog_recover;
    });
    if (mapState == MapState::eating) changeState(MapState::playing);
}
