// A short-lived decorative creature: it removes itself once its time to live has passed.
#pragma once

#include "platform/behaviour.h"

class Animal : public Behaviour {
  public:
    float time = 0.0f;       // seconds alive
    float TimeLive = 30.0f;  // seconds to live

    void update() override;
};
