// Procedural pictures, drawn per pixel with smooth edges from signed distances.
#include "backend/sdl/generated_pictures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// Computes pictures pixel by pixel on the CPU. paint walks a new surface and calls a shade
// function with coordinates centred on the middle; the shapes turn a distance to their edge into
// alpha, and argb packs the result. The functions share no state. Each call hands its caller a new
// surface that nothing here keeps or frees, or null when SDL cannot create one.
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Distance from p to the edge of a rounded box of half extents h and corner radius r (negative inside).
float roundedBoxDistance(float px, float py, float hx, float hy, float r) {
    // Measures from the centre of the corner's arc. With half extents 10 and radius 4, the point
    // (12, 0) has qx 6 and qy -6, so the result is 6 + 0 - 4 = 2 pixels outside.
    float qx = std::fabs(px) - (hx - r);
    float qy = std::fabs(py) - (hy - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

std::uint32_t argb(float r, float g, float b, float a) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * 255.0f)); };
    return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

template <class Shade>
SDL_Surface* paint(int width, int height, Shade shade) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < height; ++y) {
        // Rows lie pitch bytes apart, which may be more than width times four.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x) {
            // Pixel centres, origin at the middle, y up.
            float px = x + 0.5f - width / 2.0f;
            float py = height / 2.0f - (y + 0.5f);
            row[x] = shade(px, py);
        }
    }
    return s;
}
}  // namespace

namespace generated {

SDL_Surface* roundedPanel(int size, int radius) {
    float h = size / 2.0f;
    return paint(size, size, [&](float x, float y) {
        float d = roundedBoxDistance(x, y, h, h, static_cast<float>(radius));
        // The edge is smoothed over one pixel: a pixel centre right on it (d = 0) gets alpha 0.5.
        return argb(1, 1, 1, clamp01(0.5f - d));
    });
}

SDL_Surface* panelShadow(int size, int radius, int blur) {
    float h = size / 2.0f;
    // The box is inset so the fade has room. Alpha is full half a blur inside its edge and gone
    // half a blur outside: with blur 8, at d = -4 and d = 4. blur must be above zero because it
    // divides.
    float inner = h - blur;
    return paint(size, size, [&](float x, float y) {
        float d = roundedBoxDistance(x, y, inner, inner, static_cast<float>(std::max(1, radius - blur)));
        float t = clamp01(1.0f - (d + blur * 0.5f) / blur);
        return argb(1, 1, 1, t * t * (3.0f - 2.0f * t));
    });
}

SDL_Surface* softDot(int size) {
    float h = size / 2.0f;
    return paint(size, size, [&](float x, float y) {
        float r = std::sqrt(x * x + y * y) / h;
        float a = clamp01(1.0f - r);
        return argb(1, 1, 1, a * a * (3.0f - 2.0f * a));
    });
}

SDL_Surface* circle(int size) {
    float h = size / 2.0f;
    return paint(size, size, [&](float x, float y) {
        // Adding 1 pulls the edge one pixel in, so the surface's border does not cut the smooth
        // rim.
        float d = std::sqrt(x * x + y * y) - h + 1.0f;
        return argb(1, 1, 1, clamp01(0.5f - d));
    });
}

SDL_Surface* verticalGradient(int height) {
    return paint(4, height, [&](float, float y) {
        // y is up, so t runs from 0 at the bottom to 1 at the top.
        float t = clamp01(y / height + 0.5f);
        float v = 0.80f + 0.20f * t;
        return argb(v, v, v, 1.0f);
    });
}

SDL_Surface* sky(int height) {
    // The game's calm palette: pale mint at the top, a deeper sea-green at the bottom.
    const float top[3] = {236 / 255.0f, 246 / 255.0f, 245 / 255.0f};
    const float bottom[3] = {176 / 255.0f, 214 / 255.0f, 210 / 255.0f};
    return paint(4, height, [&](float, float y) {
        float t = clamp01(y / height + 0.5f);
        t = t * t * (3.0f - 2.0f * t);
        return argb(bottom[0] + (top[0] - bottom[0]) * t, bottom[1] + (top[1] - bottom[1]) * t,
                    bottom[2] + (top[2] - bottom[2]) * t, 1.0f);
    });
}

SDL_Surface* placeholderTile(int size) {
    float h = size / 2.0f;
    float radius = size * 0.22f;
    // Size 128 gives a 4 pixel outline; below 48 the 1.5 minimum takes over.
    float outline = std::max(1.5f, size / 32.0f);
    return paint(size, size, [&](float x, float y) {
        float d = roundedBoxDistance(x, y, h - 1.0f, h - 1.0f, radius);
        float cover = clamp01(0.5f - d);
        // A soft grey rim inside a light plate, lighter towards the top like the real plates.
        float rim = clamp01(0.5f - std::fabs(d + outline * 0.5f) + outline * 0.5f);
        float light = 0.90f + 0.06f * (y / size + 0.5f);
        float shade = light * (1.0f - rim) + 0.66f * rim;
        return argb(shade, shade, shade + 0.02f, cover);
    });
}

}  // namespace generated
