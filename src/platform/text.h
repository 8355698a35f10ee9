// A line or block of interface text.
#pragma once

#include <string>

#include "platform/colour.h"
#include "platform/vector3.h"

enum class TextAlignment { Left, Center, Right };

struct Text {
    std::string text;
    int fontSize = 32;  // canvas units
    Colour colour = Colour::black();
    TextAlignment alignment = TextAlignment::Center;
    Vector3 size;  // the text box in local units; (0, 0) lets the text take the room it needs
    bool enabled = true;
};
