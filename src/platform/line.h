// A thick polyline, such as the connecting line of a removed pair.
#pragma once

#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/vector3.h"

struct Line {
    std::vector<Vector3> points;
    bool useWorldSpace = true;  // otherwise the points are local to the node
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Colour colour = Colour::white();
    // Drawn under the line, this much wider on each side; 0 draws none.
    Colour outlineColour = Colour::black();
    float outlineWidth = 0.0f;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool enabled = true;
};
