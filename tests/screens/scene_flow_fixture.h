// A headless engine with the real "Main" and stand-ins for every other scene, stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "persistence/const.h"
#include "persistence/custom_debug.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/memory_preference_store.h"
#include "platform/recording_audio_out.h"
#include "screens/dont_destroy.h"
#include "screens/level_seams.h"
#include "screens/loading_scene.h"
#include "screens/main_menu.h"
#include "screens/main_scene_ui.h"
#include "screens/redirect_controller.h"
#include "support/engine_steps.h"
#include "support/scaled_random.h"

namespace screens_test {

class SceneFlowTest : public ::testing::Test {
  protected:
    // The scenes other screens build; each stand-in only counts its builds.
    inline static const std::vector<std::string> kStandIns = {"Level", "LevelSence", "GamePlay",
                                                              "Help",  "OnlineMenu", "OnlinePlay"};

    void SetUp() override {
        setDebugLogSink([](const std::string&) {});
        Save::bind(&store);
        engine.setAudio(&audio);
        for (const std::string& name : kStandIns)
            engine.scenes().registerScene(name, [this, name](Engine&, Node&) { ++builds[name]; });
        registerMainScene(engine);
    }

    void TearDown() override { engine.setAudio(nullptr); }

    void step(int frames = 1) { stepFrames(engine, frames); }
    // Loads a scene at once and runs the frame that builds it and the one that starts it.
    void open(const std::string& scene) {
        engine.scenes().load(scene);
        step(2);
        ASSERT_EQ(engine.scenes().activeScene(), scene);
    }
    const std::string& active() { return engine.scenes().activeScene(); }
    LoadingScene* loader() const { return LoadingScene::loadingScreen.get(); }
    bool logged(const std::string& line) const {
        return CustomDebug::pDocument.find(line) != std::string::npos;
    }

    // Taps the middle of a canvas node.
    void tap(const std::string& path) {
        Node* n = engine.find(path);
        ASSERT_NE(n, nullptr) << path;
        Vector3 px = engine.spaceToScreenOf(*n, n->position());
        engine.input().queueTap(px.x, px.y);
        step();
    }

    MemoryPreferenceStore store;
    RecordingAudioOut audio;
    Engine engine;
    std::map<std::string, int> builds;
};

}  // namespace screens_test
