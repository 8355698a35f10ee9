// A picture drawn in the world, tinted, ordered by sorting layer and order.
#pragma once

#include <string>

#include "platform/colour.h"
#include "platform/vector3.h"

struct Sprite {
    std::string picture;  // name of the picture; empty draws nothing
    Colour colour = Colour::white();
    std::string sortingLayer = "Default";
    int sortingOrder = 0;  // higher draws on top within a layer
    bool flipX = false;
    bool flipY = false;
    // Drawn size in local units before the node's scale; (0, 0) means the picture's own size.
    Vector3 size;
    bool enabled = true;
};
