// A headless engine with a hand-set wall clock, Save on a memory store, and the item seams recorded.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "persistence/change_counters.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/memory_preference_store.h"
#include "platform/wall_clock.h"
#include "play/game_static.h"
#include "play/item_controller.h"
#include "support/engine_steps.h"
#include "support/test_calls.h"

namespace play_test {

class PlayFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        setDebugLogSink([](const std::string&) {});
        Save::bind(&store);
        calls.itemShopTo = [this] { ++shopOpened; };
        calls.itemNoticeTo = [this](const std::string& text, float seconds) {
            toasts.emplace_back(text, seconds);
        };
        calls.install();
        engine.setWallClock(wallClock);
    }

    void step(int frames = 1) { stepFrames(engine, frames); }
    void stepSeconds(double seconds) { ::stepSeconds(engine, seconds); }

    // A node carrying a Text, for labels.
    Node* textNode(const std::string& name, Node* parent = nullptr) {
        Node* n = engine.createNode(name, parent);
        n->add<Text>();
        return n;
    }
    static std::string textOf(const Node* n) { return n->get<Text>()->text; }

    ManualWallClock wallClock;
    MemoryPreferenceStore store;
    // Before the engine, which may still call them while it goes.
    int shopOpened = 0;
    std::vector<std::pair<std::string, float>> toasts;
    TestCalls calls;
    Engine engine;
};

}  // namespace play_test
