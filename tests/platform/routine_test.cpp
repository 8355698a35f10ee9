// Waiting routines: when each wait resumes, nesting, order, and never resuming into a dead owner.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/engine_steps.h"

namespace {

// Counts its own destruction, to see that a stopped routine's frame is really freed.
struct FrameProbe {
    // Points at a counter in the test body, because the probe itself dies with the coroutine frame
    // and could not be asked afterwards.
    int* destroyed;
    ~FrameProbe() { ++*destroyed; }
};

class RoutineTest : public ::testing::Test {
  protected:
    // The sink is set in the constructor body, after the members are built, so anything logged
    // while creating the owner node would not land in `logged`.
    RoutineTest() {
        engine.setLogSink([this](std::string_view m) { logged.emplace_back(m); });
    }
    // The frame numbers at which the routine passed each mark.
    std::vector<std::uint64_t> marks;
    // Declared before the engine on purpose: members are destroyed in reverse order, so the
    // vectors still exist if the engine logs or resumes something while it is torn down.
    std::vector<std::string> logged;
    Engine engine;
    Node* owner = engine.createNode("owner");

    void mark() { marks.push_back(engine.frameCount()); }
};

// A free coroutine keeps its own copy of `seconds` in its frame, but holds the engine and the
// vector by reference. Both must outlive the routine, which the fixture's members do.
Routine waitThenMark(Engine& e, float seconds, std::vector<std::uint64_t>& marks) {
    co_await Wait{seconds};
    marks.push_back(e.frameCount());
}

// The expected count is relative to the frame in which the wait begins. The stream operator lets a
// failing case print its numbers instead of raw bytes.
struct WaitCase {
    float seconds;
    double dt;
    std::uint64_t framesUntilResume;
    friend std::ostream& operator<<(std::ostream& os, const WaitCase& c) {
        return os << "Wait " << c.seconds << " at dt " << c.dt << " -> " << c.framesUntilResume << " frames";
    }
};

class WaitTiming : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// The wait starts on frame 3, so a count of 2 must show up as mark 5. The five frames stepped
// beyond the expected one let a late resume be seen as a wrong number instead of a missing mark.
TEST_P(WaitTiming, ResumesOnTheFirstFrameThatReachesTheSeconds) {
    const WaitCase c = GetParam();
    stepFrames(engine, 3, c.dt);  // the count is relative to the frame the wait began in
    engine.start(owner, waitThenMark(engine, c.seconds, marks));
    stepFrames(engine, static_cast<int>(c.framesUntilResume) + 5, c.dt);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0], 3 + c.framesUntilResume);
}

// A wait ends on the first frame whose summed time reaches it: 0.02 s at 60 fps has 0.0167 s after
// one frame and 0.0333 s after two, so it takes 2. Even a zero wait costs one frame. The 0.3 s
// case is a rounding trap: 0.3f is slightly more than 0.3 as a double, yet it must still end after
// three frames of 0.1 s and not slip to a fourth.
INSTANTIATE_TEST_SUITE_P(Delays, WaitTiming,
                         ::testing::Values(WaitCase{0.01f, 1.0 / 60, 1},  // the pair removal delay
                                           WaitCase{0.0f, 1.0 / 60, 1}, WaitCase{0.001f, 1.0 / 60, 1},
                                           WaitCase{0.016f, 1.0 / 60, 1}, WaitCase{0.02f, 1.0 / 60, 2},
                                           WaitCase{0.35f, 1.0 / 60, 21}, WaitCase{1.0f, 1.0 / 60, 60},
                                           WaitCase{0.1f, 0.1, 1}, WaitCase{0.3f, 0.1, 3},
                                           WaitCase{0.05f, 0.02, 3}, WaitCase{5.0f, 0.25, 20}));

TEST_F(RoutineTest, BodyRunsAtStartUpToItsFirstWait) {
    engine.start(owner, [this]() -> Routine {
        mark();
        co_await NextFrame{};
        mark();
    });
    // Frame 0 is recorded before any step, which shows that start() itself runs the body up to its
    // first co_await.
    EXPECT_EQ(marks, (std::vector<std::uint64_t>{0}));
    engine.step(kFrame60);
    EXPECT_EQ(marks, (std::vector<std::uint64_t>{0, 1}));
}

TEST_F(RoutineTest, WaitsBegunDuringAFrameNeverResumeInThatSameFrame) {
    // As the game starts them: from a behaviour's update, and again from inside the routine phase.
    struct Starter : Behaviour {
        std::vector<std::uint64_t>* marks;
        void update() override {
            // Update runs every frame, so this check makes the routine start exactly once, during
            // frame 2.
            if (engine().frameCount() != 2) return;
            engine().start(&node(), [this]() -> Routine {
                co_await NextFrame{};
                marks->push_back(engine().frameCount());
                co_await Wait{0.0f};
                marks->push_back(engine().frameCount());
                co_await FixedStep{};
                marks->push_back(engine().frameCount());
            });
        }
    };
    // The pointer has no initial value, so it must be set before the engine steps and the routine
    // writes through it.
    owner->addBehaviour<Starter>()->marks = &marks;
    stepFrames(engine, 6, 0.02);
    // Started in frame 2, the routine takes one frame per wait: NextFrame gives 3, the zero wait
    // begun in 3 gives 4, and the fixed step begun in 4 gives 5. Frames of 0.02 s are long enough
    // to hold a fixed step each time, so the last wait adds no extra frame.
    EXPECT_EQ(marks, (std::vector<std::uint64_t>{3, 4, 5}));
}

TEST_F(RoutineTest, ChainOfWaitsFollowsThePairTimeline) {
    // 0.01 s, one frame, 0.01 s: three consecutive frames at 60 fps.
    engine.start(owner, [this]() -> Routine {
        co_await Wait{0.01f};
        mark();
        co_await NextFrame{};
        mark();
        co_await Wait{0.01f};
        mark();
        for (int i = 0; i < 3; ++i) co_await Wait{0.001f};  // one frame each
        mark();
    });
    stepFrames(engine, 10);
    // The first three waits end on frames 1, 2 and 3. The loop then uses up 4, 5 and 6, and the
    // mark after it records just the last of these.
    EXPECT_EQ(marks, (std::vector<std::uint64_t>{1, 2, 3, 6}));
}

TEST_F(RoutineTest, WaitOfOneFrameTimePlusALittleRoundsTheWayTheGameExpects) {
    // One step first, so that deltaTime() reports a real frame time. The wait then begins in frame
    // 1 and lasts 1/60 + 0.05 s, which is 4/60 s, so it must end four frames later, on frame 5. It
    // sits right on a frame boundary, where a small rounding error could push it to frame 6.
    engine.step(kFrame60);
    engine.start(owner, [this]() -> Routine {
        co_await Wait{engine.deltaTime() + 0.05f};  // the reshuffle's "frame time + 0.05 s"
        mark();
    });
    stepFrames(engine, 10);
    EXPECT_EQ(marks, (std::vector<std::uint64_t>{5}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOnes) {
    // Zero serves as "not resumed yet". It cannot be confused with a real result, as a wait begun
    // in frame 0 ends on frame 1 at the earliest.
    std::uint64_t scaledAt = 0, realAt = 0;
    engine.start(owner, [&]() -> Routine {
        co_await Wait{0.1f};
        scaledAt = engine.frameCount();
    });
    engine.start(owner, [&]() -> Routine {
        co_await WaitRealtime{0.1f};
        realAt = engine.frameCount();
    });
    engine.setTimeScale(0.0);
    stepFrames(engine, 60);
    EXPECT_EQ(realAt, 6u);
    EXPECT_EQ(scaledAt, 0u);
    engine.setTimeScale(1.0);
    stepFrames(engine, 10);
    // Sixty frames at scale 0 add nothing to the scaled wait. Once the scale is back to 1 it still
    // needs its full 0.1 s, six frames at 60 fps, hence 60 + 6.
    EXPECT_EQ(scaledAt, 66u);
}

TEST_F(RoutineTest, HalfTimeScaleDoublesAScaledWait) {
    engine.setTimeScale(0.5);
    engine.start(owner, waitThenMark(engine, 0.5f, marks));
    stepFrames(engine, 20, 0.05);
    // At half scale a frame of 0.05 s counts as 0.025 s, and 0.5 / 0.025 is 20 frames.
    EXPECT_EQ(marks, (std::vector<std::uint64_t>{20}));
}

// Pairs a frame length with the frame on which a FixedStep wait begun in frame 0 should resume.
struct FixedCase {
    double dt;
    std::uint64_t resumeFrame;
    friend std::ostream& operator<<(std::ostream& os, const FixedCase& c) {
        return os << "dt " << c.dt << " -> frame " << c.resumeFrame;
    }
};

class FixedStepWait : public RoutineTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepWait, ResumesOnTheFirstLaterFrameHoldingAFixedStep) {
    engine.start(owner, [this]() -> Routine {
        co_await FixedStep{};
        mark();
    });
    stepFrames(engine, 6, GetParam().dt);
    EXPECT_EQ(marks, (std::vector<std::uint64_t>{GetParam().resumeFrame}));
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, FixedStepWait,
                         ::testing::Values(FixedCase{0.02, 1}, FixedCase{0.05, 1}, FixedCase{1.0 / 60, 2},
                                           FixedCase{0.01, 2}, FixedCase{0.005, 4}));

TEST_F(RoutineTest, FixedStepNeverComesWhilePaused) {
    engine.setTimeScale(0.0);
    engine.start(owner, [this]() -> Routine {
        co_await FixedStep{};
        mark();
    });
    // Fixed steps are fed by scaled time, so at scale 0 none comes due however many frames pass.
    stepFrames(engine, 30);
    EXPECT_TRUE(marks.empty());
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndInsideTheParent) {
    std::vector<std::string> trace;
    // The name is a by-value parameter, so each child's frame keeps its own copy across the wait.
    // The lambda object must outlive its routines as well, since a coroutine lambda reaches its
    // captures through that object.
    auto child = [&](std::string name) -> Routine {
        trace.push_back(name + " starts " + std::to_string(engine.frameCount()));
        co_await Wait{0.1f};
        trace.push_back(name + " ends " + std::to_string(engine.frameCount()));
    };
    engine.start(owner, [&]() -> Routine {
        trace.push_back("parent starts");
        co_await child("first");
        trace.push_back("parent between " + std::to_string(engine.frameCount()));
        co_await child("second");
        co_await NextFrame{};
        trace.push_back("parent ends " + std::to_string(engine.frameCount()));
    });
    stepFrames(engine, 20);
    // The repeated frame numbers are the point. A child begins in the frame its parent awaits it,
    // and the parent goes on in the frame the child ends, so nesting costs no frame of its own: 0
    // to 6, 6 to 12, then one more for NextFrame.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"parent starts", "first starts 0", "first ends 6", "parent between 6",
                                        "second starts 6", "second ends 12", "parent ends 13"}));
}

TEST_F(RoutineTest, NestedRoutineWithoutWaitsReturnsAtOnce) {
    auto quick = [&]() -> Routine {
        mark();
        co_return;
    };
    engine.start(owner, [&]() -> Routine {
        co_await quick();
        co_await quick();
        mark();
    });
    // All three marks fall in frame 0, before any step, and nothing is left active: awaiting a
    // child that has no waits does not park the parent.
    EXPECT_EQ(marks, (std::vector<std::uint64_t>{0, 0, 0}));
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, DueRoutinesResumeInTheOrderTheyParked) {
    std::string order;
    // Both are due on frame 2; A parked first (at start), B parked later (at frame 1).
    engine.start(owner, [&]() -> Routine {
        co_await Wait{0.2f};
        order += "A";
    });
    engine.start(owner, [&]() -> Routine {
        co_await Wait{0.1f};
        order += "b";
        co_await Wait{0.1f};
        order += "B";
    });
    engine.start(owner, [&]() -> Routine {
        co_await Wait{0.2f};
        order += "C";
    });
    stepFrames(engine, 3, 0.1);
    // In frame 1 the second routine writes "b" and parks again, now behind C, which has been
    // parked since start. In frame 2 all three are due and run as A, C, B. Ordering by start order
    // instead would give "bABC".
    EXPECT_EQ(order, "bACB");
}

TEST_F(RoutineTest, StoppedByHandleNeverResumesAndFreesItsFrame) {
    int destroyed = 0;
    RoutineHandle h = engine.start(owner, [&]() -> Routine {
        FrameProbe probe{&destroyed};
        co_await Wait{0.05f};
        mark();
    });
    EXPECT_TRUE(h.isRunning());
    engine.step(kFrame60);
    h.stop();
    EXPECT_FALSE(h.isRunning());
    stepFrames(engine, 10);
    EXPECT_TRUE(marks.empty());
    // Read after the extra frames, so the test requires that the frame is freed exactly once but
    // does not fix whether stop() or a later step frees it.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutineTest, AnEarlierRoutineCanStopALaterOneDueInTheSameFrame) {
    // Declared ahead of both routines because the first captures it by reference. It is assigned
    // before the first step, so the stop in frame 1 hits a live handle. Both routines are due in
    // that frame and the stopper parked first, so it runs first.
    RoutineHandle later;
    engine.start(owner, [&]() -> Routine {
        co_await NextFrame{};
        later.stop();
    });
    later = engine.start(owner, [&]() -> Routine {
        co_await NextFrame{};
        mark();
    });
    stepFrames(engine, 3);
    EXPECT_TRUE(marks.empty());
}

TEST_F(RoutineTest, StopAllStopsOnlyTheOwnersRoutines) {
    Node* other = engine.createNode("other");
    engine.start(owner, waitThenMark(engine, 0.05f, marks));
    engine.start(other, [&]() -> Routine {
        co_await Wait{0.05f};
        // 100 is a tag, not a frame number: it tells the other node's routine apart from the
        // stopped one.
        marks.push_back(100);
    });
    engine.stopAll(owner);
    stepFrames(engine, 10);
    EXPECT_EQ(marks, (std::vector<std::uint64_t>{100}));
}

TEST_F(RoutineTest, DestroyedOwnerStopsTheRoutineAndFreesItsFrameBeforeTheNode) {
    int destroyed = 0;
    bool ownerAliveWhenFrameFreed = false;
    NodeRef ownerRef(owner);
    // Samples the node reference at the moment the coroutine frame is destroyed. A non-null result
    // there proves that the frame went before the node, so destructors in a routine can still
    // reach their owner.
    struct OwnerWatch {
        NodeRef* ref;
        bool* alive;
        ~OwnerWatch() { *alive = ref->get() != nullptr; }
    };
    engine.start(owner, [&]() -> Routine {
        FrameProbe probe{&destroyed};
        OwnerWatch watch{&ownerRef, &ownerAliveWhenFrameFreed};
        co_await Wait{0.1f};
        mark();
    });
    engine.step(kFrame60);
    owner->destroy();
    EXPECT_EQ(destroyed, 0);  // deferred to the end of the frame
    engine.step(kFrame60);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(ownerAliveWhenFrameFreed);
    EXPECT_EQ(ownerRef.get(), nullptr);
    // Runs well past the 0.1 s wait, so a routine left in the queue would have had its chance to
    // resume.
    stepFrames(engine, 20);
    EXPECT_TRUE(marks.empty());
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnOwnerGoesOnlyToItsNextWait) {
    int destroyed = 0;
    std::vector<std::string> trace;
    engine.start(owner, [&]() -> Routine {
        FrameProbe probe{&destroyed};
        co_await NextFrame{};
        // Destruction is deferred to the end of the frame, so the code up to the next co_await
        // still runs with a live owner. The 0.01 s wait would be due one frame later, and by then
        // the frame has been freed.
        owner->destroy();
        trace.push_back("after destroy");
        co_await Wait{0.01f};
        trace.push_back("never");
    });
    stepFrames(engine, 10);
    EXPECT_EQ(trace, (std::vector<std::string>{"after destroy"}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(engine.find("owner"), nullptr);
}

TEST_F(RoutineTest, OwnerDestroyedWhileANestedRoutineWaitsFreesBothFrames) {
    int destroyed = 0;
    std::vector<std::string> trace;
    auto child = [&]() -> Routine {
        FrameProbe probe{&destroyed};
        co_await Wait{0.5f};
        trace.push_back("child resumed");
    };
    engine.start(owner, [&]() -> Routine {
        FrameProbe probe{&destroyed};
        co_await child();
        trace.push_back("parent resumed");
    });
    stepFrames(engine, 3);
    owner->destroy();
    stepFrames(engine, 60);
    EXPECT_TRUE(trace.empty());
    // The parent is suspended on the child and the child on the timer, so stopping the routine has
    // to free the whole chain, not just the part that is waiting.
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RoutineTest, ChildThatDestroysTheOwnerDoesNotHandBackToItsParent) {
    std::vector<std::string> trace;
    auto child = [&]() -> Routine {
        co_await NextFrame{};
        // The child runs to its end without another wait. Its parent would normally go on in this
        // same frame, so the check for a dying owner has to be made at the hand-back too, not just
        // when a wait comes due.
        owner->destroy();
        trace.push_back("child done");
    };
    engine.start(owner, [&]() -> Routine {
        co_await child();
        trace.push_back("parent went on");
    });
    stepFrames(engine, 5);
    EXPECT_EQ(trace, (std::vector<std::string>{"child done"}));
}

TEST_F(RoutineTest, DeactivatingTheOwnerOrItsParentStopsTheRoutine) {
    Node* child = owner->addChild("child");
    engine.start(child, waitThenMark(engine, 0.1f, marks));
    engine.step(kFrame60);
    // The routine's own node is never switched off, just its parent. Switching the parent back on
    // before the next step does not revive the routine: the stop is final.
    owner->setActive(false);
    owner->setActive(true);
    stepFrames(engine, 20);
    EXPECT_TRUE(marks.empty());
}

TEST_F(RoutineTest, StartingOnAnInactiveOrDestroyedNodeDoesNothingAndIsLogged) {
    owner->setActive(false);
    RoutineHandle h = engine.start(owner, [this]() -> Routine {
        mark();
        co_return;
    });
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(logged.size(), 1u);

    // The pointer stays valid after destroy() because no step follows, yet the node already
    // refuses new routines. Each refused start adds one log line, so the total becomes 2.
    Node* dying = engine.createNode("dying");
    dying->destroy();
    engine.start(dying, [this]() -> Routine {
        mark();
        co_return;
    });
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(RoutineTest, LambdaCapturesLiveAsLongAsTheRoutine) {
    std::string out;
    {
        std::string text = "kept by value";
        // Both the string and this lambda expression are gone before the wait ends. The body reads
        // `text` through the closure, not from the coroutine frame, so the engine has to keep the
        // callable itself until the routine ends.
        engine.start(owner, [text, &out]() -> Routine {
            co_await Wait{0.05f};
            out = text;
        });
    }
    stepFrames(engine, 5);
    EXPECT_EQ(out, "kept by value");
}

TEST_F(RoutineTest, ThrowingRoutineIsEndedAndLoggedWithoutHarmingOthers) {
    // The exception escapes the body during a step. It must end this routine alone and reach the
    // log with its message, while the other routine still gets its mark on time.
    engine.start(owner, []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad level file");
    });
    engine.start(owner, waitThenMark(engine, 0.05f, marks));
    stepFrames(engine, 5);
    EXPECT_EQ(marks.size(), 1u);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("bad level file"), std::string::npos);
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, BehaviourStartsAndStopsRoutinesOnItsNode) {
    struct Blinker : Behaviour {
        int blinks = 0;
        void start() override {
            // The loop has no exit, so the routine ends just by being stopped or by its node going
            // away. Frames 2 to 30 give the 29 blinks expected below.
            startRoutine([this]() -> Routine {
                while (true) {
                    co_await Wait{0.1f};
                    ++blinks;
                }
            });
        }
    };
    auto* b = owner->addBehaviour<Blinker>();
    stepFrames(engine, 30, 0.1);  // starts at frame 1, blinks from frame 2
    EXPECT_EQ(b->blinks, 29);
    b->stopAllRoutines();
    stepFrames(engine, 10, 0.1);
    EXPECT_EQ(b->blinks, 29);
}

TEST_F(RoutineTest, DetachedRoutineOutlivesSceneNodes) {
    engine.startDetached([this]() -> Routine {
        co_await Wait{0.1f};
        mark();
    });
    // There is no owner to tie the routine to, so removing a scene node has no effect on it and
    // the 0.1 s wait ends on frame 6 as usual.
    owner->destroy();
    stepFrames(engine, 10);
    EXPECT_EQ(marks, (std::vector<std::uint64_t>{6}));
}

TEST_F(RoutineTest, DestroyAfterRemovesTheNodeEvenWhenHidden) {
    Node* burst = engine.createNode("burst");
    engine.destroyAfter(burst, 0.5f);
    // Hiding a node stops the routines it owns, so the removal timer must not depend on one of
    // them. Half a second is 30 frames: the node is still there after 29 and gone after one more.
    burst->setActive(false);
    stepFrames(engine, 29);
    EXPECT_NE(owner->engine().sceneRoot().find("burst"), nullptr);
    engine.step(kFrame60);
    EXPECT_EQ(engine.sceneRoot().find("burst"), nullptr);
}

TEST_F(RoutineTest, EngineTeardownFreesWaitingFrames) {
    int destroyed = 0;
    {
        Engine local;
        Node* n = local.createNode("n");
        local.start(n, [&]() -> Routine {
            FrameProbe probe{&destroyed};
            co_await Wait{100.0f};
        });
        local.startDetached([&]() -> Routine {
            FrameProbe probe{&destroyed};
            co_await NextFrame{};
            co_await Wait{100.0f};
        });
        // One step moves the detached routine past its NextFrame, so at teardown both are parked
        // in a long wait, one owned by a node and one without an owner. The counter lives outside
        // the block so the probes can write to it while the engine is destroyed.
        local.step(kFrame60);
    }
    EXPECT_EQ(destroyed, 2);
}

// The example at the top of engine.h, as written there.
class Fader : public Behaviour {
  public:
    void start() override { startRoutine(fadeOut()); }

  private:
    // The coroutine ends as soon as it has set up the tween, which then carries the fade alone.
    // The callbacks use `this`, so they need the node alive, and the last of them is what removes
    // it.
    Routine fadeOut() {
        co_await Wait{0.35f};
        engine()
            .tweens()
            .value(&node(), 1.0f, 0.0f, 0.2f)
            .setOnUpdate([this](float a) { node().get<Sprite>()->colour.a = a; })
            .setOnComplete([this] { node().destroy(); });
    }
};

TEST(EngineExampleTest, FaderWaitsFadesAndGoes) {
    Engine engine;
    Node* n = engine.createNode("fader");
    n->add<Sprite>();
    n->addBehaviour<Fader>();
    stepFrames(engine, 22);  // started on frame 1, waited 0.35 s, fading since frame 23
    EXPECT_EQ(n->get<Sprite>()->colour.a, 1.0f);
    stepFrames(engine, 6);
    EXPECT_LT(n->get<Sprite>()->colour.a, 1.0f);
    // The fade lasts 0.2 s, 12 frames at 60 fps, running from frame 23 to 34. The check above
    // falls halfway, at frame 28, and these six frames reach the end, where the completion
    // callback destroys the node.
    stepFrames(engine, 6);
    EXPECT_EQ(engine.find("fader"), nullptr);
}

}  // namespace
