// An engine drawn by the real node renderer into a small off-screen surface, with pictures made by
// the test itself, and helpers to read the pixels back.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "backend/sdl/node_renderer.h"
#include "backend/sdl/picture_store.h"
#include "backend/sdl/sdl_display.h"
#include "backend/sdl/sdl_session.h"
#include "backend/sdl/text_cache.h"
#include "platform/engine.h"
#include "support/temp_dir.h"

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    // Close enough after blending and filtering.
    bool near(Rgb o, int tolerance = 12) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBackground{10, 20, 30};

class OffscreenTest : public testing::Test {
  protected:
    // 320 × 180: a quarter of the 1280 × 720 canvas, so one pixel is four canvas units, and the
    // camera shows 320 world units over 180 pixels (0.5625 pixels a unit).
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    OffscreenTest() : session_(true), display_(DisplayOptions{kWidth, kHeight, false, true, ""}) {
        // Left half red, right half blue: shows flips and turns.
        makePicture("halves", 40, 40, [](int x, int, int w, int) { return x < w / 2 ? kRed : kBlue; });
        makePicture("green", 8, 8, [](int, int, int, int) { return kGreen; });
        makePicture("white", 8, 8, [](int, int, int, int) { return Rgb{255, 255, 255}; });
        pictures_ = std::make_unique<PictureStore>(display_.renderer(), AssetFolder(dir_.path() + "/"));
        texts_ = std::make_unique<TextCache>(display_.renderer(), AssetFolder(dir_.path() + "/"));
        renderer_ = std::make_unique<NodeRenderer>(display_.renderer(), *pictures_, *texts_);
        renderer_->background = Colour::fromBytes(kBackground.r, kBackground.g, kBackground.b);
        engine_.setScreenSize(kWidth, kHeight);
        engine_.setRenderBackend(renderer_.get());
    }
    ~OffscreenTest() override { engine_.setRenderBackend(nullptr); }

    template <class Shade>
    void makePicture(const std::string& name, int w, int h, Shade shade) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Rgb c = shade(x, y, w, h);
                auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
                row[x] = 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b;
            }
        }
        std::filesystem::create_directories(std::filesystem::path(dir_.file(name + ".png")).parent_path());
        ASSERT_EQ(IMG_SavePNG(s, dir_.file(name + ".png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    // One frame, drawn and flushed to the surface.
    void frame() {
        engine_.step(1.0 / 60.0);
        SDL_RenderFlush(display_.renderer());
    }

    // The pixel at (x, y) counted from the bottom-left, as the game counts.
    Rgb pixel(int x, int y) const {
        SDL_Surface* s = display_.surface();
        int row = kHeight - 1 - y;
        Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + row * s->pitch)[x];
        return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                static_cast<int>(v & 255)};
    }

    Node* canvas(int order = 0) {
        Node* c = engine_.createNode("Canvas");
        c->add<Canvas>().sortingOrder = order;
        return c;
    }
    Node* image(Node* parent, Vector3 at, Vector3 size, Rgb colour, std::string picture = "") {
        Node* n = engine_.createNode("image", parent);
        n->localPosition = at;
        Image& i = n->add<Image>();
        i.size = size;
        i.colour = Colour::fromBytes(colour.r, colour.g, colour.b);
        i.picture = std::move(picture);
        return n;
    }
    Node* sprite(Vector3 at, Vector3 size, std::string picture, Rgb tint = {255, 255, 255}) {
        Node* n = engine_.createNode("sprite");
        n->localPosition = at;
        Sprite& s = n->add<Sprite>();
        s.picture = std::move(picture);
        s.size = size;
        s.colour = Colour::fromBytes(tint.r, tint.g, tint.b);
        return n;
    }

    TempDir dir_;
    SdlSession session_;
    SdlDisplay display_;
    std::unique_ptr<PictureStore> pictures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<NodeRenderer> renderer_;
    Engine engine_;
};
