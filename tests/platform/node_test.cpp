// Nodes: transforms through parents, finding, activity, deferred destruction, behaviours' lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/engine_steps.h"

namespace {

// Builds small trees in a fresh engine and checks them straight after a call, or after one step
// where destruction is involved, since nodes go only at the end of a frame. The fixture collects
// log messages, so a refused request can be recognised by the line it writes. NodeRef and Ref are
// held across a step because they turn empty when their target goes, where a raw pointer would
// dangle. Local behaviours record the calls they receive. The last test ends the engine itself and
// reads a static pointer.
constexpr float kEps = 1e-4f;

void expectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

class NodeTest : public ::testing::Test {
  protected:
    NodeTest() {
        engine.setLogSink([this](std::string_view m) { logged.emplace_back(m); });
    }
    // Declared before the engine and so destroyed after it, which keeps the list alive for a
    // message logged while the engine is torn down.
    std::vector<std::string> logged;
    Engine engine;
};

TEST_F(NodeTest, WorldTransformComposesPositionScaleAndRotationThroughParents) {
    Node* board = engine.createNode("board");
    board->localPosition = {10, 20, 0};
    board->localScale = {2, 2, 1};
    board->localRotation = 90;
    Node* tile = board->addChild("tile");
    tile->localPosition = {5, 0, 0};
    tile->localScale = {0.5f, 3, 1};
    Node* mark = tile->addChild("mark");
    mark->localPosition = {0, 1, 0};

    expectNear(tile->position(), {10, 30, 0});  // (5, 0) scaled to (10, 0), turned to (0, 10)
    expectNear(tile->lossyScale(), {1, 6, 1});
    EXPECT_FLOAT_EQ(tile->rotation(), 90);
    expectNear(mark->position(), {4, 30, 0});  // (0, 6) turned by 90° is (−6, 0)

    // setPosition takes a world place and has to work back through both parents to a local one;
    // reading position() again checks that.
    mark->setPosition({0, 0, 0});
    expectNear(mark->position(), {0, 0, 0});
    expectNear(tile->inverseTransformPoint(tile->transformPoint({3, -2, 0})), {3, -2, 0});
}

TEST_F(NodeTest, SetParentKeepsTheWorldPlaceOrTheLocalValuesAsAsked) {
    Node* a = engine.createNode("a");
    a->localPosition = {100, 0, 0};
    a->localScale = {2, 2, 1};
    Node* b = engine.createNode("b");
    b->localPosition = {30, 40, 0};
    b->setParent(a);
    expectNear(b->position(), {30, 40, 0});
    // (30 − 100) / 2 = −35 and 40 / 2 = 20: the local values change so that the world place does
    // not. The local scale is halved in the same way, which keeps the lossy scale at 1.
    expectNear(b->localPosition, {-35, 20, 0});
    expectNear(b->lossyScale(), {1, 1, 1});

    Node* c = engine.createNode("c");
    c->localPosition = {1, 1, 0};
    c->setParent(a, false);
    // With false the local (1, 1) is kept and read in the space of a: 100 + 2 × 1 = 102 and 2 × 1
    // = 2.
    expectNear(c->position(), {102, 2, 0});
    EXPECT_EQ(a->children(), (std::vector<Node*>{b, c}));
    EXPECT_EQ(c->siblingIndex(), 1);
    c->setAsFirstSibling();
    EXPECT_EQ(a->children(), (std::vector<Node*>{c, b}));

    a->setParent(b);  // under its own child: refused
    EXPECT_EQ(a->parent(), &engine.sceneRoot());
    EXPECT_EQ(logged.size(), 1u);
    b->setParent(nullptr);
    EXPECT_EQ(b->parent(), &engine.sceneRoot());
}

TEST_F(NodeTest, FindFollowsPathsAndTheEngineSearchSkipsInactiveNodes) {
    Node* canvas = engine.createNode("Canvas");
    Node* panel = canvas->addChild("Panel");
    Node* button = panel->addChild("btn_next");
    Node* other = engine.createNode("Other");
    Node* otherButton = other->addChild("btn_next");

    EXPECT_EQ(canvas->find("Panel/btn_next"), button);
    EXPECT_EQ(canvas->find("Panel/missing"), nullptr);
    EXPECT_EQ(canvas->find(""), nullptr);
    EXPECT_EQ(engine.find("btn_next"), button);  // first in tree order
    EXPECT_EQ(engine.find("Canvas/Panel/btn_next"), button);

    panel->setActive(false);
    EXPECT_EQ(canvas->find("Panel/btn_next"), button);  // a relative path sees inactive children
    EXPECT_FALSE(button->activeInHierarchy());
    // The button's own flag is untouched; one inactive node above it is enough to hide it from the
    // engine's search.
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(engine.find("btn_next"), otherButton);
    EXPECT_EQ(engine.find("Canvas/Panel/btn_next"), nullptr);
    EXPECT_EQ(engine.find("Panel"), nullptr);
    EXPECT_EQ(engine.find("Scene"), nullptr);  // the roots are not game objects
}

TEST_F(NodeTest, DestructionWaitsForTheEndOfTheFrame) {
    struct Killer : Behaviour {
        bool seenDuringFrame = false;
        void update() override {
            Node* v = engine().find("victim");
            if (!v) return;
            v->destroy();
            // Marked but not yet removed: the node can still be found by name for the rest of the
            // frame.
            seenDuringFrame = engine().find("victim") == v && v->isDestroyed();
        }
    };
    struct Witness : Behaviour {
        bool sawVictim = false;
        void update() override { sawVictim = engine().find("victim") != nullptr; }
    };
    Node* victim = engine.createNode("victim");
    Node* child = victim->addChild("child");
    // After the step only these handles may be asked, since victim and child themselves then point
    // at nodes that are gone.
    NodeRef victimRef(victim), childRef(child);
    auto* killer = engine.createNode("killer")->addBehaviour<Killer>();
    auto* witness = engine.createNode("witness")->addBehaviour<Witness>();

    engine.step(kFrame60);
    EXPECT_TRUE(killer->seenDuringFrame);
    EXPECT_TRUE(witness->sawVictim);  // updated later in the same frame
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.find("victim"), nullptr);
    EXPECT_EQ(engine.find("child"), nullptr);
}

TEST_F(NodeTest, DestroyTellsEveryBehaviourOnceParentFirstAndSkipsTheirLaterUpdates) {
    std::vector<std::string> trace;
    struct Part : Behaviour {
        std::vector<std::string>* trace;
        std::string name;
        Part(std::vector<std::string>* t, std::string n) : trace(t), name(std::move(n)) {}
        void update() override { trace->push_back(name + " update"); }
        void onDisable() override { trace->push_back(name + " disable"); }
        void onDestroy() override { trace->push_back(name + " destroy"); }
    };
    Node* panel = engine.createNode("panel");
    Node* label = panel->addChild("label");
    panel->addBehaviour<Part>(&trace, "panel");
    label->addBehaviour<Part>(&trace, "label");
    // Called before any step, so no update is ever traced. The label goes with its parent, and its
    // own destroy() below adds no second round of calls.
    panel->destroy();
    panel->destroy();  // twice is once
    label->destroy();
    engine.step(kFrame60);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"panel disable", "panel destroy", "label disable", "label destroy"}));
}

TEST_F(NodeTest, OnDestroyMayDestroyOthersAndMakeNodes) {
    struct Chain : Behaviour {
        // Runs while destruction is already under way, so the engine has to take in another marked
        // node and a new child of a dying one; a single step clears them all.
        void onDestroy() override {
            if (Node* next = engine().find("second")) next->destroy();
            node().addChild("made while dying");
        }
    };
    Node* first = engine.createNode("first");
    first->addBehaviour<Chain>();
    NodeRef second = engine.createNode("second");
    first->destroy();
    engine.step(kFrame60);
    EXPECT_FALSE(second);
    EXPECT_EQ(engine.find("made while dying"), nullptr);
}

TEST_F(NodeTest, BehavioursAreFoundOnTheNodeItsParentsOrAnywhere) {
    struct MapLike : Behaviour {};
    struct TileLike : Behaviour {};
    Node* board = engine.createNode("board");
    auto* map = board->addBehaviour<MapLike>();
    Node* tile = board->addChild("tile");
    auto* t = tile->addBehaviour<TileLike>();
    EXPECT_EQ(tile->getBehaviour<TileLike>(), t);
    // getBehaviour looks at the node alone, while getBehaviourInParent climbs to the board and
    // finds the map there.
    EXPECT_EQ(tile->getBehaviour<MapLike>(), nullptr);
    EXPECT_EQ(tile->getBehaviourInParent<MapLike>(), map);
    EXPECT_EQ(engine.findBehaviour<TileLike>(), t);
    Ref<TileLike> ref(t);
    EXPECT_EQ(ref.get(), t);
    tile->destroy();
    engine.step(kFrame60);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(engine.findBehaviour<TileLike>(), nullptr);
}

TEST_F(NodeTest, ComponentSlotsHoldOneOfEachKind) {
    Node* n = engine.createNode("tile");
    EXPECT_FALSE(n->has<Sprite>());
    Sprite& s = n->add<Sprite>();
    s.picture = "3a";
    // A second add returns the component already in the slot with its contents kept, so picture is
    // still 3a below.
    EXPECT_EQ(&n->add<Sprite>(), &s);
    EXPECT_EQ(n->get<Sprite>()->picture, "3a");
    n->remove<Sprite>();
    EXPECT_EQ(n->get<Sprite>(), nullptr);

    Node* fadeRoot = engine.createNode("fade");
    fadeRoot->add<Image>();
    fadeRoot->addChild("a")->add<Image>();
    Node* hidden = fadeRoot->addChild("hidden");
    hidden->add<Image>();
    hidden->setActive(false);
    // Counts the root's own image and that of a; the hidden one is left out unless true asks for
    // inactive nodes as well.
    EXPECT_EQ(fadeRoot->componentsInChildren<Image>().size(), 2u);
    EXPECT_EQ(fadeRoot->componentsInChildren<Image>(true).size(), 3u);
}

TEST_F(NodeTest, PersistentNodesLiveUnderTheirOwnRoot) {
    Node* ads = engine.createNode("AdsManager");
    ads->localPosition = {5, 5, 0};
    EXPECT_FALSE(ads->isPersistent());
    // Moves the node from the scene root to the persistent root and keeps its world place.
    engine.dontDestroyOnLoad(ads);
    EXPECT_TRUE(ads->isPersistent());
    EXPECT_EQ(ads->parent(), &engine.persistentRoot());
    expectNear(ads->position(), {5, 5, 0});
    EXPECT_EQ(engine.find("AdsManager"), ads);
}

TEST_F(NodeTest, TemplatesBuildFreshCopiesByResourceName) {
    // A template is a function run on each instantiate, so two calls give two separate nodes. Both
    // are named Select, and find returns the first.
    engine.prefabs().add("Prefab/Select", [](Engine& e, Node* parent) {
        Node* n = e.createNode("Select", parent);
        n->add<ParticleBurst>().templateName = "Prefab/Select";
        return n;
    });
    Node* tile = engine.createNode("tile");
    Node* a = engine.instantiate("Prefab/Select", tile);
    Node* b = engine.instantiate("Prefab/Select", tile);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), tile);
    EXPECT_EQ(tile->find("Select"), a);
    // An unregistered name returns null and writes the single log line checked next.
    EXPECT_EQ(engine.instantiate("Prefab/Missing"), nullptr);
    EXPECT_EQ(logged.size(), 1u);
}

// A single-instance controller, as the game's managers publish themselves.
struct Instance : Behaviour {
    static inline Instance* ins = nullptr;
    void awake() override { ins = this; }
    // An instance clears only its own registration; without the test, an older one going away
    // would wipe out a newer one that has since taken ins.
    void onDestroy() override {
        if (ins == this) ins = nullptr;
    }
};

// Nothing here calls destroy(): the inner scope ends the engine's life before the final check.
TEST(EngineTeardownTest, EveryBehaviourHearsOnDestroyWhenTheEngineGoes) {
    {
        Engine engine;
        Node* sound = engine.createNode("SoundSystem");
        sound->addBehaviour<Instance>();
        engine.dontDestroyOnLoad(sound);
        // Its awake comes second, so ins now points here; when the SoundSystem instance is
        // destroyed it sees another holder and leaves ins alone.
        engine.createNode("scene thing")->addBehaviour<Instance>();
        engine.step(kFrame60);
        EXPECT_NE(Instance::ins, nullptr);
    }
    EXPECT_EQ(Instance::ins, nullptr);
}

}  // namespace
