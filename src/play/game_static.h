// The game-wide state of the run in progress, reachable from every screen of a run.
#pragma once

#include "persistence/play_modes.h"
#include "platform/node_ref.h"

class EnergyBar;

struct GameStatic {
    // Shared with the store layer, which picks mode-dependent keys from them.
    static inline int& currentMode = PlayModes::currentMode;
    static inline int& currentLevel = PlayModes::currentLevel;
    static inline int& currentScore = PlayModes::currentScore;
    static inline int& numberMap = PlayModes::numberMap;
    static inline int& maxLevel = PlayModes::maxLevel;

    // Item counts of the run in progress; the item setters keep them in step with the store.
    static inline int currentHint = 10;
    static inline int currentRandom = 10;
    static inline int currentMagicWand = 10;

    // The refill indicator of the screen that shows energy; screens set it when they build one.
    static inline Ref<EnergyBar> energyBar;
};
