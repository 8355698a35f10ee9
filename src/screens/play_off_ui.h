// The small panel of the play screen whose buttons leave the level for the level list or the menu.
#pragma once

#include <functional>

#include "platform/behaviour.h"

class Engine;
class Node;
struct UiBuilder;

// Stand-ins for the loading screen's operations the panel calls. Unset, the panel goes through the
// scene's own loader, and with none it loads the scenes the same way (loadMainDirect,
// loadLevelModeDirect).
struct PlayOffLoader {
    static inline std::function<void()> loadLevelMode;
    static inline std::function<void()> loadMain;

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
