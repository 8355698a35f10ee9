// The leave panel: its buttons go through the loading screen's operations, and without a loading
// screen they load the scenes it would.
#include "screens/play_off_ui.h"

#include <gtest/gtest.h>

#include <functional>

#include "screens/level_seams.h"
#include "screens/loading_scene.h"
#include "screens/main_menu.h"
#include "sound_fixture.h"

namespace sound_test {
namespace {

class PlayOffUITest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        for (const char* scene : {"LevelSence", "Help"})
            engine.scenes().registerScene(scene, [](Engine&, Node&) {});
        putLevel("Misson", 1, play_test::onePairLevel());
        openLeavePanel();
    }
    // Reached from the pause panel, which stops the clock.
    void openLeavePanel() {
        open();
        click("Canvas/TopBar/btn_Setting");
        click("Canvas/pn_Setting/PauseBar/btn_home");
        ASSERT_TRUE(shown("pn_PlayOff"));
    }
    // The scene active after a load asked now has had time to finish, in background or not.
    std::string sceneAfterLoad() {
        step(engine.scenes().backgroundLoadFrames + 2);
        return engine.scenes().activeScene();
    }
};

TEST_F(PlayOffUITest, ButtonsCallTheLoadingScreenWithTheClockRunning) {
    struct Case {
        const char* button;
        const char* loader;
    };
    for (Case c : {Case{"btnLevelSelect", "loadLevelMode"}, Case{"btnMainMenu", "loadMain"}}) {
        SCOPED_TRACE(c.button);
        std::vector<std::string> calls;
        this->calls.levelListTo = [&] { calls.push_back("loadLevelMode"); };
        this->calls.menuTo = [&] { calls.push_back("loadMain"); };
        audio.clear();
        click(std::string("Canvas/pn_PlayOff/PlayOffUI/") + c.button);
        EXPECT_EQ(calls, std::vector<std::string>{c.loader});
        EXPECT_EQ(audio.effects(), std::vector<std::string>{"sound_button_click"});
        EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
        engine.setTimeScale(0.0);
    }
}

TEST_F(PlayOffUITest, WithoutALoadingScreenTheScenesAreLoadedDirectly) {
    struct Case {
        const char* button;
        int tutorial;  // the stored "tutorial" flag
        const char* scene;
        bool atOnce;
    };
    const Case cases[] = {
        {"btnLevelSelect", 0, "Help", true},  // the tutorial first
        {"btnLevelSelect", 1, "LevelSence", false},
        {"btnMainMenu", 0, "Main", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        store.setInt("tutorial", c.tutorial);
        openLeavePanel();
        click(std::string("Canvas/pn_PlayOff/PlayOffUI/") + c.button);
        step();
        EXPECT_EQ(engine.scenes().activeScene() == c.scene, c.atOnce);
        EXPECT_EQ(sceneAfterLoad(), c.scene);
    }
    // Already there: nothing is loaded again.
    PlayOffLoader::loadMainDirect(engine);
    EXPECT_FALSE(engine.scenes().isLoading());
}

// In the game the menu's flow puts a loader in every scene; the level list goes through it, behind its
// cover, and a player who never saw the tutorial meets it from its first step.
TEST_F(PlayOffUITest, InTheGameTheLevelListGoesThroughTheScenesLoader) {
    registerMainScene(engine);
    struct Case {
        int tutorial;
        const char* scene;
        bool atOnce;
    };
    for (Case c : {Case{0, "Help", true}, Case{1, "LevelSence", false}}) {
        SCOPED_TRACE(c.scene);
        store.setInt("tutorial", c.tutorial);
        PlayModes::tutorialMode = 1;
        openLeavePanel();
        LoadingScene* loader = LoadingScene::loadingScreen.get();
        ASSERT_NE(loader, nullptr);
        Node* cover = loader->background.get();
        ASSERT_NE(cover, nullptr);
        click("Canvas/pn_PlayOff/PlayOffUI/btnLevelSelect");
        EXPECT_TRUE(cover->activeSelf());
        EXPECT_EQ(loader->async != nullptr, !c.atOnce);
        if (c.atOnce) {
            EXPECT_EQ(PlayModes::tutorialMode, 0);
        }
        EXPECT_EQ(sceneAfterLoad(), c.scene);
    }
}

TEST_F(PlayOffUITest, StayClosesThePanelOnly) {
    click("Canvas/pn_PlayOff/PlayOffUI/btnStay");
    EXPECT_FALSE(shown("pn_PlayOff"));
    EXPECT_TRUE(shown("pn_Setting"));
    EXPECT_EQ(engine.scenes().activeScene(), "GamePlay");
}

}  // namespace
}  // namespace sound_test
