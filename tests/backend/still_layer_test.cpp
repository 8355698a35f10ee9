// The still layer: made once a screen holds still, drawn in place of what it holds, made again when
// something in it changes or the screen changes size, and always the picture every item would draw.
#include "backend/sdl/still_layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "offscreen_fixture.h"

namespace {

class StillLayerTest : public OffscreenTest {
  protected:
    std::vector<Uint32> surfacePixels() const {
        SDL_Surface* s = display_.surface();
        std::vector<Uint32> out;
        for (int y = 0; y < s->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            out.insert(out.end(), row, row + s->w);
        }
        return out;
    }
    // This frame's pixels equal those of the same nodes drawn item by item.
    void expectSameAsDrawnInFull() {
        std::vector<Uint32> layered = surfacePixels();
        renderer_->composeStillLayers = false;
        renderer_->render(engine_);
        SDL_RenderFlush(display_.renderer());
        renderer_->composeStillLayers = true;
        std::vector<Uint32> full = surfacePixels();
        ASSERT_EQ(layered.size(), full.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < full.size(); ++i) differ += layered[i] != full[i];
        EXPECT_EQ(differ, 0u);
    }
    // A backdrop, a row of rounded panels, a text, and a red square moving over them.
    void buildScreen() {
        sprite({0, 0}, {320.0f * 16.0f / 9.0f, 320.0f}, "white", {200, 210, 220});
        Node* c = canvas();
        for (int i = 0; i < 4; ++i)
            image(c, {-450.0f + 300.0f * i, -200.0f}, {200.0f, 120.0f}, {240, 240, 250}, "builtin/panel");
        Node* label = engine_.createNode("label", c);
        label->add<Text>().text = "Still";
        mover_ = image(c, {-500.0f, 200.0f}, {60.0f, 60.0f}, kRed);
        // Drawn after the square and in its way: it must stay over it, so it cannot be in the layer.
        image(c, {-200.0f, 200.0f}, {40.0f, 120.0f}, kBlue);
    }
    Node* mover_ = nullptr;
};

TEST_F(StillLayerTest, AStillScreenIsComposedOnceWhatMovesIsDrawnOverIt) {
    buildScreen();
    frame();
    EXPECT_EQ(renderer_->stillLayer().composedCount(), 0) << "nothing has held still yet";
    for (int f = 0; f < 8; ++f) {
        SCOPED_TRACE(f);
        mover_->localPosition.x += 40.0f;
        frame();
        EXPECT_GE(renderer_->lastFrame().fromStill + renderer_->lastFrame().drawn, 8);
        // The square is where it is now, and not where it was.
        const int x = static_cast<int>(160 + mover_->localPosition.x / 4);
        if (x < 100 || x > 115) {
            EXPECT_EQ(pixel(x, 140), kRed);
        }
        EXPECT_NE(pixel(x - 10, 140), kRed);
        EXPECT_EQ(pixel(110, 140), kBlue) << "the bar stays on top";
        expectSameAsDrawnInFull();
    }
    // Made once, and again only when the square came to pass under the bar the layer held.
    EXPECT_LE(renderer_->stillLayer().composedCount(), 3);
    mover_->setActive(false);
    for (int f = 0; f < 3; ++f) frame();
    EXPECT_GE(renderer_->lastFrame().fromStill, 7) << "all of a still screen";
}

TEST_F(StillLayerTest, AChangeInsideTheLayerShowsAtOnce) {
    buildScreen();
    Node* panel = engine_.find("image");
    ASSERT_NE(panel, nullptr);
    frame();
    frame();
    ASSERT_EQ(renderer_->stillLayer().composedCount(), 1);
    panel->get<Image>()->colour = Colour::fromBytes(0, 255, 0);
    frame();
    EXPECT_EQ(pixel(160 - 112, 40), kGreen);
    expectSameAsDrawnInFull();
    frame();
    expectSameAsDrawnInFull();
}

TEST_F(StillLayerTest, ANewScreenSizeRebuildsTheLayerAtThatSize) {
    buildScreen();
    frame();
    frame();
    ASSERT_EQ(renderer_->stillLayer().width(), kWidth);
    const int before = renderer_->stillLayer().composedCount();
    // The window shrinks to 200 x 120: what the game sees as the screen.
    engine_.setScreenSize(200, 120);
    frame();
    frame();
    EXPECT_EQ(renderer_->stillLayer().composedCount(), before + 1);
    EXPECT_EQ(renderer_->stillLayer().width(), 200);
    EXPECT_EQ(renderer_->stillLayer().height(), 120);
    expectSameAsDrawnInFull();
    // And back: made again at the first size.
    engine_.setScreenSize(kWidth, kHeight);
    frame();
    frame();
    EXPECT_EQ(renderer_->stillLayer().width(), kWidth);
    expectSameAsDrawnInFull();
}

TEST_F(StillLayerTest, TheLayerIsInTheRenderersOwnPixelFormat) {
    EXPECT_EQ(renderer_->stillLayer().pixelFormat(), SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(display_.pixelFormat(), display_.surface()->format->format);
}

TEST_F(StillLayerTest, NoClearUnderAnOpaqueBackdropThatCoversTheScreen) {
    renderer_->composeStillLayers = false;
    Node* backdrop = sprite({0, 0}, {320.0f * 16.0f / 9.0f, 320.0f}, "halves");
    frame();
    EXPECT_FALSE(renderer_->lastFrame().cleared);
    EXPECT_EQ(pixel(10, 10), kRed);
    // Smaller than the screen, or faded: the background must be there around it.
    backdrop->get<Sprite>()->size = Vector3(100.0f, 100.0f, 0.0f);
    frame();
    EXPECT_TRUE(renderer_->lastFrame().cleared);
    EXPECT_EQ(pixel(10, 10), kBackground);
    backdrop->get<Sprite>()->size = Vector3(320.0f * 16.0f / 9.0f, 320.0f, 0.0f);
    backdrop->get<Sprite>()->colour.a = 0.5f;
    frame();
    EXPECT_TRUE(renderer_->lastFrame().cleared);
}

}  // namespace

TEST_F(StillLayerTest, ABarsFillCountsAsChangedOnlyOnceItsEdgeHasMovedHalfAPixel) {
    buildScreen();
    mover_->setActive(false);
    // 400 canvas units are 100 pixels here: a step of 0.001 moves the edge a tenth of a pixel.
    Node* bar = image(canvas(), {0.0f, 0.0f}, {400.0f, 40.0f}, kGreen);
    Image& fill = *bar->get<Image>();
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0.503f;
    for (int f = 0; f < 8; ++f) frame();
    fill.fillAmount -= 0.001f;
    frame();
    ASSERT_NE(renderer_->changedArea(), nullptr);
    EXPECT_TRUE(renderer_->changedArea()->empty()) << "nothing to show for a tenth of a pixel";
    fill.fillAmount -= 0.02f;
    frame();
    // Two pixels shorter: shown, by the changed part or by the whole screen (the bar was held still).
    const std::vector<SDL_Rect>* area = renderer_->changedArea();
    EXPECT_TRUE(area == nullptr || !area->empty());
    expectSameAsDrawnInFull();
}
