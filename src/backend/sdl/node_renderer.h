// Draws the engine's node tree: world nodes through the camera, interface nodes (under a Canvas)
// through the canvas scaler, canvases over the world.
//
// Order: world sprites and lines by sorting layer (engine.sortingLayers, first drawn first), then
// sorting order, then tree order; world images and texts count as layer "Default", order 0; particle
// bursts draw over the whole world. Then each canvas by its sorting order, its nodes in tree order.
// Sizes of (0, 0) on a sprite take the picture's own size, one local unit per picture pixel.
//
// What holds still is drawn once into the still layer (still_layer.h) and copied from there; with
// the software renderer, whose surface keeps its pixels, a frame redraws only where it changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "backend/sdl/painter.h"
#include "backend/sdl/still_layer.h"
#include "platform/colour.h"
#include "platform/render_backend.h"
#include "platform/vector3.h"

class Node;
class PictureStore;
class TextCache;
struct TextTexture;
struct SDL_Renderer;

class NodeRenderer : public RenderBackend {
  public:
    // pixelFormat: the renderer's own, the one a full-screen copy needs no conversion in.
    NodeRenderer(SDL_Renderer* renderer, PictureStore& pictures, TextCache& texts,
                 Uint32 pixelFormat = SDL_PIXELFORMAT_ARGB8888);
    ~NodeRenderer() override;

    void render(const Engine& engine) override;

    // What shows where nothing is drawn: a calm light sea-green.
    Colour background = Colour::fromBytes(226, 238, 236);

    struct FrameStats {
        int drawn = 0;
        int offScreen = 0;      // skipped because nothing of them is inside the window
        int fromStill = 0;      // shown by the still layer, not drawn again
        bool composed = false;  // the still layer was made this frame
        bool cleared = false;   // the screen was cleared first (nothing opaque covered it)
    };
    const FrameStats& lastFrame() const { return stats_; }

    // Keep the still bottom of the frame as one texture (see still_layer.h). Off draws every item
    // every frame: the same pixels, for comparing.
    bool composeStillLayers = true;
    const StillLayer& stillLayer() const { return *still_; }
    // Where the last frame's pixels may differ from the one before (SDL pixels), or null when
    // anywhere may: what a window needs to show again.
    const std::vector<SDL_Rect>* changedArea() const { return wholeChanged_ ? nullptr : &changed_; }

    // How a pressed button looks: its subtree a little smaller and darker until the touch ends.
    static constexpr float kPressedScale = 0.94f;
    static constexpr float kPressedShade = 0.85f;

  private:
    enum class Kind : std::uint8_t { Sprite, Image, Text, Line, Burst };
    struct Placed {
        Vector3 position;
        Vector3 scale = Vector3::one();
        float rotation = 0.0f;  // degrees, counter-clockwise
    };
    struct Context {
        bool canvas = false;
        int canvasOrder = 0;
        int canvasIndex = 0;
        float shade = 1.0f;
    };
    using SortKey = std::tuple<int, int, int, int, int, int>;
    struct Item {
        SortKey key;
        Kind kind;
        const Node* node;
        Placed at;
        bool canvas;
        float shade;
    };

    void collect(const Node& node, const Placed& parent, Context context);
    // Everything that decides an item's pixels, hashed; kLive for an item that moves every frame.
    std::uint64_t signatureOf(const Item& item) const;
    std::uint64_t viewSignature() const;
    static constexpr std::uint64_t kLive = 0;
    // The item's reach on screen in SDL pixels, generous rather than short.
    SDL_FRect boundsOf(const Item& item);
    bool overlapsLive(const SDL_FRect& box) const;
    // The layer's items are unchanged and none lies under an item drawn live before it.
    bool layerStillFits(std::uint64_t view);
    // True when the first item is an opaque picture over the whole screen: no clear needed under it.
    bool firstItemCoversScreen();
    void add(Kind kind, const Node& node, const Placed& at, const Context& context, int layer, int order);
    void draw(const Item& item);
    void drawSprite(const Item& item);
    void drawImage(const Item& item);
    // Draws the picture from a copy made at the frame's exact size when the frame is upright and
    // the software renderer would otherwise stretch it; false when it did not.
    bool drawExactSize(const std::string& name, const ScreenFrame& f, SDL_Color colour);
    void drawText(const Item& item);
    // Where a text item lands and its texture; null when it shows nothing.
    const TextTexture* textFrame(const Item& item, ScreenFrame& f);
    void drawLine(const Item& item);
    void drawBurst(const Item& item);

    // Local point → SDL pixels in the item's space.
    SDL_FPoint toPixels(Vector3 point, bool canvas) const;
    float unitPixels(bool canvas) const;
    ScreenFrame frameOf(const Placed& at, bool canvas, float width, float height) const;
    bool isOnScreen(SDL_FPoint centre, float reach) const;

    SDL_Renderer* renderer_;
    PictureStore& pictures_;
    TextCache& texts_;
    Painter painter_;
    const Engine* engine_ = nullptr;
    std::vector<Item> items_;
    // Kept from frame to frame so drawing allocates nothing once warm.
    std::vector<SDL_FPoint> linePoints_;
    std::vector<Painter::Dot> burstDots_;
    // What the renderer knows of each item from frame to frame.
    struct Track {
        std::uint64_t key = 0;  // node and kind
        std::uint64_t signature = 0;
        SDL_FRect bounds{};
        SDL_FRect before{};              // last frame's bounds
        std::uint32_t unchangedFor = 0;  // frames
        bool hadBefore = false;
        bool restless = false;  // changed after once holding still
        bool held = false;      // shown by the still layer this frame
        bool seen = false;      // (last frame's) still there this frame
    };
    Track* lastTrack(std::uint64_t key);
    // This frame's tracks and the still layer's candidate; returns a hash of the candidate.
    std::uint64_t trackItems(bool sameView);
    // The frame's pixels: from the layer (all of it, or where they changed) and the live items, or
    // every item.
    void drawFrame(bool useLayer, SDL_Color bg);
    std::vector<Track> tracks_, lastTracks_;  // this frame's in drawing order; last frame's by key
    std::vector<StillLayer::Held> candidate_;
    std::uint64_t lastCandidateHash_ = 0;
    std::vector<SDL_FRect> bounds_, live_;
    static constexpr std::uint32_t kRestlessFrames = 600;
    std::uint64_t lastView_ = 0;
    std::unique_ptr<StillLayer> still_;
    // Where this frame differs from the last.
    std::vector<SDL_Rect> changed_;
    bool wholeChanged_ = true;
    void noteChangedArea(bool layerAsBefore);
    bool layerShownBefore_ = false;
    static constexpr std::size_t kMostChangedRects = 32;
    int sequence_ = 0;
    int canvasCount_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    FrameStats stats_;
    bool resampleSmall_ = false;
    bool keepsPixels_ = false;
};
