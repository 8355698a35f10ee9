// An RGBA colour with float channels in 0..1, as sprites, texts and images are tinted.
#pragma once

#include <cstdint>

struct Colour {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Colour() = default;
    constexpr Colour(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // The game's tints are written as 0..255 bytes.
    static constexpr Colour fromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Colour white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Colour black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Colour clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Colour&) const = default;
};
