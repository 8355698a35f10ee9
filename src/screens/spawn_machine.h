// Throws fresh copies of an object upwards at random intervals (bubbles, sparks, little treats).
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/node_ref.h"

class SpawnMachine : public Behaviour {
  public:
    // The authored object whose parent and place the copies take; usually kept hidden.
    NodeRef element;
    // The template that builds a copy of element (copies need a physics body to fly).
    std::string elementPrefab;
    float time_min = 0.2f;
    float time_max = 1.0f;
    float force_min = 10000.0f;
    float force_max = 15000.0f;
    float last_time = -1.0f;  // the interval being waited out; negative before the first
    float curTime = 0.0f;

    void update() override;
    // One copy, pushed once; null when there is nothing to copy.
    Node* spawn();
};
