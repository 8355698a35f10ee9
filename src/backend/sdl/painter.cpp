// Shapes as triangles for SDL_RenderGeometry.
#include "backend/sdl/painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// An opaque texture is drawn without blending; faded, it needs blending for that one draw.
class FadeBlend {
  public:
    // Acts only on a texture whose mode is NONE. A null texture, full alpha or a failed query
    // leaves everything alone, and the mode found is kept in mode_ for the way out.
    FadeBlend(SDL_Texture* texture, Uint8 alpha) : texture_(texture) {
        if (texture_ && alpha < 255 && SDL_GetTextureBlendMode(texture_, &mode_) == 0 &&
            mode_ == SDL_BLENDMODE_NONE) {
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
            restore_ = true;
        }
    }
    // The mode goes back at the end of the scope, so the object has to be a named local that
    // outlives the draw call it serves.
    ~FadeBlend() {
        if (restore_) SDL_SetTextureBlendMode(texture_, mode_);
    }
    // A copy would put the mode back a second time, possibly in the middle of another draw.
    FadeBlend(const FadeBlend&) = delete;
    FadeBlend& operator=(const FadeBlend&) = delete;

  private:
    SDL_Texture* texture_;
    SDL_BlendMode mode_ = SDL_BLENDMODE_BLEND;
    bool restore_ = false;
};

float length(SDL_FPoint v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
}  // namespace

// Local coordinates run from -0.5 to 0.5 across the frame, so the axis vector spans one full side
// and its length is that side in pixels.
float ScreenFrame::width() const {
    return length(ax);
}

float ScreenFrame::height() const {
    return length(ay);
}

// Never less than the distance from centre to corner, whatever the rotation: a 30 by 40 frame
// gives 35 where the half diagonal is 25.
float ScreenFrame::reach() const {
    return 0.5f * (width() + height());
}

// Ends a shape: sends the gathered triangles in one call, then empties both lists. Shapes that
// number their vertices from 0 depend on that emptying. An empty batch draws nothing, and without
// indices SDL takes the vertices three by three.
void Painter::flush(SDL_Texture* texture) {
    if (!vertices_.empty()) {
        FadeBlend fade(texture, vertices_.front().color.a);
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.empty() ? nullptr : indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

void Painter::quad(const ScreenFrame& f, SDL_Texture* texture, SDL_Color colour, float x0, float y0, float x1,
                   float y1) {
    if (x1 <= x0 || y1 <= y0) return;
    // With a texture the work goes to copy(), so everything below deals with plain colour only.
    if (texture) {
        copy(f, texture, colour, x0, y0, x1, y1);
        return;
    }
    if (f.isAxisAligned()) {
        SDL_FPoint a = f.at(x0, y0), b = f.at(x1, y1);
        // Local y runs up and pixels run down, and a frame may be mirrored, so either corner can
        // be the left or upper one. The rectangle needs a positive size.
        SDL_FRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        if (!clipToTarget(r, nullptr)) return;
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        // An opaque fill replaces what is there: no need to blend every pixel.
        if (colour.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer_, &r);
        // Blending is back on before leaving, or the next translucent fill would overwrite what
        // lies under it.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    // Texture v runs down while local y runs up.
    vertex(f.at(x0, y0), colour, x0 + 0.5f, 0.5f - y0);
    vertex(f.at(x1, y0), colour, x1 + 0.5f, 0.5f - y0);
    vertex(f.at(x1, y1), colour, x1 + 0.5f, 0.5f - y1);
    vertex(f.at(x0, y1), colour, x0 + 0.5f, 0.5f - y1);
    // These indices count from 0, so the batch must be empty on entry. Calling this between disc()
    // and its flush would join the wrong vertices.
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    flush(texture);
}

void Painter::copy(const ScreenFrame& f, SDL_Texture* texture, SDL_Color colour, float x0, float y0, float x1,
                   float y1) {
    // A textured rectangle goes through RenderCopyEx: the software renderer draws two triangles that
    // happen to line up with the pixel grid as a plain stretched copy and loses a quarter turn.
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    // The part in texture pixels, its top taken from y1 because rows run down. The lower half (y0
    // = -0.5, y1 = 0) of a 32-pixel-high texture starts at row 16 and is 16 high.
    SDL_FRect part{(x0 + 0.5f) * tw, (0.5f - y1) * th, (x1 - x0) * tw, (y1 - y0) * th};
    SDL_Rect src{static_cast<int>(std::lround(part.x)), static_cast<int>(std::lround(part.y)),
                 std::max(1, static_cast<int>(std::lround(part.w))),
                 std::max(1, static_cast<int>(std::lround(part.h)))};
    float w = f.width() * (x1 - x0), h = f.height() * (y1 - y0);
    SDL_FPoint c = f.at((x0 + x1) / 2.0f, (y0 + y1) / 2.0f);
    // The rectangle before rotation. SDL turns it about its own middle when given no pivot, so it
    // is built around the part's centre.
    SDL_FRect dst{c.x - w / 2.0f, c.y - h / 2.0f, w, h};
    // Unmirrored, local up is a quarter turn anticlockwise on screen from local right; otherwise the
    // frame is mirrored, drawn as a left-right flip about the opposite direction.
    bool mirrored = f.ax.x * f.ay.y - f.ax.y * f.ay.x > 0.0f;
    // With ax = (10, 0), ay = (0, -10) the cross product is -100: upright. With ay = (0, 10) it is
    // +100: mirrored, right becomes (-10, 0), and a left-right flip plus a half turn gives the
    // upside-down picture.
    SDL_FPoint right = mirrored ? SDL_FPoint{-f.ax.x, -f.ax.y} : f.ax;
    double angle = std::atan2(right.y, right.x) * 180.0 / std::numbers::pi;
    // Tint and alpha stay on the texture between draws, so both are set here even for plain white;
    // otherwise the last user's colour would show.
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    FadeBlend fade(texture, colour.a);
    if (angle == 0.0 && !mirrored) {
        // Upright: a plain copy, cut to the window first so a backdrop far bigger than the window
        // costs no more than the window (the software renderer would stretch all of it).
        SDL_FRect fsrc = part;
        // Trims target and source by the same share, so the visible part keeps its scale. False
        // means nothing is inside the window.
        if (!clipToTarget(dst, &fsrc)) return;
        // Widened outward to whole texels so no partly visible one is lost: x = 2.3 with width 4.4
        // becomes texels 2 up to 7, five wide.
        SDL_Rect isrc{
            static_cast<int>(std::floor(fsrc.x)), static_cast<int>(std::floor(fsrc.y)),
            std::max(1, static_cast<int>(std::ceil(fsrc.x + fsrc.w)) - static_cast<int>(std::floor(fsrc.x))),
            std::max(1, static_cast<int>(std::ceil(fsrc.y + fsrc.h)) - static_cast<int>(std::floor(fsrc.y)))};
        SDL_RenderCopyF(renderer_, texture, &isrc, &dst);
        return;
    }
    bool whole = x0 <= -0.5f && y0 <= -0.5f && x1 >= 0.5f && y1 >= 0.5f;
    SDL_RenderCopyExF(renderer_, texture, whole ? nullptr : &src, &dst, angle, nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Cuts dst to the render target and src in proportion. On a target 100 wide, dst x = -50, w = 200
// with src x = 0, w = 400 becomes dst 0 to 100 and src x = 100, w = 200. When it returns false
// both are left as they were.
bool Painter::clipToTarget(SDL_FRect& dst, SDL_FRect* src) const {
    int tw = 0, th = 0;
    SDL_GetRendererOutputSize(renderer_, &tw, &th);
    float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
    float x1 = std::min(dst.x + dst.w, static_cast<float>(tw)),
          y1 = std::min(dst.y + dst.h, static_cast<float>(th));
    if (x1 <= x0 || y1 <= y0) return false;
    if (src && dst.w > 0.0f && dst.h > 0.0f) {
        // Worked out from the uncut dst, so this has to come before dst is overwritten below.
        float kx = src->w / dst.w, ky = src->h / dst.h;
        *src = {src->x + (x0 - dst.x) * kx, src->y + (y0 - dst.y) * ky, (x1 - x0) * kx, (y1 - y0) * ky};
    }
    dst = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Draws a pie that starts at the top and covers the share `fill` of a turn, as a fan of triangles
// around the centre. An empty pie draws nothing and a full one is an ordinary quad.
void Painter::radial(const ScreenFrame& f, SDL_Texture* texture, SDL_Color colour, float fill,
                     bool clockwise) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    if (fill >= 1.0f) {
        quad(f, texture, colour);
        return;
    }
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    // A point on the square's edge in the direction `turn` (0..1) from the top.
    auto edgePoint = [&](float turn) {
        float a = turn * kTau;
        float dx = std::sin(a) * (clockwise ? 1.0f : -1.0f), dy = std::cos(a);
        // Stretches the direction until its larger component is 0.5, which puts it on the square's
        // edge: an eighth of a turn clockwise lands on the corner (0.5, 0.5).
        float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return SDL_FPoint{dx * k, dy * k};
    };
    auto add = [&](SDL_FPoint local) {
        vertex(f.at(local.x, local.y), colour, local.x + 0.5f, 0.5f - local.y);
    };
    add({0.0f, 0.0f});
    add(edgePoint(0.0f));
    // The corners passed on the way are exact vertices, so the pie's edge stays straight.
    for (float corner = 0.125f; corner < fill; corner += 0.25f) add(edgePoint(corner));
    add(edgePoint(fill));
    // Each triangle joins the centre, vertex 0, to two neighbouring edge points. A fill of 0.3 has
    // the centre, the top, one corner and the end point: four vertices, two triangles.
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    flush(texture);
}

// Stretches a framed panel while its corners keep their size. `border` is measured in texture
// pixels and `borderPixels` on screen, so the two may differ.
void Painter::nineSlice(const ScreenFrame& f, SDL_Texture* texture, int textureWidth, int textureHeight,
                        int border, float borderPixels, SDL_Color colour, Centre centre) {
    float w = f.width(), h = f.height();
    if (w <= 0.0f || h <= 0.0f) return;
    // A panel smaller than its two corners shrinks the corners rather than folding them over.
    float bp = std::min({borderPixels, w / 2.0f, h / 2.0f});
    // The border as a share of each side, for the local coordinates of the turned case below.
    float bx = bp / w, by = bp / h;
    if (f.isAxisAligned()) {
        // Slices on whole pixels, each starting where the last ended: no seam can show between them.
        float left = f.centre.x - w / 2.0f, top = f.centre.y - h / 2.0f;
        // Rounding the edges rather than the widths keeps neighbours touching: left = 10.4, w =
        // 100, bp = 8 gives 10, 18, 102 and 110.
        int px[4] = {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(left + bp)),
                     static_cast<int>(std::lround(left + w - bp)), static_cast<int>(std::lround(left + w))};
        int py[4] = {static_cast<int>(std::lround(top)), static_cast<int>(std::lround(top + bp)),
                     static_cast<int>(std::lround(top + h - bp)), static_cast<int>(std::lround(top + h))};
        int tx[4] = {0, border, textureWidth - border, textureWidth};
        int ty[4] = {0, border, textureHeight - border, textureHeight};
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(texture, colour.a);
        FadeBlend fade(texture, colour.a);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                SDL_Rect src{tx[c], ty[r], tx[c + 1] - tx[c], ty[r + 1] - ty[r]};
                SDL_Rect dst{px[c], py[r], px[c + 1] - px[c], py[r + 1] - py[r]};
                // Leaves whatever was drawn before visible through the middle.
                if (r == 1 && c == 1 && centre == Centre::Skip) continue;
                if (r == 1 && c == 1 && centre == Centre::Fill) {
                    // Most of a panel's pixels: a fill is far cheaper than a stretched, blended copy.
                    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
                    if (colour.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                    SDL_RenderFillRect(renderer_, &dst);
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                    continue;
                }
                // A slice can shrink to nothing, such as the middle column when the corners take
                // up the whole width.
                if (dst.w > 0 && dst.h > 0 && src.w > 0 && src.h > 0)
                    SDL_RenderCopy(renderer_, texture, &src, &dst);
            }
        }
        return;
    }
    // A turned panel is a grid of 4 by 4 shared vertices, so neighbouring slices meet at exactly
    // the same points.
    float xs[4] = {-0.5f, -0.5f + bx, 0.5f - bx, 0.5f};
    float ys[4] = {0.5f, 0.5f - by, -0.5f + by, -0.5f};  // top to bottom, as the texture's rows
    float us[4] = {0.0f, static_cast<float>(border) / textureWidth,
                   1.0f - static_cast<float>(border) / textureWidth, 1.0f};
    float vs[4] = {0.0f, static_cast<float>(border) / textureHeight,
                   1.0f - static_cast<float>(border) / textureHeight, 1.0f};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) vertex(f.at(xs[c], ys[r]), colour, us[c], vs[r]);
    }
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Upper left vertex of the cell, four to a row. Row 1, column 2 gives 6, with
            // triangles 6, 7, 11 and 6, 11, 10.
            int i = r * 4 + c;
            indices_.insert(indices_.end(), {i, i + 1, i + 5, i, i + 5, i + 4});
        }
    }
    flush(texture);
}

// Only adds to the batch, so the caller must flush. That lets many discs share one draw call.
void Painter::disc(SDL_FPoint centre, float radius, SDL_Color colour) {
    if (radius <= 0.25f) return;
    // About one segment per pixel of radius, at least 8 to look round and at most 32 to limit the
    // triangles.
    int segments = std::clamp(static_cast<int>(radius), 8, 32);
    // The batch may already hold other shapes, so the indices are counted from here.
    int first = static_cast<int>(vertices_.size());
    vertex(centre, colour);
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * std::numbers::pi_v<float> * i / segments;
        vertex({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, colour);
    }
    for (int i = 0; i < segments; ++i) {
        // The remainder brings the last segment back to the first rim vertex and closes the
        // circle.
        indices_.insert(indices_.end(), {first, first + 1 + i, first + 1 + (i + 1) % segments});
    }
}

// Draws a line whose width changes evenly with the distance travelled, not with the point number.
// From width 10 to 0 over points at distances 0, 30 and 100, the middle one is 7 wide.
void Painter::polyline(const std::vector<SDL_FPoint>& points, float startWidth, float endWidth,
                       SDL_Color colour) {
    if (points.size() < 2) return;
    // A member reused as scratch space, so its storage carries over from call to call.
    std::vector<float>& along = along_;
    along.assign(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        along[i] = along[i - 1] + length({points[i].x - points[i - 1].x, points[i].y - points[i - 1].y});
    }
    float total = along.back();
    auto widthAt = [&](std::size_t i) {
        // When all points coincide the total is 0; the start width avoids dividing by it, and the
        // discs still draw a dot.
        return total > 0.0f ? startWidth + (endWidth - startWidth) * along[i] / total : startWidth;
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        SDL_FPoint a = points[i], b = points[i + 1];
        SDL_FPoint d{b.x - a.x, b.y - a.y};
        float len = length(d);
        // Repeated points have no direction to divide by. Their discs are still drawn.
        if (len <= 0.0f) continue;
        // The direction turned a quarter and scaled to length 1, used to step half a width to
        // either side.
        SDL_FPoint n{-d.y / len, d.x / len};
        float ha = widthAt(i) / 2.0f, hb = widthAt(i + 1) / 2.0f;
        int first = static_cast<int>(vertices_.size());
        vertex({a.x + n.x * ha, a.y + n.y * ha}, colour);
        vertex({a.x - n.x * ha, a.y - n.y * ha}, colour);
        vertex({b.x - n.x * hb, b.y - n.y * hb}, colour);
        vertex({b.x + n.x * hb, b.y + n.y * hb}, colour);
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // Round joins and ends: a disc at every point hides the notches between segments.
    for (std::size_t i = 0; i < points.size(); ++i) disc(points[i], widthAt(i) / 2.0f, colour);
    flush(nullptr);
}

// Puts all dots into one batch, each a turned quad with its own alpha, so a whole burst costs one
// draw call.
void Painter::dots(const std::vector<Dot>& dots, SDL_Texture* texture, SDL_Color colour) {
    for (const Dot& d : dots) {
        if (d.alpha == 0) continue;
        // Scales the shared alpha by the dot's own: 200 with 128 gives 100, rounded down.
        SDL_Color c{colour.r, colour.g, colour.b, static_cast<Uint8>(colour.a * d.alpha / 255)};
        float cs = std::cos(d.angle), sn = std::sin(d.angle);
        // Half the sides as vectors turned by the angle in radians; adding and subtracting them
        // from the centre gives the four corners.
        SDL_FPoint ax{cs * d.halfWidth, sn * d.halfWidth}, ay{-sn * d.halfHeight, cs * d.halfHeight};
        int first = static_cast<int>(vertices_.size());
        vertex({d.centre.x - ax.x - ay.x, d.centre.y - ax.y - ay.y}, c, 0, 0);
        vertex({d.centre.x + ax.x - ay.x, d.centre.y + ax.y - ay.y}, c, 1, 0);
        vertex({d.centre.x + ax.x + ay.x, d.centre.y + ax.y + ay.y}, c, 1, 1);
        vertex({d.centre.x - ax.x + ay.x, d.centre.y - ax.y + ay.y}, c, 0, 1);
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    flush(texture);
}
