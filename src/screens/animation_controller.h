// Plays an object's animation each time the object is shown.
#pragma once

#include <string>

#include "platform/behaviour.h"

class Animator;

class AnimationController : public Behaviour {
  public:
    bool playOnEnable = true;
    // The object's animation, looked up the first time it is shown.
    Animator* anim = nullptr;
    // Which of the animator's clips is the object's animation.
    std::string clip = "show";

    void onEnable() override;

  private:
    bool looked_ = false;
};
