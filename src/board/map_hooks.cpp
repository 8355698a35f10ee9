// Map: the hooks through which the pair timeline and the frame step reach the board's rules object, and
// the plain board's own behaviour where it has none.
#include "board/board_feel.h"
#include "board/kobble.h"
#include "board/map.h"
#include "persistence/custom_debug.h"
#include "persistence/game_calls.h"
#include "persistence/play_log.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/engine.h"

// Passes board events on to an optional rules object that the map owns; without one, commands do
// nothing and the yes/no questions get the answer that lets play go on: no loss, and hints
// allowed. Camera and tutorial requests go through optional callbacks in the same way. Where the
// board has work of its own, as when it is cleared or lost, it updates its own state first, so the
// rules run against a board already marked as finished. Setting new rules destroys the previous
// object, so it must not happen from inside one of that object's own methods.
void Map::setRules(std::unique_ptr<MapRules> rules) {
    rules_ = std::move(rules);
}

void Map::scorePair() {
    // Points count in classic play, and in mission play only on the newest unlocked level.
    bool counts =
        PlayModes::modePlay == PlayMode::classic ||
        (PlayModes::modePlay == PlayMode::mission && PlayModes::levelCurrent == Save::getUnlockLevel());
    if (!counts) return;
    addScore(nextScore);
    // The points rise from between the pair's two tiles.
    Kobble* a = POS1 ? getKobbleClass(POS1->R, POS1->C) : nullptr;
    // Both cells must still be selected and hold their tiles here; otherwise the points are added
    // but no number rises.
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

void Map::addScore(int points) {
    if (rules_) rules_->addScore(points);
}
void Map::UpdateFrozenState(Vec2 pos) {
    if (rules_) rules_->UpdateFrozenState(pos);
}
void Map::updateClockState(Vec2 pos) {
    if (rules_) rules_->updateClockState(pos);
}
void Map::shiftAfterPair() {
    if (rules_) rules_->shiftAfterPair();
}
// A repeated call stops at the state test, so the rules hear of a cleared board once per result.
// The selection and path are dropped before the rules run.
void Map::onBoardCleared() {
    if (mapState == MapState::result) return;
    changeState(MapState::result);
    POS1.reset();
    POS2.reset();
    LPath.clear();
    keyLPath.clear();
    if (rules_) rules_->onBoardCleared();
}
void Map::saveSnapshotAfterPair() {
    if (rules_) rules_->saveSnapshotAfterPair();
}
bool Map::checkGameOver() {
    return rules_ && rules_->checkGameOver();
}
bool Map::checkGameOverByAllFrozen(int b) {
    return rules_ && rules_->checkGameOverByAllFrozen(b);
}
void Map::reportGameOver() {
    if (rules_) rules_->reportGameOver();
}
void Map::gameOver(bool timeOver) {
    // The scope lasts until the function returns, so whatever the rules save and the loss entry
    // both fall inside it.
    Save::EventScope event;
    isGameOver = true;
    if (rules_) rules_->gameOver(timeOver);
    logLevelLost();
}
void Map::showRecoverLifePopupDelay() {
    if (rules_) rules_->showRecoverLifePopupDelay();
}
void Map::showFailPanel(FailPanel panel) {
    if (rules_) rules_->showFailPanel(panel);
}
void Map::reloadUI() {
    if (rules_) rules_->reloadUI();
}
// Without rules a hint costs nothing. Hint() asks this only after canUseItems() has agreed, so a
// busy board never reaches the item count.
bool Map::useHintItem() {
    return !rules_ || rules_->useHintItem();
}
void Map::nextLevel() {
    if (rules_) rules_->nextLevel();
}
void Map::hideResultPanels() {
    if (rules_) rules_->hideResultPanels();
}
void Map::showDebugResult() {
    if (rules_) rules_->showDebugResult();
}
void Map::saveGame() {
    if (rules_) rules_->saveGame();
}
void Map::setGeneratorClocksPaused(bool paused) {
    if (rules_) rules_->setGeneratorClocksPaused(paused);
}
void Map::frameStepBeforeTouch() {
    if (rules_) rules_->frameStepBeforeTouch();
}
void Map::frameStepAfterTouch() {
    if (rules_) rules_->frameStepAfterTouch();
}

void Map::showToast(const std::string& text, bool useLastToast, float seconds) {
    CustomDebug::Log("toast (" + std::to_string(seconds) + " s): " + text);
    gameCalls().boardNotice(text, useLastToast, seconds);
}

void Map::zoomCamera(Vector3 target, float amount, float seconds) {
    if (onZoomCamera) onZoomCamera(target, amount, seconds);
}

void Map::Tutorial() {
    // The pointer shows the first listed pair while the mode's guidance is unfinished.
    if (tutorialFlag() != 0 || list_kobble_can_eat1.empty()) return;
    // The list is filled by getNumberKobbleCanEat(), so that count has to run first, as it does in
    // _resetMap().
    pos0 = list_kobble_can_eat1.front();
    if (tutorialObj) tutorialObj->setActive(true);
    // The pointer is created once and then only moved; if creation failed, the next call tries
    // again.
    if (!effHand) {
        effHand = engine().instantiate("Prefab/Select", &node());
        if (effHand) effHand->name = "effHand";
    }
    movePointerTo(pos0, Vector3(2, -8, 0));
}
