// Map: the plain-board behaviour of the hooks that the level rules, play controller and screens take over.
#include "board/kobble.h"
#include "board/map.h"
#include "persistence/custom_debug.h"
#include "persistence/play_log.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/engine.h"

void Map::scorePair() {
    // Points count in classic play, and in mission play only on the newest unlocked level.
    bool counts = PlayModes::modePlay == 1 ||
                  (PlayModes::modePlay == 0 && PlayModes::levelCurrent == Save::getUnlockLevel());
    if (counts) addScore(nextScore);
}

void Map::addScore(int points) {
    PlayModes::currentScore += points;
}

void Map::saveSnapshotAfterPair() {}
void Map::reportGameOver() {}
void Map::resetCameraZoom() {}
void Map::frameStepBeforeTouch() {}
void Map::frameStepAfterTouch() {}
void Map::nextLevel() {}
void Map::saveGame() {}
bool Map::tutorialAcceptsTouch(int, int) {
    return true;
}

void Map::onBoardCleared() {
    CustomDebug::Log("board clear");
    changeState(MapState::result);
}

void Map::logLevelLost() {
    PlayLog::logLevel(PlayModes::currentMode, Save::getItemCount(Save::itemHint),
                      Save::getItemCount(Save::itemRandom), PlayModes::currentLevel, 0,
                      PlayModes::currentScore, true);
}

void Map::showRecoverLifePopupDelay() {
    startRoutine([this]() -> Routine {
        co_await FixedStep{};
        showFailPanel(numberContinueGame <= 0 ? pn_LeveFail : pn_OutOfLife);
        mapState = MapState::dialog_recover;
    });
}

void Map::showFailPanel(Node* panel) {
    if (panel) panel->setActive(true);
}

void Map::reloadUI() {
    for (int r = row - 2; r >= 1; --r) {
        for (int c = 1; c <= col - 2; ++c) {
            Kobble* k = getKobbleClass(r, c);
            if (!k || !isTileId(k->id)) continue;
            k->reloadUI();
            k->setOrder();
        }
    }
}

bool Map::useHintItem() {
    if (Save::getItemCount(Save::itemHint) < 1) return false;
    Save::setItemCount(Save::itemHint, Save::getItemCount(Save::itemHint) - 1);
    return true;
}

void Map::Tutorial() {
    // The pointer shows the first listed pair while the mode's guidance is unfinished.
    if (tutorialFlag() != 0 || list_kobble_can_eat1.empty()) return;
    pos0 = list_kobble_can_eat1.front();
    if (tutorialObj) tutorialObj->setActive(true);
    if (!effHand) {
        effHand = engine().instantiate("Prefab/Select", &node());
        if (effHand) effHand->name = "effHand";
    }
    movePointerTo(pos0, Vector3(2, -8, 0));
}

void Map::hideResultPanels() {
    if (pn_win) pn_win->setActive(false);
    if (pn_LeveFail) pn_LeveFail->setActive(false);
}

void Map::showDebugResult() {
    if (pn_win) pn_win->setActive(true);
}
