// A short burst of particles made from a named effect template; the front end draws it by its age.
#pragma once

#include <string>

#include "platform/colour.h"

struct ParticleBurst {
    std::string templateName;
    int count = 12;
    float lifetime = 0.5f;  // seconds the burst shows
    float age = 0.0f;       // advanced by the engine in scaled time
    float speed = 40.0f;    // world units per second
    float size = 0.0f;      // a spark's radius in world units; 0 keeps the template's own
    Colour colour = Colour::white();

    bool isFinished() const { return age >= lifetime; }
};
