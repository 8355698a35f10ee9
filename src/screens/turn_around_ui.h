// A decoration that circles the point where it was placed.
#pragma once

#include "platform/behaviour.h"
#include "platform/vector3.h"

class TurnAroundUI : public Behaviour {
  public:
    float timeCounter = 0.0f;
    float speed = 3.0f;  // radians a second
    float width = 30.0f;
    float height = 30.0f;
    Vector3 def;

    void start() override;
    void update() override;
};
