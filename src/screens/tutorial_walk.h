// What the two scripted walks over the tutorial board share: the step, the finger, and the rule
// that a board touch counts only on the cell the step points at.
#pragma once

#include "platform/behaviour.h"
#include "screens/tutorial_steps.h"

class Map;
class Node;

class TutorialWalk : public Behaviour {
  public:
    static constexpr int TYPE_UI = tutorial_steps::TYPE_UI;
    static constexpr int TYPE_GAME = tutorial_steps::TYPE_GAME;

    int step = 1;
    Map* map = nullptr;
    // The board's container: the finger hangs under it while it points at a tile.
    Node* mapObject = nullptr;
    Node* finger = nullptr;
    bool showStep1 = false;

    // The board asks on every touch of a cell: true lets it take the touch.
    bool onClick(int row, int col);
    void nextTutorial();

  protected:
    virtual void showStep() = 0;
};
