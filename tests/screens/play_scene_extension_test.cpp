// What the menu's flow adds to the play screen: the camera controller behind the board's zoom, the
// random background that covers the window, and the scene's loader.
#include <cmath>

#include "play/game_play_fixture.h"
#include "screens/camera_controller.h"
#include "screens/level_seams.h"
#include "screens/loading_scene.h"
#include "screens/main_menu.h"

namespace play_test {
namespace {

class PlaySceneExtensionTest : public GamePlayFixture {
  protected:
    void SetUp() override {
        GamePlayFixture::SetUp();
        registerMainScene(engine);
        putLevel("Misson", 1, onePairLevel());
    }
};

TEST_F(PlaySceneExtensionTest, TheBoardsZoomDrivesTheCameraAndItsResetUndoesIt) {
    open();
    ASSERT_NE(map, nullptr);
    const Camera& cam = engine.camera();
    const Vector3 start = cam.position;
    map->zoomCamera(Vector3(40.0f, 20.0f, -10.0f), 80.0f, 1.3f);
    stepSeconds(1.4);
    EXPECT_NEAR(cam.orthographicSize, 80.0f, 1.5f);
    EXPECT_GT(cam.position.x, start.x);
    map->resetCamera();
    EXPECT_EQ(cam.orthographicSize, 160.0f);
    EXPECT_EQ(cam.position, start);
}

// The next screen never inherits a lost level's close-up.
TEST_F(PlaySceneExtensionTest, LeavingAZoomedLevelGivesTheNextScreenTheFullView) {
    open();
    map->zoomCamera(Vector3(40.0f, 20.0f, -10.0f), 80.0f, 1.3f);
    stepSeconds(0.6);
    ASSERT_LT(engine.camera().orthographicSize, 150.0f);
    engine.scenes().load(kPlaySceneName);
    reopen();
    EXPECT_EQ(engine.camera().orthographicSize, 160.0f);
}

TEST_F(PlaySceneExtensionTest, TheBackgroundIsOneOfTheFourteenAndCoversTheWindow) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        engine.setScreenSize(w, h);
        open();
        Node* back = engine.find("Background");
        ASSERT_NE(back, nullptr);
        const Sprite* s = back->get<Sprite>();
        const int k = std::stoi(s->picture.substr(3));
        EXPECT_TRUE(k >= 1 && k <= 14) << s->picture;
        const Camera& cam = engine.camera();
        EXPECT_GE(s->size.y * back->localScale.y, 2.0f * cam.orthographicSize - 0.01f);
        EXPECT_GE(s->size.x * back->localScale.x, 2.0f * cam.halfWidth() - 0.01f);
        // The play screen's own loader, so its panels can start loads.
        EXPECT_NE(LoadingScene::loadingScreen.get(), nullptr);
    }
}

}  // namespace
}  // namespace play_test
