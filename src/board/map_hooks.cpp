// Map: the plain-board behaviour of the hooks that the level rules, play controller and screens take over.
#include "board/board_feel.h"
#include "board/kobble.h"
#include "board/map.h"
#include "persistence/custom_debug.h"
#include "persistence/play_log.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/engine.h"

void Map::scorePair() {
    // Points count in classic play, and in mission play only on the newest unlocked level.
    bool counts =
        PlayModes::modePlay == PlayMode::classic ||
        (PlayModes::modePlay == PlayMode::mission && PlayModes::levelCurrent == Save::getUnlockLevel());
    if (!counts) return;
    addScore(nextScore);
    // The points rise from between the pair's two tiles.
    Kobble* a = POS1 ? getKobbleClass(POS1->R, POS1->C) : nullptr;
    Kobble* b = POS2 ? getKobbleClass(POS2->R, POS2->C) : nullptr;
    if (a && b && a->node().parent())
        board_feel::popScore(engine(), a->node().parent(),
                             (a->node().localPosition + b->node().localPosition) * 0.5f, nextScore);
}

void Map::resetCameraZoom() {
    if (onResetCamera) onResetCamera();
}
bool Map::tutorialAcceptsTouch(int r, int c) {
    return !onTutorialTouch || onTutorialTouch(r, c);
}

void Map::logLevelLost() {
    PlayLog::logLevel(PlayModes::currentMode, Save::getItemCount(Save::itemHint),
                      Save::getItemCount(Save::itemRandom), PlayModes::currentLevel, 0,
                      PlayModes::currentScore, true);
}

void Map::showFailPanel(Node* panel) {
    if (panel) panel->setActive(true);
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
