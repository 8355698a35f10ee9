// A minimal physics body: gravity and a one-time push, integrated on the fixed step.
#pragma once

#include "platform/vector3.h"

struct Body {
    float mass = 1.0f;
    float gravityScale = 1.0f;
    Vector3 velocity;
    bool simulated = true;

    // A force applied over the next fixed step (velocity changes by force / mass × step).
    void addForce(Vector3 force) { pendingForce += force; }
    Vector3 pendingForce;
};
