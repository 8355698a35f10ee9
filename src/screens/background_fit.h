// Declares BGScaler and BackgroundController.
// Two ways of fitting a world background picture to the camera view.
#pragma once

#include "platform/behaviour.h"

// Stretches the sprite to exactly the view, whatever the picture's shape.
class BGScaler : public Behaviour {
  public:
    void start() override;
};

// Covers the view with the sprite scaled evenly (no border ever shows); in play it first picks one of
// the fourteen backgrounds at random.
class BackgroundController : public Behaviour {
  public:
    static constexpr int kBackgroundCount = 14;
    bool isGame = true;

    void start() override;
};
