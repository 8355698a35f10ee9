// The order of one frame's phases, and what each phase sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/engine_steps.h"

namespace {

using Trace = std::vector<std::string>;

// Records phase names into one shared trace, so a single comparison checks a whole frame.
// Behaviours, a button, two routines, a tween, an animator clip and the renderer all write to the
// same vector, which is declared before the engine and so outlives it. Recorder also destroys its
// victim in the second frame, which brings the deferred onDestroy into the trace. Later tests use
// small local behaviours to check update order and activity, and a body to check the fixed step.
struct Recorder : Behaviour {
    Recorder(Trace* t, Node* v) : trace(t), victim(v) {}
    Trace* trace;
    Node* victim;
    void awake() override { trace->push_back("awake"); }
    void start() override { trace->push_back("start"); }
    void fixedUpdate() override { trace->push_back("fixed"); }
    void update() override {
        trace->push_back("update");
        // destroy() only marks the node here; its onDestroy comes later in the same frame.
        if (engine().frameCount() == 2 && victim) victim->destroy();
    }
};

struct DestroyLogger : Behaviour {
    Trace* trace;
    void onDestroy() override { trace->push_back("destroy"); }
};

struct TraceRenderer : RenderBackend {
    Trace* trace;
    void render(const Engine&) override { trace->push_back("render"); }
};

TEST(EngineOrderTest, OneFrameRunsItsPhasesInOrder) {
    Trace trace;
    Engine engine;
    TraceRenderer renderer;
    renderer.trace = &trace;
    engine.setRenderBackend(&renderer);

    Node* canvas = engine.createNode("Canvas");
    canvas->add<Canvas>();
    Node* button = canvas->addChild("btn");
    button->add<Button>().hitSize = {100, 100};
    button->get<Button>()->addListener([&] { trace.push_back("click"); });

    Node* victim = engine.createNode("victim");
    victim->addBehaviour<DestroyLogger>()->trace = &trace;

    Node* actor = engine.createNode("actor");
    actor->addBehaviour<Recorder>(&trace, victim);

    engine.start(actor, [&]() -> Routine {
        while (true) {
            // The wait comes before the push, so starting the routine records nothing and the
            // trace still holds only awake before the first step.
            co_await NextFrame{};
            trace.push_back("routine");
        }
    });
    engine.start(actor, [&]() -> Routine {
        while (true) {
            co_await EndOfFrame{};
            trace.push_back("end of frame");
        }
    });
    engine.tweens().value(actor, 0, 1, 100).setOnUpdate([&](float) { trace.push_back("tween"); });
    actor->add<Animator>().addClip({"Idle", 1.0f, true, [&](Node&, float) { trace.push_back("animator"); }});
    actor->get<Animator>()->play("Idle");

    // awake runs inside addBehaviour, before any step, while start waits for the first frame.
    EXPECT_EQ(trace, (Trace{"awake"}));
    engine.step(0.02);
    EXPECT_EQ(trace, (Trace{"awake", "start", "fixed", "update", "routine", "tween", "animator",
                            "end of frame", "render"}));

    trace.clear();
    // Pixel (640, 360) is the middle of the 1280 × 720 window, where a button left at its default
    // position sits.
    engine.input().queueTap(640, 360);
    engine.step(0.02);
    // start does not repeat, the click comes ahead of the fixed step, and the victim destroyed
    // during update reports only after the end-of-frame routine, yet before rendering.
    EXPECT_EQ(trace, (Trace{"click", "fixed", "update", "routine", "tween", "animator", "end of frame",
                            "destroy", "render"}));
}

TEST(EngineOrderTest, BehavioursUpdateInCreationOrderAndNewOnesWaitForTheNextFrame) {
    Trace trace;
    Engine engine;
    struct Named : Behaviour {
        Trace* trace = nullptr;
        std::string name;
        bool spawn = false;
        Named(Trace* t, std::string n, bool s = false) : trace(t), name(std::move(n)), spawn(s) {}
        void start() override { trace->push_back(name + ".start"); }
        void update() override {
            trace->push_back(name);
            if (spawn) {
                spawn = false;
                engine().createNode("late")->addBehaviour<Named>(trace, "late");
            }
        }
    };
    Node* second = engine.createNode("second");
    Node* first = engine.createNode("first");
    second->addBehaviour<Named>(&trace, "b1", true);
    first->addBehaviour<Named>(&trace, "a1");
    second->addBehaviour<Named>(&trace, "b2");
    // A first frame of 1/60 s holds no fixed step of 0.02 s, so each start runs just before its
    // own first update. Order follows the addBehaviour calls, not the nodes: b2 shares a node with
    // b1 but runs after a1.
    engine.step(kFrame60);
    EXPECT_EQ(trace, (Trace{"b1.start", "b1", "a1.start", "a1", "b2.start", "b2"}));
    trace.clear();
    engine.step(kFrame60);  // this frame holds a fixed step, and start() comes before those
    EXPECT_EQ(trace, (Trace{"late.start", "b1", "a1", "b2", "late"}));
    trace.clear();
    engine.step(kFrame60);
    EXPECT_EQ(trace, (Trace{"b1", "a1", "b2", "late"}));
}

TEST(EngineOrderTest, DisabledAndInactiveBehavioursAreSkippedAndStartWaitsForTheirFirstUpdate) {
    Engine engine;
    struct Counter : Behaviour {
        int starts = 0, updates = 0, enables = 0, disables = 0;
        void start() override { ++starts; }
        void update() override { ++updates; }
        void onEnable() override { ++enables; }
        void onDisable() override { ++disables; }
    };
    Node* panel = engine.createNode("panel");
    Node* item = panel->addChild("item");
    auto* c = item->addBehaviour<Counter>();
    EXPECT_EQ(c->enables, 1);
    panel->setActive(false);
    EXPECT_EQ(c->disables, 1);
    stepFrames(engine, 3);
    EXPECT_EQ(c->starts, 0);
    panel->setActive(true);
    EXPECT_EQ(c->enables, 2);
    c->enabled = false;
    stepFrames(engine, 3);
    EXPECT_EQ(c->updates, 0);
    c->enabled = true;
    stepFrames(engine, 3);
    // The six skipped frames are not made up later: start has run once and update three times, one
    // for each enabled frame.
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 3);
}

TEST(EngineOrderTest, BodiesFallAndTakeAPushOnTheFixedStep) {
    Engine engine;
    Node* ball = engine.createNode("ball");
    Body& body = ball->add<Body>();
    body.gravityScale = 0.0f;
    body.addForce({100.0f, 0.0f});
    engine.step(0.02);
    EXPECT_FLOAT_EQ(body.velocity.x, 2.0f);  // 100 / 1 × 0.02
    // The position uses the new velocity: 2 × 0.02 = 0.04. Moving by the old velocity would have
    // left the ball at 0 after this step.
    EXPECT_FLOAT_EQ(ball->position().x, 0.04f);
    engine.step(0.02);
    EXPECT_FLOAT_EQ(ball->position().x, 0.08f);  // the push was once

    body.gravityScale = 1.0f;
    engine.step(0.02);
    EXPECT_LT(body.velocity.y, 0.0f);
}

}  // namespace
