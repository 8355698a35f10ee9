// An interface picture; a filled image shows only a part of itself (progress bars, clock faces).
#pragma once

#include <string>

#include "platform/colour.h"
#include "platform/vector3.h"

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct Image {
    std::string picture;  // empty draws a plain rectangle of the colour
    Colour colour = Colour::white();
    Vector3 size{100.0f, 100.0f, 0.0f};  // local units
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1, used when fillMethod is not None
    bool fillClockwise = true;
    // A covering panel catches touches so that buttons behind it cannot be pressed.
    bool raycastTarget = false;
    // Outside a canvas an image sorts with the world's sprites; inside one, tree order decides.
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool enabled = true;
};
