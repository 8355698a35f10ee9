// The two online screens without an online service, and a load that cannot start.
#include "screens/online_scenes.h"

#include <gtest/gtest.h>

#include "platform/ui_builder.h"
#include "scene_flow_fixture.h"

namespace screens_test {
namespace {

class OnlineScenesTest : public SceneFlowTest {
  protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        registerOnlineScenes(engine);  // in place of the stand-ins
    }
    std::string textAt(const std::string& path) {
        Node* n = engine.find(path);
        const Text* t = n ? n->get<Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }
};

TEST_F(OnlineScenesTest, BothSayThereIsNoOnlineServiceAndLeadBackToTheMenu) {
    for (const char* scene : {"OnlineMenu", "OnlinePlay"}) {
        SCOPED_TRACE(scene);
        open("Main");
        // Reached the way the game reaches them: through the menu's loader, behind its cover.
        if (std::string(scene) == "OnlineMenu")
            loader()->loadOnlineMenu();
        else
            loader()->loadOnlineMode();
        step(engine.scenes().backgroundLoadFrames + 2);
        ASSERT_EQ(active(), scene);
        EXPECT_EQ(textAt("Canvas/OnlineCard/txt_Message"), kNoOnlineService);
        ASSERT_NE(loader(), nullptr) << "its own loader, so the way back shows the cover";
        audio.clear();
        tap("Canvas/OnlineCard/btn_Back");
        EXPECT_EQ(audio.effects(), std::vector<std::string>{"sound_button_click"});
        step(engine.scenes().backgroundLoadFrames + 2);
        EXPECT_EQ(active(), "Main");
    }
}

TEST_F(OnlineScenesTest, TheCardFadesInWhenTheScreenOpens) {
    open("OnlineMenu");
    const Image* card = engine.find("Canvas/OnlineCard")->get<Image>();
    const float full = ui_look::kPanel.a;
    EXPECT_LT(card->colour.a, full * 0.5f);
    ::stepSeconds(engine, 0.6);
    EXPECT_FLOAT_EQ(card->colour.a, full);
}

TEST_F(OnlineScenesTest, TheBackKeyLeavesTheOnlineMenu) {
    open("OnlineMenu");
    engine.input().queueKeyDown("Escape");
    step(engine.scenes().backgroundLoadFrames + 2);
    engine.input().queueKeyUp("Escape");
    step();
    EXPECT_EQ(active(), "Main");
}

// A scene that is not there: the loader drops its cover again and the screen stays usable.
TEST(LoadingSceneFailure, ALoadThatCannotStartDropsTheCover) {
    setDebugLogSink([](const std::string&) {});
    MemoryPreferenceStore store;
    Save::bind(&store);
    RecordingAudioOut audio;
    {
        Engine engine;
        engine.setAudio(&audio);
        registerMainScene(engine);  // no online scenes registered
        engine.scenes().load("Main");
        stepFrames(engine, 2);
        LoadingScene* loader = LoadingScene::loadingScreen.get();
        ASSERT_NE(loader, nullptr);
        loader->loadOnlineMenu();
        EXPECT_FALSE(loader->background.get()->activeSelf());
        stepFrames(engine, engine.scenes().backgroundLoadFrames + 2);
        EXPECT_EQ(engine.scenes().activeScene(), "Main");
        EXPECT_FALSE(loader->background.get()->activeSelf());
        engine.setAudio(nullptr);
    }
}

}  // namespace
}  // namespace screens_test
