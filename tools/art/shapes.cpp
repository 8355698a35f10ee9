// Distance functions of the few shapes the pictures are built from.
#include "art/shapes.h"

#include <algorithm>

namespace art {

// Computes distances that fit the dist argument of fillShape and strokeInside. The functions stand
// alone, except that sdPolygon takes its distance from sdSegment. The round box is shrunk by its
// radius, measured to, and the radius subtracted again: with half sizes 10 and radius 2, the
// centre gives -8 - 2 = -10.
float sdRoundBox(float px, float py, float cx, float cy, float hw, float hh, float radius) {
    float qx = std::fabs(px - cx) - (hw - radius);
    float qy = std::fabs(py - cy) - (hh - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float sdCircle(float px, float py, float cx, float cy, float r) {
    return std::hypot(px - cx, py - cy) - r;
}

float sdStar(float px, float py, float cx, float cy, float r, int points, float sharpness) {
    constexpr float pi = 3.14159265f;
    float x = px - cx, y = cy - py;  // y up so the first tip points to the top
    float an = pi / points, en = pi / sharpness;
    float acx = std::cos(an), acy = std::sin(an);
    float ecx = std::cos(en), ecy = std::sin(en);
    // Folds the point into one sector of the star. The added full turn keeps the dividend from
    // being negative, because fmod's result takes its sign.
    float bn = std::fmod(std::atan2(x, y) + 2 * pi, 2 * an) - an;
    float len = std::hypot(x, y);
    float qx = len * std::cos(bn), qy = len * std::fabs(std::sin(bn));
    qx -= r * acx;
    qy -= r * acy;
    float t = std::clamp(-(qx * ecx + qy * ecy), 0.0f, r * acy / ecy);
    qx += ecx * t;
    qy += ecy * t;
    float d = std::hypot(qx, qy);
    return qx < 0 ? -d : d;
}

float sdPolygon(float px, float py, const float* xy, int count) {
    float best = 1e30f;
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        float ax = xy[j * 2], ay = xy[j * 2 + 1], bx = xy[i * 2], by = xy[i * 2 + 1];
        best = std::min(best, sdSegment(px, py, ax, ay, bx, by));
        // Counts the edges crossed by a ray to the right. The first test skips horizontal edges,
        // so ay - by is never zero.
        if ((by > py) != (ay > py) && px < (ax - bx) * (py - by) / (ay - by) + bx) inside = !inside;
    }
    return inside ? -best : best;
}

float sdSegment(float px, float py, float ax, float ay, float bx, float by) {
    float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    float len2 = vx * vx + vy * vy;
    // A zero-length segment measures to point a.
    float t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(wx - vx * t, wy - vy * t);
}

}  // namespace art
