// Collecting, ordering and drawing the visible components of the node tree.
#include "backend/sdl/node_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>

#include "backend/sdl/picture_store.h"
#include "backend/sdl/still_layer.h"
#include "backend/sdl/text_cache.h"
#include "platform/engine.h"

namespace {
// Draws the node tree once per frame. render collects the visible components as sorted items,
// compares each item's signature and box with last frame's, and can keep those that hold still in
// a composed layer, so that just the rest is drawn live. items_, tracks_ and bounds_ match by
// index, so none of them may be reordered before drawFrame is done. Where the target keeps its
// pixels, noteChangedArea narrows the drawing to the rectangles that changed. engine_ is set only
// while render runs, and the coordinate helpers depend on it.
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Turns counter-clockwise with y up: (1, 0) by 90 degrees becomes (0, 1). z passes through
// unchanged.
Vector3 rotated(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Uint8 byteOf(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// shade darkens the colour but leaves alpha alone, so a pressed button gets darker without
// becoming see-through.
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
    // The shifts and the multiplication spread nearby ids and particle numbers apart. The low 24
    // bits are used because a float holds them exactly; dividing by their largest value lets both
    // 0 and 1 come out.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

SDL_FPoint scaled(SDL_FPoint v, float k) {
    return {v.x * k, v.y * k};
}

// A zero vector becomes (1, 0) instead of dividing by zero. textFrame meets this case when a
// node's x scale is 0.
SDL_FPoint normalised(SDL_FPoint v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 0.0f ? SDL_FPoint{v.x / len, v.y / len} : SDL_FPoint{1.0f, 0.0f};
}

// A running hash of the values that decide an item's pixels.
struct Signature {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Each value is folded into the hash so far, so the order of the add calls matters and has to
    // be the same in both frames being compared.
    void add(std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull ^ (h >> 29); }
    void add(float v) {
        // memcpy, not std::bit_cast: the browser toolchain's library is older.
        std::uint32_t bits = 0;
        // Floats are compared by their bits: 0.0 and -0.0 count as different, which costs a redraw
        // but cannot hide a change.
        std::memcpy(&bits, &v, sizeof bits);
        add(static_cast<std::uint64_t>(bits));
    }
    void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
    void add(bool v) { add(static_cast<std::uint64_t>(v)); }
    void add(std::string_view v) { add(static_cast<std::uint64_t>(std::hash<std::string_view>{}(v))); }
    void add(Vector3 v) { add(v.x), add(v.y), add(v.z); }
    void add(const Colour& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
};
}  // namespace

NodeRenderer::NodeRenderer(SDL_Renderer* renderer, PictureStore& pictures, TextCache& texts,
                           Uint32 pixelFormat)
    : renderer_(renderer),
      pictures_(pictures),
      texts_(texts),
      painter_(renderer),
      still_(std::make_unique<StillLayer>(renderer, pixelFormat)) {
    // A graphics card filters while it stretches; only the software renderer needs ready-made sizes.
    SDL_RendererInfo info;
    // If the query fails both flags stay false, and the renderer is treated like a graphics card:
    // pictures are stretched as they are drawn, and frames are not patched from the last one.
    resampleSmall_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // It draws into a surface that keeps its pixels from frame to frame; a GPU's back buffer does not.
    keepsPixels_ = resampleSmall_;
}

// Defined here, where StillLayer is a complete type, because deleting still_ needs that.
NodeRenderer::~NodeRenderer() = default;

// The order of the steps matters. trackItems has to fill tracks_ before the layer is judged.
// noteChangedArea needs the final decision on the layer and last frame's lastTracks_, so it runs
// before the swap. The swap and the sort come after drawing, which still finds tracks by item
// index.
void NodeRenderer::render(const Engine& engine) {
    engine_ = &engine;
    screenWidth_ = engine.screen().width;
    screenHeight_ = engine.screen().height;
    stats_ = {};
    items_.clear();
    sequence_ = 0;
    canvasCount_ = 0;

    collect(engine.sceneRoot(), Placed{Vector3::zero(), Vector3::one(), 0.0f}, Context{});
    // Sequence and canvas numbers run on from the scene's, so with equal orders the persistent
    // nodes come out on top.
    collect(engine.persistentRoot(), Placed{Vector3::zero(), Vector3::one(), 0.0f}, Context{});
    // Keys end in a sequence number, so the order is total; a stable sort would want a buffer each frame.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.key < b.key; });

    const std::uint64_t view = viewSignature();
    // After a change of view the old boxes and signatures say nothing about the pixels now on
    // screen, so trackItems then treats every item as new.
    const bool sameView = view == lastView_;
    const std::uint64_t candidateHash = trackItems(sameView);
    SDL_Color bg = sdlColour(background);
    bool useLayer = false;
    if (composeStillLayers) {
        useLayer = layerStillFits(view);
        // Composing pays off when some candidate is not in the present layer, or when no layer
        // fits and there is at least one candidate. With no candidates nothing is composed.
        bool gains = false;
        for (const StillLayer::Held& c : candidate_) {
            if (!useLayer || !tracks_[c.rank].held) {
                gains = true;
                break;
            }
        }
        // A layer that no longer fits is made again at once; a better one once it held for two frames.
        const bool compose = gains && (!useLayer || candidateHash == lastCandidateHash_);
        if (compose && still_->begin(view, candidate_, screenWidth_, screenHeight_, bg)) {
            for (Track& t : tracks_) t.held = false;
            // candidate_ was filled in draw order, so the items stack in the layer just as they
            // would on the screen.
            for (const StillLayer::Held& c : candidate_) {
                draw(items_[c.rank]);
                tracks_[c.rank].held = true;
            }
            still_->end();
            stats_.composed = true;
            useLayer = true;
        } else if (!useLayer) {
            still_->drop();
        }
        lastCandidateHash_ = candidateHash;
    }
    if (!useLayer)
        for (Track& t : tracks_) t.held = false;
    // Patching last frame's pixels works only if that frame showed this same layer under this same
    // view. A layer composed just now, or a frame drawn without one before, means the whole screen
    // has to be drawn.
    noteChangedArea(useLayer && !stats_.composed && sameView && layerShownBefore_);
    if (useLayer) {
        stats_.fromStill = still_->heldCount();
        // On a composing frame draw has already counted the held items, so they are added here
        // only on the other frames.
        if (!stats_.composed) stats_.drawn += still_->heldCount();
    }
    drawFrame(useLayer, bg);
    layerShownBefore_ = useLayer;
    lastTracks_.swap(tracks_);
    // lastTrack searches by halves and needs this order.
    std::sort(lastTracks_.begin(), lastTracks_.end(),
              [](const Track& a, const Track& b) { return a.key < b.key; });
    lastView_ = view;
    texts_.endFrame();
    pictures_.endFrame();
    engine_ = nullptr;
}

std::uint64_t NodeRenderer::trackItems(bool sameView) {
    const std::size_t n = items_.size();
    // Each item's look, and what it was last frame: items are known by their node and kind, so one
    // that comes or goes changes nothing for the others.
    tracks_.clear();
    bounds_.clear();
    for (auto& t : lastTracks_) t.seen = false;
    for (std::size_t i = 0; i < n; ++i) {
        const Item& item = items_[i];
        Track t;
        // Eight slots per node give its components separate keys: on node 5 a kind with value 2
        // gets 5 * 8 + 2 = 42. This holds while the values of Kind stay below 8.
        t.key = item.node->id() * 8 + static_cast<std::uint64_t>(item.kind);
        t.signature = signatureOf(item);
        t.bounds = boundsOf(item);
        if (Track* before = sameView ? lastTrack(t.key) : nullptr) {
            before->seen = true;
            t.before = before->bounds;
            t.hadBefore = true;
            // The test against kLive keeps bursts from ever counting as unchanged, although their
            // signature is the same each frame.
            const bool same = t.signature != kLive && t.signature == before->signature;
            // A change sets the count to 0 and keeps the item live for that frame; one alike frame
            // later it is 1, enough for an item that is not restless. Something that moves without
            // a pause is not marked restless, so it can join the layer soon after it stops.
            // Something that changes after resting is marked and has to wait kRestlessFrames.
            t.unchangedFor = same ? before->unchangedFor + 1 : 0;
            // An item that changes now and then (a clock's text, a bar) stays out of the layer for a
            // while after it last did, so the layer is not made again every time it does.
            t.restless = before->restless || (!same && before->unchangedFor >= 1);
        }
        tracks_.push_back(t);
        bounds_.push_back(t.bounds);
    }
    // What could be still: items that look as they did last frame and overlap nothing drawn live
    // before them (drawn later, over the layer, they would cover it where they should not).
    live_.clear();
    candidate_.clear();
    std::uint64_t candidateHash = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Track& t = tracks_[i];
        const bool steady = t.hadBefore && t.unchangedFor >= (t.restless ? kRestlessFrames : 1);
        if (steady && !overlapsLive(t.bounds)) {
            candidate_.push_back({t.key, t.signature, static_cast<std::uint32_t>(i)});
            candidateHash = (candidateHash ^ t.key ^ (t.signature << 1)) * 0x100000001b3ull;
        } else {
            // An item kept out blocks later ones in turn: if A is live and B lies over it, B is
            // live too, and so is C when it lies over B.
            live_.push_back(t.bounds);
        }
    }
    // Render compares this hash with last frame's to see whether the same candidates, with the
    // same looks and in the same order, have held.
    return candidateHash;
}

// Takes one of three ways: patch the changed rectangles, put down the whole layer with the live
// items over it, or draw everything. If nothing changed, changed_ is empty and the first way draws
// nothing.
void NodeRenderer::drawFrame(bool useLayer, SDL_Color bg) {
    const std::size_t n = items_.size();
    if (useLayer && keepsPixels_ && !wholeChanged_) {
        // The screen keeps last frame's pixels: only where something changed is the layer put back
        // and what lies over it there drawn again.
        for (const SDL_Rect& r : changed_) {
            // The clip keeps drawing inside this rectangle. Without it a see-through item reaching
            // past the edge would be blended a second time over pixels that already show it.
            SDL_RenderSetClipRect(renderer_, &r);
            still_->draw(&r);
            // Items go in sorted order here too, and one that touches two rectangles is drawn for
            // both, clipped each time.
            for (std::size_t i = 0; i < n; ++i) {
                const SDL_FRect& b = bounds_[i];
                if (!tracks_[i].held && b.x < r.x + r.w && r.x < b.x + b.w && b.y < r.y + r.h &&
                    r.y < b.y + b.h)
                    draw(items_[i]);
            }
        }
        // Lifts the clip again; otherwise later drawing would stay confined to the last rectangle.
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (useLayer) {
        still_->draw();
        for (std::size_t i = 0; i < n; ++i)
            if (!tracks_[i].held) draw(items_[i]);
    } else {
        if (!firstItemCoversScreen()) {
            SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
            SDL_RenderClear(renderer_);
            stats_.cleared = true;
        }
        for (const Item& item : items_) draw(item);
    }
}

// Finds last frame's track by key, or null for an item that was not there. The pointer leads into
// lastTracks_, so trackItems can mark the track as seen through it.
NodeRenderer::Track* NodeRenderer::lastTrack(std::uint64_t key) {
    auto it = std::lower_bound(lastTracks_.begin(), lastTracks_.end(), key,
                               [](const Track& t, std::uint64_t k) { return t.key < k; });
    return it != lastTracks_.end() && it->key == key ? &*it : nullptr;
}

void NodeRenderer::noteChangedArea(bool layerAsBefore) {
    wholeChanged_ = !layerAsBefore;
    changed_.clear();
    if (wholeChanged_) return;
    // Rounds outwards and adds a pixel on each side, cut to the screen: a box from 10.4 to 15.4
    // becomes 9 to 17. Boxes wholly off the screen leave nothing and are dropped.
    auto add = [&](const SDL_FRect& b) {
        const int x0 = std::max(0, static_cast<int>(std::floor(b.x)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(b.y)) - 1);
        const int x1 = std::min(screenWidth_, static_cast<int>(std::ceil(b.x + b.w)) + 1);
        const int y1 = std::min(screenHeight_, static_cast<int>(std::ceil(b.y + b.h)) + 1);
        if (x1 > x0 && y1 > y0) changed_.push_back({x0, y0, x1 - x0, y1 - y0});
    };
    // Where an item looks different from last frame: where it is now and where it was; and where
    // an item that is gone was.
    for (const Track& t : tracks_) {
        // The test is on change, not on held: a live item that looks the same is already right on
        // the screen. It is drawn again only where another item's rectangle touches it.
        if (t.hadBefore && t.unchangedFor > 0) continue;
        add(t.bounds);
        if (t.hadBefore) add(t.before);
    }
    for (const Track& t : lastTracks_)
        if (!t.seen) add(t.bounds);
    // Overlapping pieces become one, so no pixel is drawn twice; many small ones cost more than one
    // box around them.
    for (bool merged = true; merged;) {
        // Each merge starts the search again, because the grown box may now touch one that was
        // passed over. Every merge removes a rectangle, so the loop ends.
        merged = false;
        for (std::size_t i = 0; i < changed_.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < changed_.size(); ++j) {
                if (!SDL_HasIntersection(&changed_[i], &changed_[j])) continue;
                SDL_UnionRect(&changed_[i], &changed_[j], &changed_[i]);
                // The last rectangle fills the gap, as their order does not matter. j is above i,
                // so the merged box at i is not the one that moves.
                changed_[j] = changed_.back();
                changed_.pop_back();
                merged = true;
                break;
            }
        }
    }
    if (changed_.size() > kMostChangedRects) {
        SDL_Rect all = changed_.front();
        for (const SDL_Rect& r : changed_) SDL_UnionRect(&all, &r, &all);
        changed_.assign(1, all);
    }
}

bool NodeRenderer::overlapsLive(const SDL_FRect& box) const {
    // Boxes that merely share an edge do not overlap; the comparisons are strict.
    for (const SDL_FRect& l : live_)
        if (box.x < l.x + l.w && l.x < box.x + box.w && box.y < l.y + l.h && l.y < box.y + box.h) return true;
    return false;
}

// Marks the items the layer holds as it goes, even when it ends up returning false. It also
// empties and refills live_, which is fine because trackItems has finished with that list by then.
bool NodeRenderer::layerStillFits(std::uint64_t view) {
    for (Track& t : tracks_) t.held = false;
    if (!still_->isValid() || still_->view() != view || still_->width() != screenWidth_ ||
        still_->height() != screenHeight_)
        return false;
    // What it holds is all there, unchanged, in the order it was composed in, and under nothing
    // drawn live before it.
    live_.clear();
    int found = 0;
    std::int64_t lastRank = -1;
    for (Track& t : tracks_) {
        const StillLayer::Held* h = still_->find(t.key);
        if (!h) {
            live_.push_back(t.bounds);
            continue;
        }
        // Ranks are positions from the time of composing, and they must still rise because the
        // stacking is fixed in the layer's pixels. Held ranks 0, 2, 5 pass in that order, while 5
        // before 2 fails. Starting lastRank at -1 lets rank 0 through.
        if (h->signature != t.signature || static_cast<std::int64_t>(h->rank) <= lastRank ||
            overlapsLive(t.bounds))
            return false;
        lastRank = h->rank;
        t.held = true;
        ++found;
    }
    // Finding fewer means that a held item is gone while its pixels are still in the layer.
    return found == still_->heldCount();
}

// Gives the item's upright box in screen pixels, y down. It has to enclose what draw paints: the
// overlap tests and the patching go by it, and a box that is too small would leave old pixels
// behind.
SDL_FRect NodeRenderer::boundsOf(const Item& item) {
    ScreenFrame f;
    float margin = 1.0f;  // filtering and rounding reach a pixel further
    switch (item.kind) {
        case Kind::Sprite: {
            const Sprite& s = *item.node->get<Sprite>();
            Vector3 size = s.size;
            if (isZero(size)) {
                const Picture& picture = pictures_.get(s.picture);
                size = Vector3(static_cast<float>(picture.width), static_cast<float>(picture.height));
            }
            f = frameOf(item.at, item.canvas, size.x, size.y);
            break;
        }
        case Kind::Image: {
            const Image& image = *item.node->get<Image>();
            f = frameOf(item.at, item.canvas, image.size.x, image.size.y);
            // The corner formula is the one drawImage uses for this panel, and the two must change
            // together. At one pixel per unit a 200 by 40 panel has corner min(20, 12) = 12, so
            // its shadow is 12 pixels wider and taller and sits 3 lower.
            if (image.picture == PictureStore::kPanel) {
                // The built-in panel's shadow: its corner wider and taller, a quarter corner lower.
                const float corner = std::min(20.0f, 0.3f * std::min(image.size.x, image.size.y)) *
                                     unitPixels(item.canvas) *
                                     std::min(std::fabs(item.at.scale.x), std::fabs(item.at.scale.y));
                const float hx = 0.5f * (std::fabs(f.ax.x) + std::fabs(f.ay.x) + corner) + margin;
                const float hy = 0.5f * (std::fabs(f.ax.y) + std::fabs(f.ay.y) + corner) + margin;
                return {f.centre.x - hx, f.centre.y + 0.25f * corner - hy, 2.0f * hx, 2.0f * hy};
            }
            break;
        }
        case Kind::Text:
            // textFrame asks the text cache for the texture, so each text item is looked up here
            // every frame, even one that the layer holds.
            if (!textFrame(item, f)) return {0.0f, 0.0f, 0.0f, 0.0f};
            break;
        case Kind::Line:
        case Kind::Burst:
            // Rare and short-lived: taken as covering the screen.
            return {-1.0f, -1.0f, screenWidth_ + 2.0f, screenHeight_ + 2.0f};
    }
    // Summing the absolute parts of both edge vectors gives the box of a turned rectangle. A 100
    // by 50 item turned by 90 degrees has ax (0, -100) and ay (-50, 0), so its box is 52 by 102
    // with the margin.
    const float hx = 0.5f * (std::fabs(f.ax.x) + std::fabs(f.ay.x)) + margin;
    const float hy = 0.5f * (std::fabs(f.ax.y) + std::fabs(f.ay.y)) + margin;
    return {f.centre.x - hx, f.centre.y - hy, 2.0f * hx, 2.0f * hy};
}

std::uint64_t NodeRenderer::viewSignature() const {
    Signature s;
    s.add(screenWidth_), s.add(screenHeight_);
    // Two sample points for each mapping catch a change of scale as well as a shift, which a
    // single point could miss.
    s.add(engine_->camera().worldToScreenPoint(Vector3::zero()));
    s.add(engine_->camera().worldToScreenPoint(Vector3::one()));
    s.add(engine_->canvasScaler().canvasToScreen(Vector3::zero()));
    s.add(engine_->canvasScaler().canvasToScreen(Vector3::one()));
    // The background counts as part of the view because the layer is composed with it.
    s.add(background);
    return s.h;
}

std::uint64_t NodeRenderer::signatureOf(const Item& item) const {
    Signature s;
    s.add(static_cast<int>(item.kind)), s.add(item.canvas), s.add(item.shade);
    // The placement already includes the parents' share, so moving, scaling or turning a parent
    // changes the signatures of the items below it.
    s.add(item.at.position), s.add(item.at.scale), s.add(item.at.rotation);
    switch (item.kind) {
        case Kind::Sprite: {
            const Sprite& v = *item.node->get<Sprite>();
            s.add(std::string_view(v.picture)), s.add(v.colour), s.add(v.size), s.add(v.flipX),
                s.add(v.flipY);
            break;
        }
        case Kind::Image: {
            const Image& v = *item.node->get<Image>();
            s.add(std::string_view(v.picture)), s.add(v.colour), s.add(v.size);
            s.add(static_cast<int>(v.fillMethod)), s.add(v.fillClockwise);
            if (v.fillMethod == FillMethod::Horizontal || v.fillMethod == FillMethod::Vertical) {
                // A bar's fill moves a fraction of a pixel a frame; it looks different only once its
                // edge, on the screen or in its picture, has moved half a pixel.
                const float fill = std::clamp(v.fillAmount, 0.0f, 1.0f);
                const ScreenFrame f = frameOf(item.at, item.canvas, v.size.x, v.size.y);
                const bool across = v.fillMethod == FillMethod::Horizontal;
                const Picture& picture = pictures_.get(v.picture);
                // On a bar 100 pixels long, fills of 0.500 and 0.504 both give 100 and look the
                // same, while 0.506 gives 101 and counts as a change.
                s.add(static_cast<int>(std::floor(2.0f * fill * (across ? f.width() : f.height()))));
                s.add(static_cast<int>(
                    std::floor(2.0f * fill * static_cast<float>(across ? picture.width : picture.height))));
            } else {
                s.add(v.fillAmount);
            }
            break;
        }
        case Kind::Text: {
            const Text& v = *item.node->get<Text>();
            s.add(std::string_view(v.text)), s.add(v.fontSize), s.add(v.colour), s.add(v.size);
            s.add(static_cast<int>(v.alignment));
            break;
        }
        case Kind::Line: {
            const Line& v = *item.node->get<Line>();
            for (Vector3 p : v.points) s.add(p);
            s.add(v.useWorldSpace), s.add(v.startWidth), s.add(v.endWidth), s.add(v.colour);
            break;
        }
        case Kind::Burst:
            // A burst's look follows its age, so it is drawn live in every frame.
            return kLive;
    }
    // kLive is reserved for items that must stay live; a hash that happens to equal it becomes 1.
    return s.h == kLive ? 1 : s.h;
}

// Tells drawFrame whether clearing can be skipped. Every case it cannot vouch for returns false,
// which costs one clear; a wrong true would let old pixels show through.
bool NodeRenderer::firstItemCoversScreen() {
    if (items_.empty()) return false;
    const Item& first = items_.front();
    const std::string* name = nullptr;
    const Colour* colour = nullptr;
    Vector3 size;
    if (first.kind == Kind::Sprite) {
        const Sprite& s = *first.node->get<Sprite>();
        name = &s.picture, colour = &s.colour, size = s.size;
    } else if (first.kind == Kind::Image) {
        const Image& i = *first.node->get<Image>();
        if (i.fillMethod != FillMethod::None || i.picture.empty()) return false;
        name = &i.picture, colour = &i.colour, size = i.size;
    } else {
        return false;
    }
    if (colour->a < 1.0f || first.shade < 1.0f) return false;
    const Picture& picture = pictures_.get(*name);
    if (!picture.isOpaque || picture.border > 0 || picture.isPlaceholder) return false;
    if (isZero(size)) size = Vector3(static_cast<float>(picture.width), static_cast<float>(picture.height));
    ScreenFrame f = frameOf(first.at, first.canvas, size.x, size.y);
    if (!f.isAxisAligned()) return false;
    // Flipped items have negative extents, hence fabs. On an 800 pixel wide screen, an item
    // centred at 400 must be at least 800 wide to pass.
    const float w = std::fabs(f.ax.x), h = std::fabs(f.ay.y);
    return f.centre.x - w / 2.0f <= 0.0f && f.centre.x + w / 2.0f >= screenWidth_ &&
           f.centre.y - h / 2.0f <= 0.0f && f.centre.y + h / 2.0f >= screenHeight_;
}

// Walks parents before children and adds a node's own components in the order below, so with
// otherwise equal keys a child covers its parent and a text covers its node's image. context is a
// copy: changes reach the node's descendants but not its siblings. An inactive or destroyed node
// hides everything below it.
void NodeRenderer::collect(const Node& node, const Placed& parent, Context context) {
    if (!node.activeSelf() || node.isDestroyed()) return;
    Placed at;
    // The local position is scaled, then turned, then moved. With the parent at (10, 0), scale 2
    // and turned by 90 degrees, a child at (3, 0) goes to (6, 0), then (0, 6), and ends at (10,
    // 6).
    at.position =
        parent.position + rotated(Vector3::scale(node.localPosition, parent.scale), parent.rotation);
    at.scale = Vector3::scale(parent.scale, node.localScale);
    at.rotation = parent.rotation + node.localRotation;
    if (const Canvas* canvas = node.get<Canvas>()) {
        context.canvas = true;
        context.canvasOrder = canvas->sortingOrder;
        // A fresh number for each canvas keeps those with the same sorting order from mixing. A
        // canvas nested in another with the same order lies above all of the outer one's own
        // items, even those later in the tree.
        context.canvasIndex = ++canvasCount_;
    }
    if (const Button* button = node.get<Button>(); button && button->pressed && button->interactable) {
        // The position is already worked out, so the button shrinks about its own place. Its
        // children inherit the smaller scale and the darker shade.
        at.scale = at.scale * kPressedScale;
        context.shade *= kPressedShade;
    }

    const int defaultLayer = engine_->sortingLayerIndex("Default");
    if (const Sprite* s = node.get<Sprite>(); s && s->enabled && !s->picture.empty())
        add(Kind::Sprite, node, at, context, engine_->sortingLayerIndex(s->sortingLayer), s->sortingOrder);
    // An image without a picture is still added: drawImage draws it with a null texture. A sprite
    // without one is left out.
    if (const Image* i = node.get<Image>(); i && i->enabled)
        add(Kind::Image, node, at, context, engine_->sortingLayerIndex(i->sortingLayer), i->sortingOrder);
    if (const Text* t = node.get<Text>(); t && t->enabled && !t->text.empty())
        add(Kind::Text, node, at, context, defaultLayer, 0);
    if (const Line* l = node.get<Line>(); l && l->enabled && l->points.size() >= 2)
        add(Kind::Line, node, at, context, engine_->sortingLayerIndex(l->sortingLayer), l->sortingOrder);
    // The layer number is one past the last sorting layer, which puts bursts outside a canvas over
    // the other world items.
    if (const ParticleBurst* p = node.get<ParticleBurst>(); p && !p->isFinished() && p->count > 0)
        add(Kind::Burst, node, at, context, static_cast<int>(engine_->sortingLayers.size()), 0);

    for (const Node* child : node.children()) collect(*child, at, context);
}

void NodeRenderer::add(Kind kind, const Node& node, const Placed& at, const Context& context, int layer,
                       int order) {
    // World items start with 0 and canvas items with 1, so even a canvas of order -5 lies over the
    // world. Inside a canvas a component's own layer and order are ignored and tree order decides.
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
    // Flips y: on a screen 600 high, a point 100 above the bottom lands at 500.
    return {p.x, static_cast<float>(screenHeight_) - p.y};
}

// ax runs along the full width and ay along the full height, bottom to top, both in pixels. An
// unturned 100 by 40 item gets (100, 0) and (0, -40). A negative scale reverses its vector and so
// mirrors the picture.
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

// Treats the item as a square of half side reach around its centre. This may let through something
// just off the screen, and touching the edge counts as on it.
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
    // Reversing an edge vector mirrors the picture about its centre. It also makes drawExactSize
    // decline, so flipped sprites are drawn by the plain quad below.
    if (s.flipX) f.ax = scaled(f.ax, -1.0f);
    if (s.flipY) f.ay = scaled(f.ay, -1.0f);
    if (drawExactSize(s.picture, f, sdlColour(s.colour, item.shade))) {
        ++stats_.drawn;
        return;
    }
    painter_.quad(f, picture.texture, sdlColour(s.colour, item.shade));
    ++stats_.drawn;
}

// Returns false without having drawn anything, and the caller then stretches the picture itself.
bool NodeRenderer::drawExactSize(const std::string& name, const ScreenFrame& f, SDL_Color colour) {
    if (!resampleSmall_ || !f.isAxisAligned() || f.ax.x <= 0.0f || f.ay.y >= 0.0f) return false;
    // Upright and unflipped: draw a copy made at the exact pixel size, on whole pixels.
    const int w = static_cast<int>(std::lround(f.ax.x)), h = static_cast<int>(std::lround(-f.ay.y));
    const Picture& exact = pictures_.sized(name, w, h);
    // A copy of some other size would have to be stretched after all, so it is left to the caller.
    if (exact.width != w || exact.height != h) return false;
    ScreenFrame whole;
    // Rounds the left and top edges, not the centre, since an odd size has its centre on a half
    // pixel. With w = 5 and centre 10.2 the left edge 7.7 becomes 8 and the centre 10.5.
    whole.centre = {std::round(f.centre.x - w / 2.0f) + w / 2.0f,
                    std::round(f.centre.y - h / 2.0f) + h / 2.0f};
    whole.ax = {static_cast<float>(w), 0.0f};
    whole.ay = {0.0f, -static_cast<float>(h)};
    painter_.quad(whole, exact.texture, colour);
    return true;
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
        // Both formulas are capped by the shorter side, at 0.3 or 0.35 of it, so opposite corners
        // cannot meet. A drawn panel with border 40 and size 300 by 60 gets min(30, 21) = 21
        // units.
        const bool builtin = image.picture == PictureStore::kPanel;
        // A drawn panel's corner is sized from its art, a built-in one stays small and crisp.
        float corner =
            builtin ? std::min(20.0f, 0.3f * std::min(image.size.x, image.size.y)) * unit
                    : std::min(picture->border * 0.75f, 0.35f * std::min(image.size.x, image.size.y)) * unit;
        if (image.picture == PictureStore::kPanel) {
            const Picture& shadow = pictures_.get(PictureStore::kShadow);
            ScreenFrame sf = f;
            float w = f.width(), h = f.height();
            // Both lengths divide below, so a panel with no width or height gets no shadow.
            if (w > 0.0f && h > 0.0f) {
                sf.ax = scaled(f.ax, (w + corner) / w);
                sf.ay = scaled(f.ay, (h + corner) / h);
                sf.centre.y += corner * 0.25f;
                // The shadow's alpha follows the panel's, so the two fade together: 255 gives 56.
                SDL_Color sc{40, 52, 60, static_cast<Uint8>(colour.a * 0.22f)};
                // Under an opaque panel the shadow's middle never shows; under a see-through one it is
                // a flat fill (its middle is plain), not a stretched and tinted blend.
                painter_.nineSlice(sf, shadow.texture, shadow.width, shadow.height, shadow.border, corner, sc,
                                   colour.a == 255 ? Painter::Centre::Skip : Painter::Centre::Fill);
            }
        }
        painter_.nineSlice(f, texture, picture->width, picture->height, picture->border, corner, colour,
                           picture->hasSolidCentre ? Painter::Centre::Fill : Painter::Centre::Stretch);
        return;
    }
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    switch (image.fillMethod) {
        case FillMethod::None:
            if (!picture || !drawExactSize(image.picture, f, colour)) painter_.quad(f, texture, colour);
            break;
        case FillMethod::Horizontal:
            // The numbers pick the part of the frame to draw, from -0.5 to 0.5 on each axis. A
            // fill of 0.25 covers x from -0.5 to -0.25.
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

// Works out where a text lands for both boundsOf and drawText, so the tracked box and the drawn
// text agree. It returns null and leaves f as it was when there is nothing to draw: no alpha, no
// font size, letters under two pixels, or no texture.
const TextTexture* NodeRenderer::textFrame(const Item& item, ScreenFrame& f) {
    const Text& t = *item.node->get<Text>();
    if (t.colour.a <= 0.0f || t.fontSize <= 0) return nullptr;
    float unit = unitPixels(item.canvas);
    float sx = std::fabs(item.at.scale.x), sy = std::fabs(item.at.scale.y);
    float wanted = static_cast<float>(t.fontSize) * unit * sy;
    if (wanted < 2.0f) return nullptr;
    int pixelSize = TextCache::quantisedSize(wanted);
    // The text is made at a quantised size and stretched by k. If 21 pixels are wanted and 20 are
    // made, k is 1.05, and a box 210 pixels wide wraps at about 200 in the texture's own pixels. A
    // box without width gives wrap 0.
    float k = wanted / static_cast<float>(pixelSize);
    float boxWidth = t.size.x * unit * sx;
    int wrap = boxWidth > 0.0f ? static_cast<int>(boxWidth / k) : 0;
    const TextTexture& tex = texts_.get(t.text, pixelSize, wrap, t.alignment);
    if (!tex.texture) return nullptr;

    // k comes from the y scale alone and is used both ways, so an uneven scale does not distort
    // the letters; the x scale changes just the box they are wrapped and aligned in.
    float w = tex.width * k, h = tex.height * k;
    ScreenFrame unitFrame = frameOf(item.at, item.canvas, 1.0f, 1.0f);
    // Only the directions are taken from the unit frame. Its lengths carry the node's scale, which
    // k already includes.
    SDL_FPoint right = normalised(unitFrame.ax), down = normalised(scaled(unitFrame.ay, -1.0f));
    // Where the text's middle sits along the node's x axis, by its alignment in the box.
    float offset = 0.0f;
    float half = boxWidth / 2.0f;
    // With a box 200 wide and a text 80 wide the offset is -100 + 40 = -60, so the text starts at
    // the box's left edge. Without a box the text starts at the node's position.
    if (t.alignment == TextAlignment::Left) offset = boxWidth > 0.0f ? -half + w / 2.0f : w / 2.0f;
    if (t.alignment == TextAlignment::Right) offset = boxWidth > 0.0f ? half - w / 2.0f : -w / 2.0f;
    f.centre = {unitFrame.centre.x + right.x * offset, unitFrame.centre.y + right.y * offset};
    f.ax = scaled(right, w);
    f.ay = scaled(down, -h);
    return &tex;
}

void NodeRenderer::drawText(const Item& item) {
    ScreenFrame f;
    const TextTexture* tex = textFrame(item, f);
    if (!tex) return;
    if (!isOnScreen(f.centre, f.reach())) {
        ++stats_.offScreen;
        return;
    }
    const Text& t = *item.node->get<Text>();
    painter_.quad(f, tex->texture, sdlColour(t.colour, item.shade));
    ++stats_.drawn;
}

void NodeRenderer::drawLine(const Item& item) {
    const Line& line = *item.node->get<Line>();
    if (line.colour.a <= 0.0f) return;
    // The list is a member so that its memory is reused from one frame to the next.
    std::vector<SDL_FPoint>& points = linePoints_;
    points.clear();
    // The limits start inside out so that the first point replaces them. collect lets through
    // lines of two points or more, so they do get replaced.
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
    // Uses the full width where a straight stretch reaches half of it to each side, which leaves
    // some room before a line is skipped as off screen.
    float pad = std::max(startWidth, endWidth) + 2.0f * line.outlineWidth * unit;
    if (maxX + pad < 0.0f || minX - pad > screenWidth_ || maxY + pad < 0.0f || minY - pad > screenHeight_) {
        ++stats_.offScreen;
        return;
    }
    if (line.outlineWidth > 0.0f) {
        float edge = 2.0f * line.outlineWidth * unit;
        painter_.polyline(points, startWidth + edge, endWidth + edge,
                          sdlColour(line.outlineColour, item.shade));
    }
    painter_.polyline(points, startWidth, endWidth, sdlColour(line.colour, item.shade));
    ++stats_.drawn;
}

void NodeRenderer::drawBurst(const Item& item) {
    const ParticleBurst& burst = *item.node->get<ParticleBurst>();
    // A burst without a lifetime counts as at its end, which makes it fully faded and avoids
    // dividing by zero.
    float t = burst.lifetime > 0.0f ? std::clamp(burst.age / burst.lifetime, 0.0f, 1.0f) : 1.0f;
    float unit = unitPixels(item.canvas) * std::max(std::fabs(item.at.scale.x), std::fabs(item.at.scale.y));
    SDL_FPoint centre = toPixels(item.at.position, item.canvas);
    // With speed 100, age 0.5 and lifetime 1 this is 50 * 0.775 = 38.75 units. Up to the end of
    // the lifetime the distance keeps growing, so particles do not turn back.
    float travelled = burst.speed * burst.age * (1.0f - 0.45f * t);  // slowing as it goes
    if (!isOnScreen(centre, (travelled + 8.0f) * unit)) {
        ++stats_.offScreen;
        return;
    }
    bool shards = burst.templateName == "shard";
    float fade = (1.0f - t) * (1.0f - t);
    std::vector<Painter::Dot>& dots = burstDots_;
    dots.clear();
    // The angles below divide by the capped count, so a large burst still fills the whole circle.
    int count = std::min(burst.count, 64);
    for (int k = 0; k < count; ++k) {
        // Each particle has its own slice of the circle and strays over at most 0.6 of it: with 8
        // particles, up to 27 of 45 degrees. This keeps the ring even without looking regular.
        float angle = 2.0f * std::numbers::pi_v<float> * (k + 0.6f * jitter(item.node->id(), k, 1)) / count;
        float reach = travelled * (0.6f + 0.4f * jitter(item.node->id(), k, 2)) * unit;
        float base = burst.size > 0.0f ? burst.size : (shards ? 3.0f : 4.0f);
        float radius = base * (1.0f - 0.5f * t) * unit;
        Painter::Dot d;
        // Sine is subtracted because y runs down on the screen; the dot's angle is negated for the
        // same reason, so a shard's long side points along its path.
        d.centre = {centre.x + std::cos(angle) * reach, centre.y - std::sin(angle) * reach};
        d.halfWidth = radius * (shards ? 1.6f : 1.0f);
        d.halfHeight = radius * (shards ? 0.6f : 1.0f);
        d.angle = -angle;
        // Halfway through its life fade is 0.25, which gives alpha 64.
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
