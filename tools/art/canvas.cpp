// Pixel storage, compositing, resizing and PNG output of the picture generator.
#include "art/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace art {

// Keeps each picture as four floats per pixel with colour already multiplied by alpha, and
// composites, resizes, blurs and saves in that form. Straight colours enter through fill and
// blend, which do the multiplying; drawOver, resized and cropped stay premultiplied, and savePng
// divides alpha out again only when it writes a transparent picture. fitCentred chains
// opaqueBounds, cropped, resized and drawOver, while silhouetteShadow blurs the alpha alone and
// paints it back with blend.
Rgba hex(std::uint32_t rgb, float a) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

Rgba mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Rgba shade(Rgba c, float f) {
    // Up to 1 the channels are scaled, so 0.8 keeps 80 % of each; above 1 they move towards white,
    // so 1.35 goes 35 % of the way and 2 or more is plain white.
    if (f <= 1.0f) return {c.r * f, c.g * f, c.b * f, c.a};
    float t = std::min(f - 1.0f, 1.0f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Rgba withAlpha(Rgba c, float a) {
    return {c.r, c.g, c.b, a};
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float smoothstep(float e0, float e1, float x) {
    // The two edges must differ because their distance is the divisor. Swapped edges give a
    // falling curve.
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// The cast comes first so that the product is computed as size_t and not as int. Zeroed floats
// mean a new canvas starts fully transparent.
Canvas::Canvas(int width, int height)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

void Canvas::fill(Rgba c) {
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

void Canvas::blend(int x, int y, Rgba c, float coverage) {
    // Shapes may run over the border: pixels outside are simply dropped.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    // The product has to stay within 0..1, or k below turns negative. With alpha 0.5 and coverage
    // 0.5, a quarter of the new colour goes over three quarters of the old.
    float a = c.a * coverage;
    if (a <= 0.0f) return;
    float* p = at(x, y);
    float k = 1.0f - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Canvas::drawOver(const Canvas& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.height(); ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= h_) continue;
        for (int sx = 0; sx < src.width(); ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= w_) continue;
            const float* s = src.at(sx, sy);
            float a = s[3] * opacity;
            if (a <= 0.0f) continue;
            float* d = at(dx, dy);
            float k = 1.0f - a;
            // The source colour already contains its alpha, so it is scaled by opacity only;
            // multiplying by a here would darken soft edges.
            d[0] = s[0] * opacity + d[0] * k;
            d[1] = s[1] * opacity + d[1] * k;
            d[2] = s[2] * opacity + d[2] * k;
            d[3] = a + d[3] * k;
        }
    }
}

void Canvas::fade(float opacity) {
    // Scaling all four channels alike keeps the ratio of colour to alpha, which is what preserves
    // the colour.
    for (float& v : px_) v *= opacity;
}

namespace {

// One source sample's share in a destination sample. The shares of one destination add up to about
// 1, so flat areas keep their level.
struct Tap {
    int index;
    float weight;
};

// For each destination position along one axis, the source samples and weights that make it.
std::vector<std::vector<Tap>> axisTaps(int srcLen, int dstLen) {
    std::vector<std::vector<Tap>> taps(dstLen);
    double scale = static_cast<double>(srcLen) / dstLen;
    for (int i = 0; i < dstLen; ++i) {
        auto& t = taps[i];
        if (scale >= 1.0) {
            // Each destination sample covers the source span a..b. Shrinking 5 samples to 2 gives
            // a scale of 2.5, so the first takes samples 0 and 1 at 0.4 each and half of sample 2
            // at 0.2.
            double a = i * scale, b = (i + 1) * scale;
            for (int s = static_cast<int>(std::floor(a)); s < static_cast<int>(std::ceil(b)); ++s) {
                double w = std::min<double>(b, s + 1) - std::max<double>(a, s);
                // Skips slivers left by rounding, and an index past the end when b lands just
                // above srcLen.
                if (w > 1e-9 && s < srcLen) t.push_back({s, static_cast<float>(w / scale)});
            }
        } else {
            // The halves line up sample centres. Growing 2 to 4, the first position is -0.25, so
            // floor gives -1 and both taps clamp to sample 0, repeating the edge.
            double p = (i + 0.5) * scale - 0.5;
            int s0 = static_cast<int>(std::floor(p));
            float f = static_cast<float>(p - s0);
            t.push_back({std::clamp(s0, 0, srcLen - 1), 1.0f - f});
            t.push_back({std::clamp(s0 + 1, 0, srcLen - 1), f});
        }
    }
    return taps;
}

}  // namespace

// Works in two passes, across and then down, through a canvas of the new width and the old height.
// The source needs at least one pixel each way.
Canvas resized(const Canvas& src, int width, int height) {
    auto xt = axisTaps(src.width(), width);
    auto yt = axisTaps(src.height(), height);
    Canvas mid(width, src.height());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : xt[x]) {
                const float* s = src.at(t.index, y);
                for (int c = 0; c < 4; ++c) acc[c] += s[c] * t.weight;
            }
            std::copy(acc, acc + 4, mid.at(x, y));
        }
    Canvas out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : yt[y]) {
                const float* s = mid.at(x, t.index);
                for (int c = 0; c < 4; ++c) acc[c] += s[c] * t.weight;
            }
            std::copy(acc, acc + 4, out.at(x, y));
        }
    return out;
}

Box opaqueBounds(const Canvas& c, float threshold) {
    int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.at(x, y)[3] > threshold) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // x1 is still -1 when no pixel passed the threshold; the zero-sized box is what fitCentred
    // tests for.
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Canvas cropped(const Canvas& c, Box b) {
    Canvas out(b.w, b.h);
    // The negative offset moves the box's corner to (0, 0). Any part of the box outside the source
    // stays transparent.
    out.drawOver(c, -b.x, -b.y);
    return out;
}

Canvas fitCentred(const Canvas& src, int size, int fit, float offsetY) {
    Canvas out(size, size);
    Box b = opaqueBounds(src);
    if (b.w == 0) return out;
    Canvas part = cropped(src, b);
    // The longer side becomes exactly fit: a 50 by 100 box with fit 112 is drawn at 56 by 112.
    float k = static_cast<float>(fit) / std::max(b.w, b.h);
    // A very thin picture could round to zero, so each side keeps at least one pixel.
    int w = std::max(1, static_cast<int>(std::lround(b.w * k)));
    int h = std::max(1, static_cast<int>(std::lround(b.h * k)));
    Canvas scaled = resized(part, w, h);
    out.drawOver(scaled, (size - w) / 2, static_cast<int>(std::lround((size - h) / 2.0f + offsetY)));
    return out;
}

Canvas silhouetteShadow(const Canvas& src, int radius, Rgba colour) {
    int w = src.width(), h = src.height();
    std::vector<float> a(static_cast<std::size_t>(w) * h), tmp(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y) * w + x] = src.at(x, y)[3];
    // Three box passes each way come close enough to a gaussian.
    auto pass = [&](bool horizontal) {
        int len = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto idx = [&](int i) {
                return horizontal ? static_cast<std::size_t>(l) * w + i : static_cast<std::size_t>(i) * w + l;
            };
            float sum = 0;
            // Samples beyond the ends count as transparent, so the shadow fades out at the
            // picture's border.
            for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < len) ? a[idx(i)] : 0.0f;
            for (int i = 0; i < len; ++i) {
                tmp[idx(i)] = sum / (2 * radius + 1);
                // The window slides: one sample leaves and one enters, so the cost does not grow
                // with the radius. With radius 2, going from position 0 to 1 adds sample 3 and
                // removes nothing, as -2 lies outside.
                int out = i - radius, in = i + radius + 1;
                if (out >= 0) sum -= a[idx(out)];
                if (in < len) sum += a[idx(in)];
            }
        }
        // The swap makes this pass's result the next one's input and leaves the final blur in a.
        a.swap(tmp);
    };
    if (radius > 0)
        for (int k = 0; k < 3; ++k) {
            pass(true);
            pass(false);
        }
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.blend(x, y, colour, a[static_cast<std::size_t>(y) * w + x]);
    return out;
}

bool savePng(const Canvas& c, const std::string& path, bool opaque) {
    static const float bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Folders are made first because writing the PNG does not create them. A filesystem error here
    // throws instead of returning false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Uint32 format = opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.width(), c.height(), opaque ? 24 : 32, format);
    if (!s) return false;
    int bpp = opaque ? 3 : 4;
    for (int y = 0; y < c.height(); ++y) {
        // Rows are stepped by pitch, which can be larger than width times bytes per pixel.
        auto* row = static_cast<Uint8*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch;
        for (int x = 0; x < c.width(); ++x) {
            const float* p = c.at(x, y);
            float a = clamp01(p[3]);
            // The offset, scaled by 0.94 below, stays within about 0.44 of a level, so exact
            // levels round to themselves. A value of 100.3 becomes 101 in 5 of the 16 cells and
            // 100 in the rest.
            float d = (bayer[y & 3][x & 3] + 0.5f) / 16.0f - 0.5f;
            auto quant = [d](float v) {
                return static_cast<Uint8>(std::clamp(std::lround(clamp01(v) * 255.0f + d * 0.94f), 0L, 255L));
            };
            Uint8* o = row + x * bpp;
            if (opaque) {
                // Premultiplied values are written as they are, so a partly transparent pixel
                // comes out as if laid over black.
                o[0] = quant(p[0]);
                o[1] = quant(p[1]);
                o[2] = quant(p[2]);
            } else {
                // Nearly transparent pixels get black instead of a division by almost zero.
                float inv = a > 1e-6f ? 1.0f / a : 0.0f;
                o[0] = quant(p[0] * inv);
                o[1] = quant(p[1] * inv);
                o[2] = quant(p[2] * inv);
                o[3] = quant(a);
            }
        }
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace art
