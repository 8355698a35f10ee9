// The timed generator's clock pictures, drawn from distance functions like the other decorations.
#include "art/clock.h"

#include <cmath>

#include "art/decorations.h"
#include "art/shapes.h"

namespace art {

namespace {
// Draws the clock as three separate pictures from signed distances, where subtracting from a
// distance widens a shape and adding narrows it. Face and fill share this centre and the radius
// below, so they line up when laid over each other; the hand has a small canvas of its own.
constexpr float kCentre = kTileSize / 2.0f;
// The 6-pixel margin leaves room for the soft dark edge that makeClockFace draws 2 pixels outside
// the disc.
constexpr float kRadius = kTileSize / 2.0f - 6.0f;
}  // namespace

Canvas makeClockFace() {
    Canvas c(kTileSize, kTileSize);
    auto disc = [](float x, float y) { return sdCircle(x, y, kCentre, kCentre, kRadius); };
    fillShape(
        c, [&](float x, float y) { return disc(x, y) - 2.0f; }, withAlpha(hex(0x3A2A1A), 0.35f), 4.0f);
    fillShape(c, disc, withAlpha(hex(0xFFFFFF), 0.28f));
    strokeInside(c, disc, hex(0x8C3B1E), 7.0f);
    // Adding 7 starts the pale line where the 7-pixel rim ends.
    strokeInside(
        c, [&](float x, float y) { return disc(x, y) + 7.0f; }, hex(0xFFF4E0), 2.5f);
    for (int t = 0; t < 12; ++t) {
        float a = t * 3.14159265f / 6.0f;
        // Angle 0 points up and angles run clockwise, since y grows downwards: t = 3 gives (1, 0),
        // the right-hand tick.
        float sx = std::sin(a), sy = -std::cos(a);
        float inner = t % 3 == 0 ? kRadius - 22.0f : kRadius - 16.0f;
        fillShape(
            c,
            [&](float x, float y) {
                return sdSegment(x, y, kCentre + sx * inner, kCentre + sy * inner,
                                 kCentre + sx * (kRadius - 10.0f), kCentre + sy * (kRadius - 10.0f)) -
                       (t % 3 == 0 ? 3.0f : 2.0f);
            },
            hex(0x8C3B1E));
    }
    fillShape(
        c, [](float x, float y) { return sdCircle(x, y, kCentre, kCentre, 7.0f); }, hex(0x5A2412));
    return c;
}

Canvas makeClockFill() {
    Canvas c(kTileSize, kTileSize);
    // Ends one pixel beyond the rim's inner edge, so no gap shows between them.
    fillShape(
        c, [](float x, float y) { return sdCircle(x, y, kCentre, kCentre, kRadius - 6.0f); },
        withAlpha(hex(0xE2492B), 0.55f));
    return c;
}

Canvas makeClockHand() {
    Canvas c(16, 80);
    fillShape(
        c, [](float x, float y) { return sdSegment(x, y, 8.0f, 76.0f, 8.0f, 8.0f) - 4.5f; }, hex(0x5A2412));
    return c;
}

}  // namespace art
