// A star icon of the level list: one of two pictures, lit or dark.
#pragma once

#include "platform/behaviour.h"

class Node;

class Star : public Behaviour {
  public:
    Node* on = nullptr;  // each carries a Sprite
    Node* off = nullptr;

    void SetActive(bool isOn);
};
