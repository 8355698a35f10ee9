// The tutorial scene's controller: a scripted board on which the finger shows, step by step, the tile
// to touch or the button to press, and only that touch is taken.
#pragma once

#include <string>

#include "persistence/play_modes.h"
#include "platform/behaviour.h"
#include "screens/tutorial_steps.h"

class Map;
class Node;

class Tutorial : public Behaviour {
  public:
    static inline Tutorial* instance = nullptr;
    // 0: the game tutorial. The main menu and the loader set it before loading "Help"; it lives with
    // the other run-wide modes so that layers below the screens can set it too.
    static inline int& TUTORIAL_MODE = PlayModes::tutorialMode;
    static constexpr int TYPE_UI = tutorial_steps::TYPE_UI;
    static constexpr int TYPE_GAME = tutorial_steps::TYPE_GAME;

    int step = 1;
    Map* map = nullptr;
    // The board's container: the finger hangs under it while it points at a tile.
    Node* mapObject = nullptr;
    Node* finger = nullptr;
    // The line that says what to do (a Text node); optional.
    Node* txt_step = nullptr;
    bool showStep1 = false;

    // The board asks on every touch of a cell: true lets it take the touch.
    bool onClick(int row, int col);
    // The finger was pressed.
    void onClick();
    // A press on one of the scene's own buttons: while the finger shows that button it counts as a
    // press of the finger, otherwise nothing happens.
    void onClickButton(const std::string& name);
    void onClickToExit();
    void nextTutorial();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void showStep();
};
