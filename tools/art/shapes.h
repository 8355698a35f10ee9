// Signed-distance shapes and the fills that turn them into anti-aliased or soft-edged paint.
#pragma once

#include <cmath>

#include "art/canvas.h"

namespace art {

// Distances in pixels from a point to a shape's edge: negative inside.
float sdRoundBox(float px, float py, float cx, float cy, float hw, float hh, float radius);
float sdCircle(float px, float py, float cx, float cy, float r);
// A star with `points` tips pointing up; `sharpness` runs from 2 (spiky) to `points` (polygon).
float sdStar(float px, float py, float cx, float cy, float r, int points, float sharpness);
// A convex or concave polygon given as x0, y0, x1, y1, ...
float sdPolygon(float px, float py, const float* xy, int count);
// Unsigned distance to a line segment.
float sdSegment(float px, float py, float ax, float ay, float bx, float by);

// Paint(x, y) -> Rgba at each pixel centre, covered by an edge one pixel wide (crisp anti-aliasing)
// or `feather` pixels wide (soft).
template <class Dist, class Paint>
void fillShape(Canvas& c, Dist dist, Paint paint, float feather = 1.0f) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = dist(px, py);
            float cov = feather <= 1.0f ? clamp01(0.5f - d) : 1.0f - smoothstep(-feather, feather, d);
            if (cov > 0.0f) c.blend(x, y, paint(px, py), cov);
        }
}

template <class Dist>
void fillShape(Canvas& c, Dist dist, Rgba colour, float feather = 1.0f) {
    fillShape(
        c, dist, [colour](float, float) { return colour; }, feather);
}

// A band `width` pixels wide lying just inside the shape's edge.
template <class Dist, class Paint>
void strokeInside(Canvas& c, Dist dist, Paint paint, float width) {
    fillShape(
        c, [&](float x, float y) { return std::fabs(dist(x, y) + width * 0.5f) - width * 0.5f; }, paint);
}

template <class Dist>
void strokeInside(Canvas& c, Dist dist, Rgba colour, float width) {
    strokeInside(
        c, dist, [colour](float, float) { return colour; }, width);
}

// Vertical gradient between two colours over [y0, y1].
struct VGradient {
    Rgba top, bottom;
    float y0, y1;
    Rgba operator()(float, float y) const { return mix(top, bottom, clamp01((y - y0) / (y1 - y0))); }
};

}  // namespace art
