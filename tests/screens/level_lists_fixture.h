// A headless engine at 1280 x 720 (one pixel per canvas unit) with Save on a memory store, stand-in
// "Main" and "GamePlay" scenes, and touches queued through the engine's input like a real finger.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/key_table.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/memory_preference_store.h"
#include "play/game_static.h"
#include "screens/level_scenes.h"
#include "screens/level_seams.h"
#include "support/engine_steps.h"
#include "support/test_calls.h"

namespace levels_test {

class LevelListsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        setDebugLogSink([this](const std::string& line) { logs.push_back(line); });
        Save::bind(&store);
        engine.setScreenSize(1280, 720);
        engine.scenes().registerScene("Main", [](Engine&, Node&) {});
        engine.scenes().registerScene("GamePlay", [](Engine&, Node&) {});
        registerLevelScenes(engine);
    }

    // Loads the scene and runs the frame whose starts build the list.
    void open(const char* scene) {
        engine.scenes().load(scene);
        step();
        step();
    }
    void step(int frames = 1) { stepFrames(engine, frames); }

    // Where a node's centre is on the window, in pixels.
    Vector3 pixelOf(const Node* n) const { return engine.spaceToScreenOf(*n, n->position()); }
    static Vector3 pixelAtCanvas(float x, float y) { return {x + 640.0f, y + 360.0f, 0.0f}; }

    void tap(Vector3 pixel) {
        engine.input().queueTap(pixel.x, pixel.y);
        step();
    }
    void tap(const Node* n) { tap(pixelOf(n)); }

    // A finger put down at `from`, moved by `by` at once, held there for `frames` frames, then lifted:
    // the drag lasts exactly `frames` frames from its first move to its release.
    void drag(Vector3 from, Vector3 by, int frames) {
        engine.input().queueTouch(TouchPhase::Began, from.x, from.y);
        step();
        Vector3 to = from + by;
        engine.input().queueTouch(TouchPhase::Moved, to.x, to.y);
        step();
        for (int i = 1; i < frames; ++i) step();
        engine.input().queueTouch(TouchPhase::Ended, to.x, to.y);
        step();
    }

    bool sawLog(const std::string& text) const {
        for (const std::string& l : logs)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    MemoryPreferenceStore store;
    // Before the engine: the log sink writes here, and the calls are taken here, until it is gone.
    std::vector<std::string> logs;
    TestCalls calls;
    Engine engine;
};

}  // namespace levels_test
