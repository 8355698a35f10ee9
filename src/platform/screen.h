// The window in pixels and the part of it the device leaves free of notches and bars.
#pragma once

#include "platform/vector3.h"

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool contains(Vector3 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Screen {
    int width = 1280;
    int height = 720;
    // Pixels, origin bottom-left; the whole window unless the front end says otherwise.
    Rect safeArea{0.0f, 0.0f, 1280.0f, 720.0f};
    // Pixels per density-independent point (dp): touch targets and bars are sized in dp.
    float scale = 1.0f;

    float dp(float points) const { return points * scale; }
};
