// The main menu "Main": the kinds of play, the tutorial, and the scene's loader and decoration.
#pragma once

#include <memory>

#include "persistence/play_modes.h"
#include "platform/behaviour.h"
#include "platform/scene_manager.h"

class Engine;
class Node;

class MainMenu : public Behaviour {
  public:
    // Kept for the whole run, never stored.
    static inline PlayMode& modePlay = PlayModes::modePlay;
    // The pending background load of the buttons.
    std::shared_ptr<const SceneLoad> async;

    void start() override;

    void ButtonPlayClassic();
    void ButtonPlayMajor();
    void ButtonMisson();
    void StartTutorial();
    void ButtonCloseOpenApp(Node* panel);
};

// Builds the "Main" scene under root.
void buildMainScene(Engine& engine, Node& root);
// Registers "Main", its templates, and what the menu's flow puts into the other scenes: each scene's
// loader and keys, and the play scene's camera controller and background.
void registerMainScene(Engine& engine);
