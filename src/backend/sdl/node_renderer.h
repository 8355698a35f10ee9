// Draws the engine's node tree: world nodes through the camera, interface nodes (under a Canvas)
// through the canvas scaler, canvases over the world.
//
// Order: world sprites and lines by sorting layer (engine.sortingLayers, first drawn first), then
// sorting order, then tree order; world images and texts count as layer "Default", order 0; particle
// bursts draw over the whole world. Then each canvas by its sorting order, its nodes in tree order.
// Sizes of (0, 0) on a sprite take the picture's own size, one local unit per picture pixel.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "backend/sdl/painter.h"
#include "platform/colour.h"
#include "platform/render_backend.h"
#include "platform/vector3.h"

class Node;
class PictureStore;
class TextCache;
struct SDL_Renderer;

class NodeRenderer : public RenderBackend {
  public:
    NodeRenderer(SDL_Renderer* renderer, PictureStore& pictures, TextCache& texts);

    void render(const Engine& engine) override;

    // What shows where nothing is drawn: a calm light sea-green.
    Colour background = Colour::fromBytes(226, 238, 236);

    struct FrameStats {
        int drawn = 0;
        int offScreen = 0;  // skipped because nothing of them is inside the window
    };
    const FrameStats& lastFrame() const { return stats_; }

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
    void add(Kind kind, const Node& node, const Placed& at, const Context& context, int layer, int order);
    void draw(const Item& item);
    void drawSprite(const Item& item);
    void drawImage(const Item& item);
    void drawText(const Item& item);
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
    int sequence_ = 0;
    int canvasCount_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    FrameStats stats_;
    bool resampleSmall_ = false;
};
