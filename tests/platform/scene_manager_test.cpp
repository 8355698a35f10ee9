// Scene loads: the switch at the end of a frame, background progress, persistent nodes, unknown names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/engine_steps.h"

namespace {

// Leaves a line in the trace when its node is destroyed, so that teardown of an old scene can be
// ordered against the building of a new one.
struct Goodbye : Behaviour {
    std::vector<std::string>* trace;
    explicit Goodbye(std::vector<std::string>* t) : trace(t) {}
    void onDestroy() override { trace->push_back(node().name + " destroyed"); }
};

class SceneManagerTest : public ::testing::Test {
  protected:
    // Registers two scenes that differ just in name and brings the first one up. The switch
    // happens at the end of a frame, so a step is needed before Main exists. Clearing the trace
    // then lets each test see the events of its own loads alone.
    SceneManagerTest() {
        engine.setLogSink([this](std::string_view m) { logged.emplace_back(m); });
        for (std::string name : {"Main", "GamePlay"}) {
            engine.scenes().registerScene(name, [this, name](Engine& e, Node& root) {
                trace.push_back("build " + name);
                EXPECT_EQ(&root, &e.sceneRoot());
                Node* n = e.createNode(name + "_controller");
                n->addBehaviour<Goodbye>(&trace);
                n->addChild("child");
            });
        }
        engine.scenes().load("Main");
        engine.step(kFrame60);
        trace.clear();
    }
    // Trace and log come before the engine so that they are destroyed after it, as the sink and
    // the Goodbye behaviours hold on to them.
    std::vector<std::string> trace;
    std::vector<std::string> logged;
    Engine engine;
};

TEST_F(SceneManagerTest, LoadAtOnceSwitchesAtTheEndOfTheFrame) {
    EXPECT_EQ(engine.scenes().activeScene(), "Main");
    ASSERT_NE(engine.find("Main_controller"), nullptr);

    struct Loader : Behaviour {
        bool sawOldSceneAfterLoad = false;
        std::shared_ptr<const SceneLoad> op;
        void update() override {
            // Requests the load once. Without this check each later update would ask for another
            // switch.
            if (op) return;
            op = engine().scenes().load("GamePlay");
            sawOldSceneAfterLoad = engine().find("Main_controller") != nullptr &&
                                   engine().scenes().activeScene() == "Main" && !op->isDone();
        }
    };
    Node* keeper = engine.createNode("loader");
    auto* loader = keeper->addBehaviour<Loader>();
    // The loader must survive the switch it causes, or the fields read below would belong to a
    // destroyed behaviour.
    engine.dontDestroyOnLoad(keeper);
    engine.step(kFrame60);

    EXPECT_TRUE(loader->sawOldSceneAfterLoad);
    EXPECT_TRUE(loader->op->isDone());
    EXPECT_EQ(loader->op->progress(), 1.0f);
    EXPECT_EQ(engine.scenes().activeScene(), "GamePlay");
    // The old scene is torn down before the new one is built, so two scenes' nodes do not exist
    // side by side.
    EXPECT_EQ(trace, (std::vector<std::string>{"Main_controller destroyed", "build GamePlay"}));
    EXPECT_EQ(engine.find("Main_controller"), nullptr);
    EXPECT_NE(engine.find("GamePlay_controller"), nullptr);
    EXPECT_NE(engine.find("loader"), nullptr);  // persistent
}

TEST_F(SceneManagerTest, ReloadingTheSameSceneBuildsAFreshCopy) {
    Node* before = engine.find("Main_controller");
    // A NodeRef tells whether the old node is gone. Comparing raw pointers would not, since the
    // new node could be given the same address.
    NodeRef beforeRef(before);
    engine.scenes().load("Main");
    engine.step(kFrame60);
    EXPECT_FALSE(beforeRef);
    EXPECT_NE(engine.find("Main_controller"), nullptr);
    EXPECT_EQ(engine.sceneRoot().childCount(), 1u);
}

TEST_F(SceneManagerTest, BackgroundLoadClimbsToNinetyPercentThenSwitches) {
    auto op = engine.scenes().loadAsync("GamePlay");
    std::vector<float> progress;
    std::vector<std::string> scenes;
    for (int i = 0; i < 5; ++i) {
        engine.step(kFrame60);
        progress.push_back(op->progress());
        scenes.push_back(engine.scenes().activeScene());
    }
    // Progress rises by 0.3 per frame up to 0.9, and the jump to 1.0 comes in the same step as the
    // switch. The tolerance absorbs float rounding of those values.
    EXPECT_THAT(progress, ::testing::Pointwise(::testing::FloatNear(1e-6f), {0.3f, 0.6f, 0.9f, 1.0f, 1.0f}));
    EXPECT_EQ(scenes, (std::vector<std::string>{"Main", "Main", "Main", "GamePlay", "GamePlay"}));
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(engine.scenes().isLoading());
}

TEST_F(SceneManagerTest, PersistentNodesAndTheirRoutinesSurviveWhileTheSceneOnesStop) {
    Node* ads = engine.createNode("AdsManager");
    engine.dontDestroyOnLoad(ads);
    int adTicks = 0, sceneTicks = 0;
    // Builds a routine around a counter owned by the caller. The lambda keeps a reference to it,
    // so the counter must outlive every step that can run the routine.
    auto ticker = [](int& ticks) {
        return [&ticks]() -> Routine {
            while (true) {
                co_await NextFrame{};
                ++ticks;
            }
        };
    };
    engine.start(ads, ticker(adTicks));
    engine.start(engine.find("Main_controller"), ticker(sceneTicks));
    engine.scenes().load("GamePlay");
    stepFrames(engine, 5);
    EXPECT_EQ(adTicks, 5);
    EXPECT_EQ(sceneTicks, 1);  // it ran in the frame of the switch, then never again
    EXPECT_EQ(engine.find("AdsManager"), ads);
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndChangesNothing) {
    auto op = engine.scenes().load("OnlineMenu");
    // A failed request still returns an object that can be asked. It reports failure at once and
    // never becomes done, so code waiting on isDone() alone would wait forever.
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(logged.size(), 1u);
    stepFrames(engine, 5);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.scenes().activeScene(), "Main");
    EXPECT_NE(engine.find("Main_controller"), nullptr);
    EXPECT_TRUE(trace.empty());
}

TEST_F(SceneManagerTest, TheLatestRequestWins) {
    auto first = engine.scenes().loadAsync("GamePlay");
    // Lets the background load get under way, so the second request replaces one in progress and
    // not just one queued in the same frame. The replaced operation stays not done.
    engine.step(kFrame60);
    auto second = engine.scenes().load("Main");
    engine.step(kFrame60);
    EXPECT_TRUE(second->isDone());
    EXPECT_FALSE(first->isDone());
    EXPECT_EQ(engine.scenes().activeScene(), "Main");
}

}  // namespace

TEST_F(SceneManagerTest, ExtensionsBuildAfterTheSceneInTheOrderAdded) {
    // The tag is captured by value because the loop variable is gone when the extension runs.
    // Looking up the controller inside it shows that the scene's own builder has finished by then.
    for (std::string tag : {"shop", "gift"})
        engine.scenes().addExtension("GamePlay", [this, tag](Engine& e, Node&) {
            trace.push_back("extend " + tag +
                            (e.find("GamePlay_controller") ? " after build" : " too early"));
        });
    engine.scenes().load("GamePlay");
    engine.step(kFrame60);
    EXPECT_EQ(trace, (std::vector<std::string>{"Main_controller destroyed", "build GamePlay",
                                               "extend shop after build", "extend gift after build"}));
}
