// The orthographic camera and the interface canvas: world, viewport, screen and canvas coordinates.
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "platform/canvas_scaler.h"

namespace {

// Checks coordinate conversions against known window sizes and by converting there and back. The
// helper compares x and y only, because viewport points carry depth in z; a test that cares about
// z checks it separately. The camera's scale comes from the window height alone, 160 units each
// way from the middle, while the visible width follows the aspect. The canvas instead takes the
// smaller of the window's two ratios to 1280 × 720, so the whole reference area fits.
void expectNear(Vector3 actual, Vector3 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

TEST(CameraTest, SizeOneSixtyShowsThreeHundredTwentyUnitsOnAWideWindow) {
    Camera cam;
    cam.setPixelSize(1280, 720);
    EXPECT_FLOAT_EQ(cam.aspect(), 16.0f / 9.0f);
    // 720 pixels over 320 units is 2.25, so the half width is 640 / 2.25, about 284.4 units.
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 2.25f);
    expectNear(cam.worldToScreenPoint({0, 0, 0}), {640, 360, 0});
    expectNear(cam.worldToScreenPoint({0, 160, 0}), {640, 720, 0});
    expectNear(cam.worldToScreenPoint({-cam.halfWidth(), -160, 0}), {0, 0, 0});
    expectNear(cam.worldToViewportPoint({cam.halfWidth(), 160, 0}), {1, 1, 0});
    EXPECT_FLOAT_EQ(cam.worldToViewportPoint({0, 0, 0}).z, 10.0f);  // in front of the camera at z −10
}

struct Window {
    int width, height;
};

class CameraRoundTrip : public ::testing::TestWithParam<Window> {};

TEST_P(CameraRoundTrip, WorldToScreenAndBackIsTheSamePoint) {
    Camera cam;
    cam.setPixelSize(GetParam().width, GetParam().height);
    cam.position = {12, -7, -10};
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{-150.5f, 93.25f, 0}, Vector3{300, -160, 0}}) {
        Vector3 screen = cam.worldToScreenPoint(p);
        Vector3 back = cam.screenToWorldPoint(screen);
        expectNear(back, p);
        EXPECT_NEAR(back.z, p.z, 1e-4f);
        expectNear(cam.viewportToWorldPoint(cam.worldToViewportPoint(p)), p);
    }
    // The view is always 320 units high, whatever the aspect.
    expectNear(
        cam.screenToWorldPoint({0, static_cast<float>(GetParam().height), 0}) - cam.screenToWorldPoint({}),
        {0, 320, 0});
}

INSTANTIATE_TEST_SUITE_P(Windows, CameraRoundTrip,
                         ::testing::Values(Window{1280, 720}, Window{2400, 1080}, Window{1080, 1920},
                                           Window{1024, 768}));

struct ScalerCase {
    int width, height;
    float scale, canvasWidth, canvasHeight;
};

class CanvasScaling : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScaling, TheWholeReferenceCanvasFitsAndTheRestIsExtraRoom) {
    const ScalerCase c = GetParam();
    CanvasScaler s(c.width, c.height);
    EXPECT_FLOAT_EQ(s.scale(), c.scale);
    EXPECT_FLOAT_EQ(s.width(), c.canvasWidth);
    EXPECT_FLOAT_EQ(s.height(), c.canvasHeight);
    // Canvas coordinates start at the middle of the window, so (0, 0) lands on half its pixel
    // size.
    expectNear(s.canvasToScreen({0, 0, 0}), {c.width / 2.0f, c.height / 2.0f, 0});
    expectNear(s.screenToCanvas(s.canvasToScreen({0, -165, 0})), {0, -165, 0});
    // Taking the difference drops the centre offset and leaves the size of the reference area: at
    // 2400 × 1080 that is 1920 × 1080 pixels, with 480 left over in width.
    expectNear(s.canvasToScreen({640, 360, 0}) - s.canvasToScreen({-640, -360, 0}),
               {1280 * c.scale, 720 * c.scale, 0});
}

// 2048 × 1536 gives ratios of 1.6 and about 2.13; the smaller wins, and 1536 / 1.6 = 960 leaves
// 240 extra units of height.
INSTANTIATE_TEST_SUITE_P(Windows, CanvasScaling,
                         ::testing::Values(ScalerCase{1280, 720, 1.0f, 1280, 720},
                                           ScalerCase{2560, 1440, 2.0f, 1280, 720},
                                           ScalerCase{2400, 1080, 1.5f, 1600, 720},
                                           ScalerCase{2048, 1536, 1.6f, 1280, 960}));

}  // namespace
