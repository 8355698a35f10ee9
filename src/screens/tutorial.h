// The tutorial scene's controller: a scripted board on which the finger shows, step by step, the tile
// to touch or the button to press, and only that touch is taken.
#pragma once

#include <string>

#include "persistence/play_modes.h"
#include "platform/node_ref.h"
#include "screens/tutorial_walk.h"

class Map;
class Node;

class Tutorial : public TutorialWalk {
  public:
    static inline Ref<Tutorial> instance;
    // 0: the game tutorial. The main menu and the loader set it before loading "Help"; it lives with
    // the other run-wide modes so that layers below the screens can set it too.
    static inline int& TUTORIAL_MODE = PlayModes::tutorialMode;
    // The line that says what to do (a Text node); optional.
    Node* txt_step = nullptr;

    using TutorialWalk::onClick;
    // The finger was pressed.
    void onClick();
    // A press on one of the scene's own buttons: while the finger shows that button it counts as a
    // press of the finger, otherwise nothing happens.
    void onClickButton(const std::string& name);
    void onClickToExit();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  protected:
    void showStep() override;
};
