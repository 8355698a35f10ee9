// Collecting, ordering and drawing the visible components of the node tree.
#include "backend/sdl/node_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "backend/sdl/picture_store.h"
#include "backend/sdl/text_cache.h"
#include "platform/engine.h"

namespace {
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

Vector3 rotated(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Uint8 byteOf(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color sdlColour(const Colour& c, float shade = 1.0f) {
    return {byteOf(c.r * shade), byteOf(c.g * shade), byteOf(c.b * shade), byteOf(c.a)};
}

bool isZero(Vector3 v) {
    return v.x == 0.0f && v.y == 0.0f;
}

// A steady pseudo-random number in 0..1 for particle k of a burst, so a burst looks the same each frame.
float jitter(std::uint64_t id, int k, int salt) {
    std::uint64_t h =
        id * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(k) << 32) ^ static_cast<std::uint64_t>(salt);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

SDL_FPoint scaled(SDL_FPoint v, float k) {
    return {v.x * k, v.y * k};
}

SDL_FPoint normalised(SDL_FPoint v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 0.0f ? SDL_FPoint{v.x / len, v.y / len} : SDL_FPoint{1.0f, 0.0f};
}
}  // namespace

NodeRenderer::NodeRenderer(SDL_Renderer* renderer, PictureStore& pictures, TextCache& texts)
    : renderer_(renderer), pictures_(pictures), texts_(texts), painter_(renderer) {
    // A graphics card filters while it stretches; only the software renderer needs ready-made sizes.
    SDL_RendererInfo info;
    resampleSmall_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void NodeRenderer::render(const Engine& engine) {
    engine_ = &engine;
    screenWidth_ = engine.screen().width;
    screenHeight_ = engine.screen().height;
    stats_ = {};
    items_.clear();
    sequence_ = 0;
    canvasCount_ = 0;

    SDL_Color bg = sdlColour(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);

    collect(engine.sceneRoot(), Placed{Vector3::zero(), Vector3::one(), 0.0f}, Context{});
    collect(engine.persistentRoot(), Placed{Vector3::zero(), Vector3::one(), 0.0f}, Context{});
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.key < b.key; });
    for (const Item& item : items_) draw(item);
    texts_.endFrame();
    engine_ = nullptr;
}

void NodeRenderer::collect(const Node& node, const Placed& parent, Context context) {
    if (!node.activeSelf() || node.isDestroyed()) return;
    Placed at;
    at.position =
        parent.position + rotated(Vector3::scale(node.localPosition, parent.scale), parent.rotation);
    at.scale = Vector3::scale(parent.scale, node.localScale);
    at.rotation = parent.rotation + node.localRotation;
    if (const Canvas* canvas = node.get<Canvas>()) {
        context.canvas = true;
        context.canvasOrder = canvas->sortingOrder;
        context.canvasIndex = ++canvasCount_;
    }
    if (const Button* button = node.get<Button>(); button && button->pressed && button->interactable) {
        at.scale = at.scale * kPressedScale;
        context.shade *= kPressedShade;
    }

    const int defaultLayer = engine_->sortingLayerIndex("Default");
    if (const Sprite* s = node.get<Sprite>(); s && s->enabled && !s->picture.empty())
        add(Kind::Sprite, node, at, context, engine_->sortingLayerIndex(s->sortingLayer), s->sortingOrder);
    if (const Image* i = node.get<Image>(); i && i->enabled)
        add(Kind::Image, node, at, context, engine_->sortingLayerIndex(i->sortingLayer), i->sortingOrder);
    if (const Text* t = node.get<Text>(); t && t->enabled && !t->text.empty())
        add(Kind::Text, node, at, context, defaultLayer, 0);
    if (const Line* l = node.get<Line>(); l && l->enabled && l->points.size() >= 2)
        add(Kind::Line, node, at, context, engine_->sortingLayerIndex(l->sortingLayer), l->sortingOrder);
    if (const ParticleBurst* p = node.get<ParticleBurst>(); p && !p->isFinished() && p->count > 0)
        add(Kind::Burst, node, at, context, static_cast<int>(engine_->sortingLayers.size()), 0);

    for (const Node* child : node.children()) collect(*child, at, context);
}

void NodeRenderer::add(Kind kind, const Node& node, const Placed& at, const Context& context, int layer,
                       int order) {
    SortKey key = context.canvas ? SortKey{1, context.canvasOrder, context.canvasIndex, 0, 0, sequence_}
                                 : SortKey{0, 0, 0, layer, order, sequence_};
    ++sequence_;
    items_.push_back({key, kind, &node, at, context.canvas, context.shade});
}

float NodeRenderer::unitPixels(bool canvas) const {
    return canvas ? engine_->canvasScaler().scale() : engine_->camera().pixelsPerUnit();
}

SDL_FPoint NodeRenderer::toPixels(Vector3 point, bool canvas) const {
    Vector3 p =
        canvas ? engine_->canvasScaler().canvasToScreen(point) : engine_->camera().worldToScreenPoint(point);
    return {p.x, static_cast<float>(screenHeight_) - p.y};
}

ScreenFrame NodeRenderer::frameOf(const Placed& at, bool canvas, float width, float height) const {
    float unit = unitPixels(canvas);
    float c = std::cos(at.rotation * kDegrees), s = std::sin(at.rotation * kDegrees);
    float kx = at.scale.x * width * unit, ky = at.scale.y * height * unit;
    ScreenFrame f;
    f.centre = toPixels(at.position, canvas);
    // Up on screen is down in SDL's pixels.
    f.ax = {c * kx, -s * kx};
    f.ay = {-s * ky, -c * ky};
    return f;
}

bool NodeRenderer::isOnScreen(SDL_FPoint centre, float reach) const {
    return centre.x + reach >= 0.0f && centre.x - reach <= screenWidth_ && centre.y + reach >= 0.0f &&
           centre.y - reach <= screenHeight_;
}

void NodeRenderer::draw(const Item& item) {
    switch (item.kind) {
        case Kind::Sprite:
            drawSprite(item);
            break;
        case Kind::Image:
            drawImage(item);
            break;
        case Kind::Text:
            drawText(item);
            break;
        case Kind::Line:
            drawLine(item);
            break;
        case Kind::Burst:
            drawBurst(item);
            break;
    }
}

void NodeRenderer::drawSprite(const Item& item) {
    const Sprite& s = *item.node->get<Sprite>();
    if (s.colour.a <= 0.0f) return;
    const Picture& picture = pictures_.get(s.picture);
    Vector3 size = isZero(s.size)
                       ? Vector3(static_cast<float>(picture.width), static_cast<float>(picture.height))
                       : s.size;
    ScreenFrame f = frameOf(item.at, item.canvas, size.x, size.y);
    if (!isOnScreen(f.centre, f.reach())) {
        ++stats_.offScreen;
        return;
    }
    if (s.flipX) f.ax = scaled(f.ax, -1.0f);
    if (s.flipY) f.ay = scaled(f.ay, -1.0f);
    if (resampleSmall_ && f.isAxisAligned() && f.ax.x > 0.0f && f.ay.y < 0.0f) {
        // Upright and unflipped: draw a copy made at the exact pixel size, on whole pixels.
        const int w = static_cast<int>(std::lround(f.ax.x)), h = static_cast<int>(std::lround(-f.ay.y));
        const Picture& exact = pictures_.sized(s.picture, w, h);
        if (exact.width == w && exact.height == h) {
            ScreenFrame whole;
            whole.centre = {std::round(f.centre.x - w / 2.0f) + w / 2.0f, std::round(f.centre.y - h / 2.0f) + h / 2.0f};
            whole.ax = {static_cast<float>(w), 0.0f};
            whole.ay = {0.0f, -static_cast<float>(h)};
            painter_.quad(whole, exact.texture, sdlColour(s.colour, item.shade));
            ++stats_.drawn;
            return;
        }
    }
    painter_.quad(f, picture.texture, sdlColour(s.colour, item.shade));
    ++stats_.drawn;
}

void NodeRenderer::drawImage(const Item& item) {
    const Image& image = *item.node->get<Image>();
    if (image.colour.a <= 0.0f) return;
    ScreenFrame f = frameOf(item.at, item.canvas, image.size.x, image.size.y);
    if (!isOnScreen(f.centre, f.reach())) {
        ++stats_.offScreen;
        return;
    }
    SDL_Color colour = sdlColour(image.colour, item.shade);
    const Picture* picture = image.picture.empty() ? nullptr : &pictures_.get(image.picture);
    SDL_Texture* texture = picture ? picture->texture : nullptr;
    ++stats_.drawn;

    if (picture && picture->border > 0 && image.fillMethod == FillMethod::None) {
        // A rounded panel: its corners keep their radius whatever the panel's size, over a soft shadow.
        float unit =
            unitPixels(item.canvas) * std::min(std::fabs(item.at.scale.x), std::fabs(item.at.scale.y));
        const bool builtin = image.picture == PictureStore::kPanel;
        // A drawn panel's corner is sized from its art, a built-in one stays small and crisp.
        float corner = builtin ? std::min(20.0f, 0.3f * std::min(image.size.x, image.size.y)) * unit
                               : std::min(picture->border * 0.75f, 0.35f * std::min(image.size.x, image.size.y)) *
                                     unit;
        if (image.picture == PictureStore::kPanel) {
            const Picture& shadow = pictures_.get(PictureStore::kShadow);
            ScreenFrame sf = f;
            float w = f.width(), h = f.height();
            if (w > 0.0f && h > 0.0f) {
                sf.ax = scaled(f.ax, (w + corner) / w);
                sf.ay = scaled(f.ay, (h + corner) / h);
                sf.centre.y += corner * 0.25f;
                SDL_Color sc{40, 52, 60, static_cast<Uint8>(colour.a * 0.22f)};
                // Under an opaque panel the shadow's middle never shows.
                painter_.nineSlice(sf, shadow.texture, shadow.width, shadow.height, shadow.border, corner, sc,
                                   colour.a == 255 ? Painter::Centre::Skip : Painter::Centre::Stretch);
            }
        }
        painter_.nineSlice(f, texture, picture->width, picture->height, picture->border, corner, colour,
                           picture->hasSolidCentre ? Painter::Centre::Fill : Painter::Centre::Stretch);
        return;
    }
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    switch (image.fillMethod) {
        case FillMethod::None:
            painter_.quad(f, texture, colour);
            break;
        case FillMethod::Horizontal:
            painter_.quad(f, texture, colour, -0.5f, -0.5f, -0.5f + fill, 0.5f);
            break;
        case FillMethod::Vertical:
            painter_.quad(f, texture, colour, -0.5f, -0.5f, 0.5f, -0.5f + fill);
            break;
        case FillMethod::Radial360:
            painter_.radial(f, texture, colour, fill, image.fillClockwise);
            break;
    }
}

void NodeRenderer::drawText(const Item& item) {
    const Text& t = *item.node->get<Text>();
    if (t.colour.a <= 0.0f || t.fontSize <= 0) return;
    float unit = unitPixels(item.canvas);
    float sx = std::fabs(item.at.scale.x), sy = std::fabs(item.at.scale.y);
    float wanted = static_cast<float>(t.fontSize) * unit * sy;
    if (wanted < 2.0f) return;
    int pixelSize = TextCache::quantisedSize(wanted);
    float k = wanted / static_cast<float>(pixelSize);
    float boxWidth = t.size.x * unit * sx;
    int wrap = boxWidth > 0.0f ? static_cast<int>(boxWidth / k) : 0;
    const TextTexture& tex = texts_.get(t.text, pixelSize, wrap, t.alignment);
    if (!tex.texture) return;

    float w = tex.width * k, h = tex.height * k;
    ScreenFrame unitFrame = frameOf(item.at, item.canvas, 1.0f, 1.0f);
    SDL_FPoint right = normalised(unitFrame.ax), down = normalised(scaled(unitFrame.ay, -1.0f));
    // Where the text's middle sits along the node's x axis, by its alignment in the box.
    float offset = 0.0f;
    float half = boxWidth / 2.0f;
    if (t.alignment == TextAlignment::Left) offset = boxWidth > 0.0f ? -half + w / 2.0f : w / 2.0f;
    if (t.alignment == TextAlignment::Right) offset = boxWidth > 0.0f ? half - w / 2.0f : -w / 2.0f;
    ScreenFrame f;
    f.centre = {unitFrame.centre.x + right.x * offset, unitFrame.centre.y + right.y * offset};
    f.ax = scaled(right, w);
    f.ay = scaled(down, -h);
    if (!isOnScreen(f.centre, f.reach())) {
        ++stats_.offScreen;
        return;
    }
    painter_.quad(f, tex.texture, sdlColour(t.colour, item.shade));
    ++stats_.drawn;
}

void NodeRenderer::drawLine(const Item& item) {
    const Line& line = *item.node->get<Line>();
    if (line.colour.a <= 0.0f) return;
    std::vector<SDL_FPoint> points;
    points.reserve(line.points.size());
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vector3 p : line.points) {
        Vector3 space = line.useWorldSpace
                            ? p
                            : item.at.position + rotated(Vector3::scale(p, item.at.scale), item.at.rotation);
        SDL_FPoint px = toPixels(space, item.canvas);
        points.push_back(px);
        minX = std::min(minX, px.x), maxX = std::max(maxX, px.x);
        minY = std::min(minY, px.y), maxY = std::max(maxY, px.y);
    }
    float unit = unitPixels(item.canvas);
    float startWidth = line.startWidth * unit, endWidth = line.endWidth * unit;
    float pad = std::max(startWidth, endWidth);
    if (maxX + pad < 0.0f || minX - pad > screenWidth_ || maxY + pad < 0.0f || minY - pad > screenHeight_) {
        ++stats_.offScreen;
        return;
    }
    painter_.polyline(points, startWidth, endWidth, sdlColour(line.colour, item.shade));
    ++stats_.drawn;
}

void NodeRenderer::drawBurst(const Item& item) {
    const ParticleBurst& burst = *item.node->get<ParticleBurst>();
    float t = burst.lifetime > 0.0f ? std::clamp(burst.age / burst.lifetime, 0.0f, 1.0f) : 1.0f;
    float unit = unitPixels(item.canvas) * std::max(std::fabs(item.at.scale.x), std::fabs(item.at.scale.y));
    SDL_FPoint centre = toPixels(item.at.position, item.canvas);
    float travelled = burst.speed * burst.age * (1.0f - 0.45f * t);  // slowing as it goes
    if (!isOnScreen(centre, (travelled + 8.0f) * unit)) {
        ++stats_.offScreen;
        return;
    }
    bool shards = burst.templateName == "shard";
    float fade = (1.0f - t) * (1.0f - t);
    std::vector<Painter::Dot> dots;
    int count = std::min(burst.count, 64);
    dots.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        float angle = 2.0f * std::numbers::pi_v<float> * (k + 0.6f * jitter(item.node->id(), k, 1)) / count;
        float reach = travelled * (0.6f + 0.4f * jitter(item.node->id(), k, 2)) * unit;
        float radius = (shards ? 3.0f : 4.0f) * (1.0f - 0.5f * t) * unit;
        Painter::Dot d;
        d.centre = {centre.x + std::cos(angle) * reach, centre.y - std::sin(angle) * reach};
        d.halfWidth = radius * (shards ? 1.6f : 1.0f);
        d.halfHeight = radius * (shards ? 0.6f : 1.0f);
        d.angle = -angle;
        d.alpha = byteOf(fade);
        dots.push_back(d);
    }
    // The effect's own picture when the asset folder has one ("sparkle", "shard"), else a soft dot.
    const Picture& look = !burst.templateName.empty() && pictures_.has(burst.templateName)
                              ? pictures_.get(burst.templateName)
                              : pictures_.get(PictureStore::kDot);
    painter_.dots(dots, look.texture, sdlColour(burst.colour, item.shade));
    ++stats_.drawn;
}
