// MapRules: what a board does beyond pairs, joined to it at the pair timeline, the frame step and the
// life cycle. A bare board has none and plays pairs; the levels layer's rules add ice, sliding,
// filling and timed generation, the play layer's the level's life cycle, its panels and its saved game.
#pragma once

#include "board/vec2.h"

// The failure panels the board itself asks for.
enum class FailPanel { levelFail, outOfLife };

class MapRules {
  public:
    virtual ~MapRules() = default;

    // --- The pair timeline ---
    virtual void addScore(int points) {}
    virtual void UpdateFrozenState(Vec2 pos) {}  // ice next to a removed tile
    virtual void updateClockState(Vec2 pos) {}   // generator clocks on or next to the cell
    virtual void shiftAfterPair() {}             // the sliding rules on the pair's cells
    virtual void onBoardCleared() {}             // the level is won
    virtual void saveSnapshotAfterPair() {}
    virtual bool checkGameOver() { return false; }  // ice can no longer be melted
    virtual bool checkGameOverByAllFrozen(int indexMap) { return false; }
    virtual void reportGameOver() {}
    // A loss the board found (the clock ran out, ice everywhere): what follows it on the screen.
    virtual void gameOver(bool timeOver) {}
    virtual void showRecoverLifePopupDelay() {}
    virtual void showFailPanel(FailPanel panel) {}

    // --- The life cycle ---
    virtual void start() {}  // the board's start(), once laid out
    virtual void frameStepBeforeTouch() {}
    virtual void frameStepAfterTouch() {}
    virtual void setGeneratorClocksPaused(bool paused) {}
    virtual void reloadUI() {}
    // A hint costs what the rules say; a bare board's is free.
    virtual bool useHintItem() { return true; }

    // --- The developer keys ---
    virtual void nextLevel() {}
    virtual void hideResultPanels() {}
    virtual void showDebugResult() {}
    virtual void saveGame() {}
};
