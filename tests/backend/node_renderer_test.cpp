// The node renderer drawing into an off-screen surface: where things land, what covers what, fills,
// flips, text, lines, bursts, pressed buttons and what is skipped.
#include "backend/sdl/node_renderer.h"

#include <gtest/gtest.h>

#include "backend/sdl/screenshot.h"
#include "offscreen_fixture.h"

namespace {

// Each test builds nodes in the fixture's engine, calls frame() to step and draw them, then checks
// single pixels, counted from the bottom-left, or the counters of the picture store, the text
// cache and the renderer. Nodes stay in the engine until destroyed, so a test that loops over
// cases removes its nodes before the next one. Googletest builds a new fixture for each test, so
// caches and counters start afresh. Probe points are worked out by hand from the two scales: four
// canvas units a pixel, or 0.5625 pixels a world unit.
class NodeRendererTest : public OffscreenTest {};

// A window pixel counted from the bottom-left, ready to pass to pixel().
struct Probe {
    int x, y;
};

// Offsets and sizes are both divided by four: (400, 200) lands at (160 + 100, 90 + 50) = (260,
// 140), and a size of 80 covers 20 pixels. The outside probe at y 125 is 15 below that centre,
// past the half size of 10.
TEST_F(NodeRendererTest, CanvasImagesLandWhereTheScalerPutsThem) {
    struct Case {
        Vector3 at;
        float size;
        Probe inside, outside;
    };
    // One pixel is four canvas units; the canvas origin is the window's centre (160, 90).
    const Case cases[] = {
        {{0, 0}, 100, {160, 90}, {180, 90}},
        {{400, 200}, 80, {260, 140}, {260, 125}},
        {{-600, -320}, 40, {10, 10}, {25, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "image at " << c.at.x << ", " << c.at.y);
        Node* n = image(canvas(), c.at, {c.size, c.size}, kRed);
        frame();
        EXPECT_EQ(pixel(c.inside.x, c.inside.y), kRed);
        EXPECT_EQ(pixel(c.outside.x, c.outside.y), kBackground);
        // canvas() makes a new canvas for each case, so the canvas is what has to go; destroying
        // just the image would leave empty canvases piling up.
        n->parent()->destroy();
    }
}

// The sprite is 22.5 pixels wide, so the probe 20 pixels above its centre is already clear of it.
// The window's centre must be empty at first, or the camera check further down would prove
// nothing.
TEST_F(NodeRendererTest, WorldSpritesGoThroughTheCamera) {
    // 0.5625 pixels a world unit: (100, −80) is 56 pixels right of the centre and 45 below it.
    sprite({100, -80}, {40, 40}, "green");
    frame();
    EXPECT_EQ(pixel(216, 45), kGreen);
    EXPECT_EQ(pixel(216, 65), kBackground);
    EXPECT_EQ(pixel(160, 90), kBackground);

    // With the camera moved onto the sprite's own position, the sprite has to appear in the middle
    // of the window.
    engine_.camera().position.x = 100;
    engine_.camera().position.y = -80;
    frame();
    EXPECT_EQ(pixel(160, 90), kGreen);
}

// Both sprites have the same size and place, so the centre pixel alone tells which was drawn last.
// The layer is compared first, then the order, then the place in the tree.
TEST_F(NodeRendererTest, SortingLayersThenOrdersThenTreeOrderDecideWhatIsOnTop) {
    struct Layered {
        const char* layer;
        int order;
        Rgb colour;
    };
    struct Case {
        const char* what;
        Layered first, second;
        Rgb onTop;
    };
    // The first sprite is also the earlier node, so the cases where it wins show that layer or
    // order overrides tree order. In the last case the unknown layer ranks level with "Default",
    // and its order of 1 then beats 0.
    const Case cases[] = {
        {"a later layer wins", {"Default", 0, kRed}, {"Item", 0, kBlue}, kBlue},
        {"the layer beats the order", {"Item", 0, kRed}, {"Default", 9, kBlue}, kRed},
        {"a higher order wins in a layer", {"Default", 2, kRed}, {"Default", 1, kBlue}, kRed},
        {"ties go to the later node", {"Top", 0, kRed}, {"Top", 0, kBlue}, kBlue},
        {"an unknown layer draws as the first", {"Nope", 1, kRed}, {"Default", 0, kBlue}, kRed},
    };
    // Listed from back to front: "Default" is covered by "Item", and "Item" by "Top".
    engine_.sortingLayers = {"Default", "Item", "Top"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The picture is white, so the tint comes out as the exact colour compared below.
        Node* a = sprite({0, 0}, {40, 40}, "white", c.first.colour);
        a->get<Sprite>()->sortingLayer = c.first.layer;
        a->get<Sprite>()->sortingOrder = c.first.order;
        Node* b = sprite({0, 0}, {40, 40}, "white", c.second.colour);
        b->get<Sprite>()->sortingLayer = c.second.layer;
        b->get<Sprite>()->sortingOrder = c.second.order;
        frame();
        EXPECT_EQ(pixel(160, 90), c.onTop);
        a->destroy();
        b->destroy();
    }
}

// The canvas with order 5 is created before the one with order 1, so creation order would give the
// wrong answer. The world sprite's order of 1000 counts among world sprites and does not lift it
// above a canvas.
TEST_F(NodeRendererTest, CanvasesCoverTheWorldAndHigherCanvasOrdersCoverLower) {
    Node* world = sprite({0, 0}, {60, 60}, "white", kGreen);
    world->get<Sprite>()->sortingOrder = 1000;
    image(canvas(5), {0, 0}, {100, 100}, kRed);
    image(canvas(1), {0, 0}, {200, 200}, kBlue);
    frame();
    // The red image reaches 12.5 pixels from the centre and the blue one 25, so 20 pixels to the
    // right only blue is left.
    EXPECT_EQ(pixel(160, 90), kRed);
    EXPECT_EQ(pixel(180, 90), kBlue);  // outside the red one, inside the blue one
}

TEST_F(NodeRendererTest, FilledImagesShowOnlyTheirPart) {
    // A 200-unit image is 50 pixels wide around the centre (160, 90).
    const Probe left{145, 90}, right{175, 90}, top{160, 105}, bottom{160, 75};
    // One probe in each quarter of the image, for the radial fills, which sweep round the centre
    // from the top.
    const Probe topLeft{145, 105}, topRight{175, 105}, bottomLeft{145, 75}, bottomRight{175, 75};
    struct Case {
        const char* what;
        FillMethod method;
        float amount;
        bool clockwise;
        std::vector<Probe> shown, hidden;
    };
    // A clockwise quarter covers the top right and a counter-clockwise one the top left. Three
    // quarters clockwise go on through the bottom right and bottom left, leaving the top left
    // empty. With FillMethod::None the amount is ignored, so even 0 shows the whole image.
    const Case cases[] = {
        {"half from the left", FillMethod::Horizontal, 0.5f, true, {left}, {right}},
        {"half from the bottom", FillMethod::Vertical, 0.5f, true, {bottom}, {top}},
        {"a quarter clockwise from the top",
         FillMethod::Radial360,
         0.25f,
         true,
         {topRight},
         {topLeft, bottomRight}},
        {"a quarter the other way", FillMethod::Radial360, 0.25f, false, {topLeft}, {topRight, bottomLeft}},
        {"three quarters clockwise",
         FillMethod::Radial360,
         0.75f,
         true,
         {topRight, bottomRight, bottomLeft},
         {topLeft}},
        {"nothing", FillMethod::Horizontal, 0.0f, true, {}, {left, right}},
        {"no fill shows all", FillMethod::None, 0.0f, true, {left, right, top, bottom}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = image(canvas(), {0, 0}, {200, 200}, kRed);
        Image& i = *n->get<Image>();
        i.fillMethod = c.method;
        i.fillAmount = c.amount;
        i.fillClockwise = c.clockwise;
        frame();
        for (Probe p : c.shown) EXPECT_EQ(pixel(p.x, p.y), kRed) << "at " << p.x << ", " << p.y;
        for (Probe p : c.hidden) EXPECT_EQ(pixel(p.x, p.y), kBackground) << "at " << p.x << ", " << p.y;
        n->parent()->destroy();
    }
}

// The colours differ only from left to right, so a top-to-bottom flip can be checked only for
// leaving the sides alone.
TEST_F(NodeRendererTest, FlipsNegativeScalesAndTurnsMoveThePicture) {
    // "halves" is red on the left, blue on the right; 80 units are 45 pixels.
    const Probe left{150, 90}, right{170, 90}, top{160, 100}, bottom{160, 80};
    // The last two members are where each half of the picture has to end up.
    struct Case {
        const char* what;
        bool flipX, flipY;
        float scaleX, rotation;
        Probe red, blue;
    };
    // Positive rotation is counter-clockwise, and flips come before the turn. A flip puts red on
    // the right, and a quarter turn then carries the right side to the top; turning first and
    // flipping the result left to right would leave red at the bottom.
    const Case cases[] = {
        {"as drawn", false, false, 1.0f, 0.0f, left, right},
        {"flipped left to right", true, false, 1.0f, 0.0f, right, left},
        {"flipped top to bottom keeps the sides", false, true, 1.0f, 0.0f, left, right},
        {"a negative x scale mirrors", false, false, -1.0f, 0.0f, right, left},
        {"half a turn", false, false, 1.0f, 180.0f, right, left},
        {"a quarter turn counter-clockwise takes the left side down", false, false, 1.0f, 90.0f, bottom, top},
        {"flipped, then a quarter turn takes the red side up", true, false, 1.0f, 90.0f, top, bottom},
        {"a quarter turn clockwise takes the left side up", false, false, 1.0f, -90.0f, top, bottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = sprite({0, 0}, {80, 80}, "halves");
        n->get<Sprite>()->flipX = c.flipX;
        n->get<Sprite>()->flipY = c.flipY;
        n->localScale.x = c.scaleX;
        n->localRotation = c.rotation;
        frame();
        EXPECT_EQ(pixel(c.red.x, c.red.y), kRed);
        EXPECT_EQ(pixel(c.blue.x, c.blue.y), kBlue);
        n->destroy();
    }
}

// The white tint leaves the picture's colours as they are. The image spans x 135 to 185, so the
// probes at 145 and 175 fall in its shown and hidden halves.
TEST_F(NodeRendererTest, AFilledPictureShowsTheSamePartOfThePicture) {
    // Half of "halves" from the left is its red half, in the left half of the image's place.
    Node* n = image(canvas(), {0, 0}, {200, 200}, {255, 255, 255}, "halves");
    n->get<Image>()->fillMethod = FillMethod::Horizontal;
    n->get<Image>()->fillAmount = 0.5f;
    frame();
    EXPECT_EQ(pixel(145, 90), kRed);
    EXPECT_EQ(pixel(175, 90), kBackground);
    n->localRotation = 90;  // the shown half turns with the image: now the bottom half
    frame();
    EXPECT_EQ(pixel(160, 75), kRed);
    EXPECT_EQ(pixel(160, 105), kBackground);
}

// The child's offset goes through the parent's scale, turn and position in that order: (40, 0)
// doubles to (80, 0), turns to (0, 80) and moves up by 40 to (0, 120).
TEST_F(NodeRendererTest, ChildrenFollowTheirParentsScaleAndTurn) {
    Node* parent = engine_.createNode("parent");
    parent->localPosition = {0, 40};
    parent->localScale = {2, 2, 1};
    parent->localRotation = 90;
    Node* child = engine_.createNode("child", parent);
    child->localPosition = {40, 0};  // turned up and doubled: world (0, 120)
    Sprite& s = child->add<Sprite>();
    s.picture = "green";
    s.size = {10, 10};
    frame();
    EXPECT_EQ(pixel(160, 90 + 67), kGreen);  // 120 units × 0.5625
    // This is where the child would be if the turn were lost: world (80, 40), or 45 pixels right
    // and 22 up.
    EXPECT_EQ(pixel(160 + 45, 90 + 22), kBackground);
}

TEST_F(NodeRendererTest, AMissingPictureDrawsAPlaceholderAndFilesLoadOnce) {
    sprite({-60, 0}, {60, 60}, "no such picture");
    sprite({60, 0}, {60, 60}, "halves");
    sprite({60, 60}, {60, 60}, "halves");
    frame();
    frame();
    EXPECT_NE(pixel(160 - 34, 90), kBackground);
    EXPECT_FALSE(pictures_->has("no such picture"));
    EXPECT_TRUE(pictures_->has("halves"));
    // The panel is built in, so it is present although the test made no such file.
    EXPECT_TRUE(pictures_->has(PictureStore::kPanel));
    EXPECT_EQ(pictures_->filesLoaded(), 1);
}

// A lost graphics context or a low-memory warning: every cached texture goes, and the next frame draws
// the same picture again from its file.
TEST_F(NodeRendererTest, ForgottenPicturesAndTextsAreMadeAgainOnTheNextFrame) {
    sprite({60, 0}, {60, 60}, "halves");
    frame();
    // The sprite's centre is 60 × 0.5625 = 33.75 pixels to the right. The same point is read again
    // after the caches are emptied.
    const Rgb before = pixel(160 + 34, 90);
    EXPECT_EQ(pictures_->filesLoaded(), 1);
    // A sized copy is made on the second request for the same size, so a single call would leave
    // the count at 0.
    pictures_->sized("halves", 20, 20);
    pictures_->sized("halves", 20, 20);
    EXPECT_EQ(pictures_->sizedCount(), 1);
    texts_->get("Mission", 20);
    EXPECT_EQ(texts_->size(), 1u);

    pictures_->forgetAll();
    texts_->forgetAll();
    EXPECT_EQ(pictures_->sizedCount(), 0);
    EXPECT_EQ(texts_->size(), 0u);
    frame();
    // filesLoaded() is a running total, not the number held: one read before forgetting and one
    // after.
    EXPECT_EQ(pictures_->filesLoaded(), 2);
    EXPECT_EQ(pixel(160 + 34, 90), before);
    // rendersDone() also keeps counting across forgetAll(), so the check is on its growth.
    const int renders = texts_->rendersDone();
    texts_->get("Mission", 20);
    EXPECT_EQ(texts_->rendersDone(), renders + 1);
}

// The sized() calls and the drawn frames share one store, so the order of steps matters: each
// count below includes the copies made earlier in the test.
TEST_F(NodeRendererTest, SmallPicturesAtASteadySizeAreResampledOnceAndStayInPlace) {
    // The store already exists at this point; it finds the new file because pictures are read when
    // first asked for.
    makePicture("stripe", 64, 64, [](int x, int, int, int) { return x < 32 ? kRed : kBlue; });
    // One request is an animation frame: the picture itself. The second makes the size.
    const Picture& first = pictures_->sized("stripe", 20, 20);
    EXPECT_EQ(first.width, 64);
    const Picture& second = pictures_->sized("stripe", 20, 20);
    EXPECT_EQ(second.width, 20);
    EXPECT_EQ(second.height, 20);
    // The same address means the third request was answered from the cache instead of making
    // another copy.
    EXPECT_EQ(&pictures_->sized("stripe", 20, 20), &second);
    EXPECT_EQ(pictures_->sizedCount(), 1);
    // Built-ins, nine-sliced panels and sizes out of range are never resampled.
    for (int i = 0; i < 2; ++i) {
        // Asked for twice, since one request would return the original in any case and hide a
        // wrong resample.
        EXPECT_EQ(pictures_->sized(PictureStore::kPanel, 30, 30).texture,
                  pictures_->get(PictureStore::kPanel).texture);
        EXPECT_EQ(pictures_->sized("stripe", 0, 20).width, 64);
        // An opaque picture (a backdrop) may be sized up to the larger bound.
        EXPECT_EQ(pictures_->sized("stripe", PictureStore::kMaxSizedBackdrop + 1, 20).width, 64);
    }
    EXPECT_EQ(pictures_->sizedCount(), 1);

    // Sizes asked for once, as an animation does frame after frame, are forgotten past the bound.
    for (std::size_t i = 0; i <= PictureStore::kMaxSized; ++i)
        pictures_->sized("stripe", 30 + static_cast<int>(i % 200), 30 + static_cast<int>(i / 200));
    // The loop asked for kMaxSized + 1 different sizes, starting with 30 x 30, and no pair repeats
    // because the height grows after every 200 widths. Having been forgotten, 30 x 30 counts as a
    // first request again and gives the 64-pixel original; the next call makes the copy.
    EXPECT_EQ(pictures_->sized("stripe", 30, 30).width, 64) << "the first of them was forgotten";
    EXPECT_EQ(pictures_->sized("stripe", 30, 30).width, 30);
    EXPECT_EQ(pictures_->sizedCount(), 2);

    // Drawn at 20 x 20 pixels for two frames, the copy sits exactly where the stretched one did.
    Node* n = engine_.createNode("n");
    n->localPosition = Vector3(0.0f, 0.0f, 0.0f);
    Sprite& sp = n->add<Sprite>();
    sp.picture = "stripe";
    // The division turns 20 pixels into world units, so that the drawn size matches the copy made
    // earlier.
    sp.size = Vector3(20.0f / 0.5625f, 20.0f / 0.5625f, 0.0f);
    frame();
    frame();
    EXPECT_EQ(pictures_->sizedCount(), 2) << "drawn from the 20 x 20 copy";
    // The sprite covers 150 to 170 across. Filtering may blend colours near the seam, so these two
    // use near(), while the background 12 pixels out must be exact.
    EXPECT_TRUE(pixel(kWidth / 2 - 7, kHeight / 2).near(kRed)) << pixel(kWidth / 2 - 7, kHeight / 2);
    EXPECT_TRUE(pixel(kWidth / 2 + 6, kHeight / 2).near(kBlue)) << pixel(kWidth / 2 + 6, kHeight / 2);
    EXPECT_EQ(pixel(kWidth / 2 - 12, kHeight / 2), kBackground);
    EXPECT_EQ(pixel(kWidth / 2 + 12, kHeight / 2), kBackground);
}

TEST_F(NodeRendererTest, WindowSizedPicturesAreHeldAFewAtATimeHoweverManyAreShown) {
    // Backgrounds one after another, as levels and screens change, round and round.
    const Rgb colours[] = {kRed, kGreen, kBlue, {200, 200, 0}, {0, 200, 200}, {200, 0, 200}, {90, 90, 90}};
    const int kinds = static_cast<int>(std::size(colours));
    for (int i = 0; i < kinds; ++i)
        makePicture("bg" + std::to_string(i), 512, 512, [&](int, int, int, int) { return colours[i]; });
    // One node changes its picture, so just one background is in use at a time and the earlier
    // ones can be freed.
    Node* bg = sprite({0, 0}, {320, 180}, "bg0");
    std::size_t most = 0;
    for (int shown = 0; shown < 4 * kinds; ++shown) {
        const int i = shown % kinds;
        bg->get<Sprite>()->picture = "bg" + std::to_string(i);
        frame();
        EXPECT_TRUE(pixel(kWidth / 2, kHeight / 2).near(colours[i])) << "bg" << i << ": " << pixel(160, 90);
        // The peak is taken after each frame, since a look at the end alone would miss a passing
        // excess.
        most = std::max(most, pictures_->largeCount());
    }
    EXPECT_LE(most, PictureStore::kMaxLarge);
    // Seven backgrounds shown four times each make 28 reads: by the time one comes round again,
    // the other six have pushed it out.
    EXPECT_EQ(pictures_->filesLoaded(), 4 * kinds) << "a freed background is read again when it comes back";
}

TEST_F(NodeRendererTest, ImagesAndBackdropsAreDrawnFromSizedCopiesToo) {
    makePicture("stripe", 64, 64, [](int x, int, int, int) { return x < 32 ? kRed : kBlue; });
    makePicture("wide", 400, 225, [](int x, int, int, int) { return x < 200 ? kGreen : kBlue; });
    renderer_->composeStillLayers = false;
    // An interface image of 20 x 20 pixels (four canvas units a pixel), and a backdrop bigger than
    // the small pictures' bound stretched over the whole window.
    image(canvas(), {0, 0}, {80, 80}, {255, 255, 255}, "stripe");
    // 320 × 16 / 9 is about 569 units, or 320 pixels, and 320 units are 180 pixels, which is the
    // window exactly.
    sprite({0, 0}, {320.0f * 16.0f / 9.0f, 320.0f}, "wide");
    // The first frame asks for each size once and draws the originals; the second makes the copies
    // and draws from them.
    frame();
    frame();
    EXPECT_EQ(pictures_->sizedCount(), 2) << "one copy for the image, one for the backdrop";
    EXPECT_TRUE(pixel(kWidth / 2 - 6, kHeight / 2).near(kRed)) << pixel(kWidth / 2 - 6, kHeight / 2);
    EXPECT_TRUE(pixel(kWidth / 2 + 6, kHeight / 2).near(kBlue)) << pixel(kWidth / 2 + 6, kHeight / 2);
    EXPECT_EQ(pixel(10, 10), kGreen);
    EXPECT_FALSE(renderer_->lastFrame().cleared) << "the opaque backdrop covers the window";
}

// The first name climbs out of the folder and back in to a file that does exist, so it is the path
// that gets refused, not a missing picture.
TEST_F(NodeRendererTest, PictureNamesCannotLeaveTheAssetFolder) {
    EXPECT_FALSE(pictures_->has("../" + std::filesystem::path(dir_.path()).filename().string() + "/halves"));
    EXPECT_FALSE(pictures_->has("/etc/passwd"));
}

TEST_F(NodeRendererTest, TextShowsInItsColourAndIsRenderedOnce) {
    // The font comes from the machine, not from the test's own folder, so the test may have
    // nothing to draw with.
    if (!texts_->hasFont()) GTEST_SKIP() << "no DejaVu Sans on this machine";
    Node* n = engine_.createNode("label", canvas());
    Text& t = n->add<Text>();
    t.text = "Pairvale";
    t.fontSize = 96;
    t.colour = Colour::white();
    // Counts nearly white pixels around the window's centre. The wide tolerance lets in the
    // softened edges of letters.
    auto whitePixels = [&] {
        int count = 0;
        for (int y = 70; y < 110; ++y)
            for (int x = 100; x < 220; ++x) count += pixel(x, y).near({255, 255, 255}, 40);
        return count;
    };
    frame();
    EXPECT_GT(whitePixels(), 40);
    EXPECT_EQ(pixel(20, 20), kBackground);
    frame();
    t.colour = Colour(1, 1, 1, 0.5f);  // a fade tints the same texture
    frame();
    // Three frames, one of them with a changed colour, share a single render; a change of the
    // string is what makes a new one.
    EXPECT_EQ(texts_->rendersDone(), 1);
    t.text = "Tiếng Việt";
    frame();
    EXPECT_EQ(texts_->rendersDone(), 2);
    // A font size of 96 canvas units is 24 pixels on this window.
    EXPECT_NE(texts_->get("Tiếng Việt", 24).texture, nullptr);
}

// Steps widen with size: 17.4 gives 17, but 40.6 gives 42 and 97 gives 100. Very small and very
// large requests are held at 4 and 512.
TEST_F(NodeRendererTest, TextSizesComeInStepsSoAPulseReusesTextures) {
    EXPECT_EQ(TextCache::quantisedSize(17.4f), 17);
    EXPECT_EQ(TextCache::quantisedSize(40.6f), 42);
    EXPECT_EQ(TextCache::quantisedSize(97.0f), 100);
    EXPECT_EQ(TextCache::quantisedSize(1.0f), 4);
    EXPECT_EQ(TextCache::quantisedSize(5000.0f), 512);
}

// The first line's node is at the origin, so its points are world positions. The second line's
// points are relative to its node at (0, 100), so its corner lands 56 pixels above the centre.
TEST_F(NodeRendererTest, LinesAreThickWithRoundEndsInWorldOrLocalSpace) {
    Node* world = engine_.createNode("line");
    Line& l = world->add<Line>();
    l.points = {{-100, 0}, {100, 0}};
    l.startWidth = l.endWidth = 10;  // 5.6 pixels
    l.colour = Colour::fromBytes(255, 0, 0);
    Node* local = engine_.createNode("local");
    local->localPosition = {0, 100};
    Line& m = local->add<Line>();
    m.useWorldSpace = false;
    m.points = {{-50, 0}, {0, 0}, {0, 50}};
    m.startWidth = m.endWidth = 10;
    m.colour = Colour::fromBytes(0, 0, 255);
    frame();
    EXPECT_EQ(pixel(160, 90), kRed);
    // The last point is at 56.25 pixels and half the width is 2.8, so the cap reaches about 59.
    EXPECT_EQ(pixel(160 + 57, 90), kRed);  // the round end reaches past the last point
    EXPECT_EQ(pixel(160, 97), kBackground);
    // Probes on the horizontal and the vertical arm; the third, to the right of the vertical one,
    // must stay empty.
    EXPECT_EQ(pixel(160 - 20, 90 + 56), kBlue);
    EXPECT_EQ(pixel(160, 90 + 56 + 20), kBlue);
    EXPECT_EQ(pixel(160 + 20, 90 + 56 + 20), kBackground);
}

TEST_F(NodeRendererTest, BurstsShowWhileYoungAndVanishWhenDone) {
    Node* n = engine_.createNode("burst");
    ParticleBurst& p = n->add<ParticleBurst>();
    p.count = 10;
    p.speed = 80;
    p.lifetime = 0.5f;
    frame();
    // The whole burst counts as one drawn item, however many particles it has. One frame is a
    // sixtieth of a second, well within the lifetime of 0.5.
    EXPECT_EQ(renderer_->lastFrame().drawn, 1);
    int lit = 0;
    for (int y = 70; y < 110; ++y)
        for (int x = 140; x < 180; ++x) lit += !(pixel(x, y) == kBackground);
    EXPECT_GT(lit, 10);
    // Setting the age directly saves stepping through half a second; an age equal to the lifetime
    // already counts as done.
    p.age = p.lifetime;
    frame();
    EXPECT_EQ(renderer_->lastFrame().drawn, 0);
}

// The button is 50 pixels wide and ends at x 185, so the pixel at 184 is just inside it. Even a
// slight shrink uncovers the background there.
TEST_F(NodeRendererTest, APressedButtonLooksSmallerAndDarkerUntilReleased) {
    Node* b = image(canvas(), {0, 0}, {200, 200}, {255, 255, 255});
    b->add<Button>();
    frame();
    EXPECT_EQ(pixel(160, 90), (Rgb{255, 255, 255}));
    EXPECT_EQ(pixel(184, 90), (Rgb{255, 255, 255}));
    // A queued touch takes effect during the next step, so a frame has to run before the pressed
    // state can be read.
    engine_.input().queueTouch(TouchPhase::Began, 160, 90);
    frame();
    ASSERT_TRUE(b->get<Button>()->pressed);
    Rgb pressed = pixel(160, 90);
    // A range, not an exact shade: clearly darker than white but still light.
    EXPECT_LT(pressed.r, 235);
    EXPECT_GT(pressed.r, 180);
    EXPECT_EQ(pixel(184, 90), kBackground);
    engine_.input().queueTouch(TouchPhase::Ended, 160, 90);
    frame();
    EXPECT_EQ(pixel(160, 90), (Rgb{255, 255, 255}));
}

TEST_F(NodeRendererTest, OnlyActiveNodesOnScreenAreDrawn) {
    sprite({0, 0}, {20, 20}, "green");
    sprite({5000, 0}, {20, 20}, "green");
    Node* hidden = sprite({0, 50}, {20, 20}, "green");
    hidden->setActive(false);
    Node* disabled = sprite({0, -50}, {20, 20}, "green");
    disabled->get<Sprite>()->enabled = false;
    frame();
    // The hidden and the disabled sprites enter neither count; offScreen is for nodes that would
    // be drawn but lie outside the window.
    EXPECT_EQ(renderer_->lastFrame().drawn, 1);
    EXPECT_EQ(renderer_->lastFrame().offScreen, 1);
    EXPECT_EQ(pixel(160, 90 + 28), kBackground);
}

TEST_F(NodeRendererTest, AScreenshotHoldsTheFramesPixels) {
    image(canvas(), {0, 0}, {400, 400}, kBlue);
    frame();
    std::string file = dir_.file("shot.png");
    std::string why;
    ASSERT_TRUE(saveScreenshot(display_.renderer(), file, &why)) << why;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converting to a known layout makes the shifts below right whatever format the PNG was loaded
    // in.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, kWidth);
    EXPECT_EQ(argb->h, kHeight);
    // Image rows run from the top down, so the row is turned over to count from the bottom, as
    // pixel() does.
    auto at = [&](int x, int y) {
        Uint32 v =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + (kHeight - 1 - y) * argb->pitch)[x];
        return Rgb{static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                   static_cast<int>(v & 255)};
    };
    EXPECT_EQ(at(160, 90), kBlue);
    EXPECT_EQ(at(5, 5), kBackground);
    SDL_FreeSurface(argb);
    // Saving into a folder that does not exist fails with a reason instead of creating the folder.
    EXPECT_FALSE(saveScreenshot(display_.renderer(), dir_.file("no/such/folder/shot.png"), &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
