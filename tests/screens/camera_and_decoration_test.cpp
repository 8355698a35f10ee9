// The play camera's zoom and reset, background fitting, the spawner and play-on-show animations.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine.h"
#include "scene_flow_fixture.h"
#include "screens/animal.h"
#include "screens/animation_controller.h"
#include "screens/background_fit.h"
#include "screens/camera_controller.h"
#include "screens/spawn_machine.h"
#include "support/engine_steps.h"

namespace screens_test {
namespace {

// Attaches scene behaviours to nodes of a real engine, steps frames and reads back the camera,
// scales, pictures and children. The camera tests share one engine camera between controllers, so
// they also check that a controller hands the view back. The background tests repeat for several
// window shapes and compare picture size with view size. The picture and spawner tests swap in a
// fixed random source before the behaviour runs, which makes its draws predictable.
class CameraControllerTest : public ::testing::Test {
  protected:
    CameraController* controller() {
        // The position is set before the controller is attached, because this is the view that
        // reset must bring back. It is off the origin, so a reset to zero would show.
        engine.camera().position = Vector3(5.0f, -3.0f, -10.0f);
        return engine.createNode("Camera")->addBehaviour<CameraController>();
    }
    Engine engine;
};

// Zooming at once keeps the target where it was on screen.
TEST_F(CameraControllerTest, AnImmediateZoomClosesInOnAFixedScreenPoint) {
    CameraController* c = controller();
    const Vector3 target(60.0f, 40.0f, -10.0f);
    const Vector3 before = engine.camera().worldToScreenPoint(target);
    // The second argument is taken off the size: the start size of 160 less 80 leaves 80.
    c->ZoomOrthoCamera(target, 80.0f);
    EXPECT_FLOAT_EQ(engine.camera().orthographicSize, 80.0f);
    const Vector3 after = engine.camera().worldToScreenPoint(target);
    EXPECT_NEAR(after.x, before.x, 0.01f);
    EXPECT_NEAR(after.y, before.y, 0.01f);
}

TEST_F(CameraControllerTest, TimedZoomReducesByAboutItsAmountAndNeverBelowTheMinimum) {
    struct Case {
        float amount;
        float seconds;
        float expectSize;
    };
    // From a size of 160, taking off 80 gives 80, and taking off 300 stops at 1. A negative amount
    // zooms out, and 160 + 100 is held at 200.
    for (Case k : {Case{80.0f, 1.3f, 80.0f}, Case{300.0f, 1.3f, 1.0f}, Case{-100.0f, 0.5f, 200.0f}}) {
        CameraController* c = controller();
        c->ZoomOrthoCamera(Vector3(30.0f, 10.0f, -10.0f), k.amount, k.seconds);
        EXPECT_TRUE(c->isZoom);
        stepSeconds(engine, k.seconds / 2);
        EXPECT_TRUE(c->isZoom);
        // The extra 0.1 s makes sure that the frame which ends the zoom has run.
        stepSeconds(engine, k.seconds / 2 + 0.1);
        EXPECT_FALSE(c->isZoom);
        EXPECT_EQ(c->currentTime, 0.0f);
        // The frame that reaches the end moves nothing, so the last step's share may be missing.
        EXPECT_NEAR(engine.camera().orthographicSize, k.expectSize,
                    std::abs(k.amount) * (1.0f / 60) / k.seconds + 0.01f)
            << k.amount;
        EXPECT_GE(engine.camera().orthographicSize, c->minZoom);
        // The next case uses the same camera and expects to start from 160, so the view is
        // restored here. The frame after the destroy lets the old controller go before a new one
        // is attached.
        c->resetCamera();
        c->node().destroy();
        stepFrames(engine, 1);
    }
}

TEST_F(CameraControllerTest, ResetRestoresTheExactStartView) {
    CameraController* c = controller();
    c->ZoomOrthoCamera(Vector3(70.0f, -20.0f, -10.0f), 30.0f);
    // This second zoom starts from an already zoomed view and is cut off at 0.7 of its 1.3 s.
    // Reset must return to the view before the first zoom, not the one before this.
    c->ZoomOrthoCamera(Vector3(-50.0f, 20.0f, -10.0f), 80.0f, 1.3f);
    stepSeconds(engine, 0.7);
    c->resetCamera();
    EXPECT_FALSE(c->isZoom);
    EXPECT_EQ(engine.camera().orthographicSize, 160.0f);
    EXPECT_EQ(engine.camera().position, Vector3(5.0f, -3.0f, -10.0f));
    // More frames show that the cancelled zoom does not carry on.
    stepFrames(engine, 5);
    EXPECT_EQ(engine.camera().orthographicSize, 160.0f);
}

// The camera is the engine's, shared by every scene: a lost level's zoom must not carry into the
// next scene (whose board would then be laid out on a zoomed view).
TEST_F(CameraControllerTest, LeavingTheSceneGivesTheViewBack) {
    CameraController* c = controller();
    c->ZoomOrthoCamera(Vector3(70.0f, -20.0f, -10.0f), 80.0f);
    // No resetCamera call here: destroying the node must be enough.
    c->node().destroy();
    stepFrames(engine, 1);
    EXPECT_EQ(engine.camera().orthographicSize, 160.0f);
    EXPECT_EQ(engine.camera().position, Vector3(5.0f, -3.0f, -10.0f));
}

// --- Backgrounds ---

struct WindowCase {
    int w, h;
};

class BackgroundTest : public ::testing::TestWithParam<WindowCase> {
  protected:
    Node* background(Vector3 pictureSize, const char* picture = "Bg/0") {
        Node* n = engine.createNode("Background");
        Sprite& s = n->add<Sprite>();
        s.picture = picture;
        s.size = pictureSize;
        return n;
    }
    // The orthographic size is half the view's height, so 160 shows 320 units. The width follows
    // from the window's shape.
    float viewH() const { return 2.0f * engine.camera().orthographicSize; }
    float viewW() const { return viewH() * engine.camera().aspect(); }
    Engine engine;
};

TEST_P(BackgroundTest, StretchFillsTheViewExactly) {
    // Comes before the view is measured, because viewW depends on the window's aspect.
    engine.setScreenSize(GetParam().w, GetParam().h);
    // Twice as wide as the view but just as high, so the scales must differ, 0.5 and 1: stretching
    // does not keep the picture's proportions.
    Node* n = background({viewW() * 2.0f, viewH(), 0.0f});
    n->localScale.z = 3.0f;
    n->addBehaviour<BGScaler>();
    stepFrames(engine, 1);
    EXPECT_FLOAT_EQ(n->localScale.x, 0.5f);
    EXPECT_FLOAT_EQ(n->localScale.y, 1.0f);
    EXPECT_FLOAT_EQ(n->localScale.z, 3.0f);
}

TEST_P(BackgroundTest, CoverNeverLeavesABorder) {
    engine.setScreenSize(GetParam().w, GetParam().h);
    for (Vector3 size :
         {Vector3(568.9f, 320.0f, 0.0f), Vector3(100.0f, 400.0f, 0.0f), Vector3(50.0f, 50.0f, 0.0f)}) {
        Node* n = background(size);
        n->addBehaviour<BackgroundController>();
        stepFrames(engine, 1);
        // In a 1280 x 720 window the view is about 568.9 x 320. The 100 x 400 picture needs 5.689
        // for the width and 0.8 for the height, so the larger, 5.689, is used for both.
        const float w = size.x * n->localScale.x, h = size.y * n->localScale.y;
        EXPECT_FLOAT_EQ(n->localScale.x, n->localScale.y);
        EXPECT_EQ(n->localScale.z, 1.0f);
        EXPECT_GE(w, viewW() * 0.9999f);
        EXPECT_GE(h, viewH() * 0.9999f);
        // Not larger than it must be: one side matches the view.
        EXPECT_TRUE(std::abs(w - viewW()) < 0.01f || std::abs(h - viewH()) < 0.01f);
    }
}

// Wide, tall and square windows, so that sometimes the width and sometimes the height decides the
// cover scale.
INSTANTIATE_TEST_SUITE_P(Windows, BackgroundTest,
                         ::testing::Values(WindowCase{1280, 720}, WindowCase{720, 1280},
                                           WindowCase{2400, 1080}, WindowCase{1000, 1000}));

TEST(BackgroundPicture, PlayPicksOneOfTheFourteenAndTheMenuKeepsItsOwn) {
    Engine engine;
    for (float v : {0.0f, 0.5f, 0.999f}) {
        struct Top : Random {
            float v;
            // Draws at a fixed share of the range with the upper bound left out: bounds of 1 and
            // 15 would give 1, 8 and 14 for the three shares.
            int range(int lo, int hi) override { return lo + static_cast<int>(v * (hi - lo)); }
            float range(float lo, float) override { return lo; }
        } rnd;
        rnd.v = v;
        engine.setRandom(rnd);
        Node* n = engine.createNode("Background");
        n->add<Sprite>().size = Vector3(10.0f, 10.0f, 0.0f);
        n->addBehaviour<BackgroundController>();
        stepFrames(engine, 1);
        const std::string& p = n->get<Sprite>()->picture;
        // A prefix test that must stop the test on failure, since the number is read from the
        // fourth character on.
        ASSERT_EQ(p.rfind("Bg/", 0), 0u);
        const int k = std::stoi(p.substr(3));
        EXPECT_GE(k, 1);
        EXPECT_LE(k, 14);
    }
    SeededRandom seeded;
    // The loop's own source ended with its last pass, so the engine gets a living one before it
    // runs more frames.
    engine.setRandom(seeded);
    Node* menu = engine.createNode("MenuBackground");
    menu->add<Sprite>().picture = "builtin/sky";
    // The flag is cleared after attaching and still counts, so the picture must not be picked at
    // the moment of attaching.
    menu->addBehaviour<BackgroundController>()->isGame = false;
    stepFrames(engine, 1);
    EXPECT_EQ(menu->get<Sprite>()->picture, "builtin/sky");
}

// --- Creatures, spawner and animations ---

TEST(AnimalLifetime, GoesOnceItsTimeHasPassed) {
    Engine engine;
    Node* n = engine.createNode("Animal");
    n->addBehaviour<Animal>()->TimeLive = 1.0f;
    // The raw pointer cannot tell whether the node still exists; the reference turns false once it
    // is gone.
    NodeRef ref(n);
    stepSeconds(engine, 0.99);
    EXPECT_TRUE(ref);
    stepSeconds(engine, 0.05);
    EXPECT_FALSE(ref);
}

TEST(Spawner, ThrowsCopiesUpwardsFromTheElementsPlace) {
    Engine engine;
    ScaledRandom rnd(0.5f);
    engine.setRandom(rnd);
    // Without gravity the copy keeps the speed of its push, so the velocity can be checked
    // exactly.
    engine.gravity = Vector3::zero();
    // The prefab comes inactive and at scale 3, so the checks below prove that the spawner shows
    // the copy and sets its scale to one.
    engine.prefabs().add("Spark", [](Engine& e, Node* parent) {
        Node* n = e.createNode("Spark", parent);
        n->add<Body>();
        n->localScale = Vector3(3.0f, 3.0f, 1.0f);
        n->setActive(false);
        return n;
    });
    Node* parent = engine.createNode("Parent");
    parent->localPosition = Vector3(100.0f, 0.0f, 0.0f);
    Node* element = engine.createNode("Element", parent);
    element->localPosition = Vector3(10.0f, 20.0f, 0.0f);
    SpawnMachine* m = engine.createNode("Spawner")->addBehaviour<SpawnMachine>();
    m->element = element;
    m->elementPrefab = "Spark";

    // Half-way draws: an interval of 0.6 s, no sideways push, an upward one of 12500.
    stepFrames(engine, 1);
    EXPECT_FLOAT_EQ(m->last_time, 0.6f);
    // Copies go under the element's parent, where the element itself is child 0 and is not
    // counted.
    auto copies = [&] { return parent->childCount() - 1; };
    stepSeconds(engine, 0.55);
    EXPECT_EQ(copies(), 0u);
    stepSeconds(engine, 0.1);
    ASSERT_EQ(copies(), 1u);
    Node* spark = parent->child(1);
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_EQ(spark->localScale, Vector3::one());
    const Body* body = spark->get<Body>();
    EXPECT_FLOAT_EQ(body->velocity.x, 0.0f);
    // A push of 12500 acting for one 0.02 s step gives an upward speed of 250.
    EXPECT_NEAR(body->velocity.y, 12500.0f * 0.02f, 0.01f);
    EXPECT_GT(spark->localPosition.y, 20.0f);
    // The parent stands at x 100, so 10 here means the copy took the element's local place, not
    // its world place of 110.
    EXPECT_NEAR(spark->localPosition.x, 10.0f, 0.001f);
    // Six more intervals and a small margin add six copies to the first one.
    stepSeconds(engine, 6 * 0.6 + 0.05);
    EXPECT_EQ(copies(), 7u);
}

TEST(Spawner, WithNothingToCopyItDoesNothing) {
    Engine engine;
    SpawnMachine* m = engine.createNode("Spawner")->addBehaviour<SpawnMachine>();
    m->elementPrefab = "Missing";
    // First there is no element, then an element but no prefab of that name; both must give null.
    EXPECT_EQ(m->spawn(), nullptr);
    m->element = engine.createNode("Element");
    EXPECT_EQ(m->spawn(), nullptr);
    stepSeconds(engine, 3.0);
}

TEST(PlayOnShow, PlaysEachTimeTheObjectIsShownWhenAsked) {
    for (bool playOnEnable : {true, false}) {
        Engine engine;
        Node* n = engine.createNode("Panel");
        // Hidden before the controller is attached, so that the first showing happens under the
        // test's control.
        n->setActive(false);
        Animator& a = n->add<Animator>();
        a.addClip({"show", 0.3f, false, [](Node&, float) {}});
        n->addBehaviour<AnimationController>()->playOnEnable = playOnEnable;
        EXPECT_FALSE(a.isPlaying());
        n->setActive(true);
        EXPECT_EQ(a.currentClip(), playOnEnable ? "show" : "") << playOnEnable;
        stepSeconds(engine, 0.5);
        EXPECT_FALSE(a.isPlaying());
        // Hiding and showing again must replay the clip, not just play it the first time.
        n->setActive(false);
        n->setActive(true);
        EXPECT_EQ(a.isPlaying(), playOnEnable);
    }
}

}  // namespace
}  // namespace screens_test
