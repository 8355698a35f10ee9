// A board cell: row R (0 = bottom) and column C (0 = left); "none" is an empty std::optional<Vec2>.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

struct Vec2 {
    std::int32_t R = 0;
    std::int32_t C = 0;

    constexpr Vec2() = default;
    constexpr Vec2(int r, int c) : R(r), C(c) {}
    // From a 2D float vector: y is the row, x the column, each truncated towards zero.
    static Vec2 fromFloat(float x, float y) { return Vec2(static_cast<int>(y), static_cast<int>(x)); }

    // King moves between two cells.
    static int FastDistance(const Vec2& a, const Vec2& b) {
        int dr = std::abs(a.R - b.R), dc = std::abs(a.C - b.C);
        return dr > dc ? dr : dc;
    }
    std::string Print() const { return "(" + std::to_string(R) + "," + std::to_string(C) + ")"; }
    std::string key() const { return std::to_string(R) + "_" + std::to_string(C); }

    friend constexpr bool operator==(const Vec2& a, const Vec2& b) { return a.R == b.R && a.C == b.C; }
    friend constexpr bool operator!=(const Vec2& a, const Vec2& b) { return !(a == b); }
};

// A cell field that may hold no cell.
using OptVec2 = std::optional<Vec2>;
