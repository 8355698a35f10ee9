// The small panel of the play screen whose buttons leave the level for the level list or the menu.
#pragma once

#include "platform/behaviour.h"

class Engine;
class Node;
struct UiBuilder;

// The panel leaves through gameCalls() when the program or a test takes it (leaveToLevelList,
// leaveToMenu), else through the scene's own loader, and with none it loads the scenes the same way.
struct PlayOffLoader {
    // "Main" in background, unless it is already the active scene.
    static void loadMainDirect(Engine& engine);
    // Tutorial seen ("tutorial" non-zero): "LevelSence" in background; else "Help" at once.
    static void loadLevelModeDirect(Engine& engine);
};

class PlayOffUI : public Behaviour {
  public:
    void BackToLevelSelect();
    void BackToMainMenu();
    // The progress of a won level without the board (GameStatic); not bound to a button here.
    void saveGameWithoutMap();
    void saveGame() {}
};

// The hidden layer "pn_PlayOff" under canvas with its panel: level list, main menu, and stay.
PlayOffUI* buildPlayOffUI(UiBuilder& ui, Node* canvas);
