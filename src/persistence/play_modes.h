// Where the current play mode and game mode live, so the store layer can pick mode-dependent keys.
#pragma once

#include "persistence/game_mode.h"

// The kind of play the main menu picks: the level source, the score keys, whether a snapshot is
// written. The numbers are the menu's own; the state dump and the developer tool use them.
enum class PlayMode : int {
    mission = 0,
    classic = 1,
    major = 2,
};

// The main menu and the game-wide run object own these values by name; they come in higher layers and
// alias them: `static inline PlayMode& modePlay = PlayModes::modePlay;` in MainMenu and
// `static inline GameMode& currentMode = PlayModes::currentMode;` in GameStatic.
struct PlayModes {
    // Picks the score, star and play-count keys.
    static inline PlayMode modePlay = PlayMode::mission;
    // The event mode keeps its own item counts.
    static inline GameMode currentMode = GameMode::normal;
    // The mission level chosen on the level list (`LevelController.levelCurrent`).
    static inline int levelCurrent = 1;
    // The level and score of the run in progress (`GameStatic.currentLevel`, `GameStatic.currentScore`).
    static inline int currentLevel = 1;
    static inline int currentScore = 0;
    // Boards of the level being played, and the last level of the run (`GameStatic.numberMap`,
    // `GameStatic.maxLevel`).
    static inline int numberMap = 1;
    static inline int maxLevel = 150;
    // Which tutorial the "Help" scene plays (`Tutorial.TUTORIAL_MODE`): 0 is the first-run one.
    static inline int tutorialMode = 0;
};
