// Toasts: one message floats once however often it is asked for, others float beside it, and finished
// toasts go back to the pool to be used again.
#include "screens/toast.h"

#include "persistence/game_calls.h"
#include "persistence/save.h"
#include "platform/memory_preference_store.h"
#include "screens/pool_game_object.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreensFixture;

class ToastTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        openMain();
    }
    float y(Toast* t) const { return t->node().localPosition.y; }
};

TEST_F(ToastTest, TheSameMessageAgainRestartsItsClimbInsteadOfStacking) {
    ToastManager::showToast("Hello", false, 2.5f);
    stepSeconds(1.0);
    auto first = floatingToasts();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_GT(y(first[0]), Toast::kStartY + 30.0f);  // ease-out: most of the climb is done early

    ToastManager::showToast("Hello", false, 2.5f);
    auto again = floatingToasts();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], first[0]);
    EXPECT_FLOAT_EQ(y(again[0]), Toast::kStartY);

    ToastManager::showToast("Something else", false, 2.5f);
    auto both = floatingToasts();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]->infoText, "Hello");
    EXPECT_EQ(both[1]->infoText, "Something else");
    EXPECT_EQ(textOf(both[1]->text), "Something else");
}

TEST_F(ToastTest, ClimbsFiftyUnitsWithEaseOutQuartThenReturnsToThePool) {
    ToastManager::showToast("Climb", false, 2.0f);
    Toast* t = floatingToasts().at(0);
    struct Point {
        double at;  // seconds since the toast was asked for
        float progress;
    };
    // 1 - (1 - s)^4 at a quarter, half and three quarters of the way.
    const Point points[] = {{0.5, 0.6836f}, {1.0, 0.9375f}, {1.5, 0.9961f}};
    double done = 0.0;
    for (const Point& p : points) {
        stepSeconds(p.at - done);
        done = p.at;
        // A tween starts counting on the frame after it is made: allow a frame's worth.
        EXPECT_NEAR(y(t), Toast::kStartY + Toast::kClimb * p.progress, 1.6f) << p.at;
    }
    stepSeconds(0.6);
    EXPECT_FALSE(t->node().activeSelf());
    EXPECT_FLOAT_EQ(y(t), Toast::kStartY + Toast::kClimb);
    PoolGameObject& pool = ToastManager::getPool();
    ASSERT_EQ(pool.listAvai.size(), 1u);
    EXPECT_EQ(pool.listAvai.front().get(), &t->node());
    EXPECT_TRUE(pool.listInUse.empty());

    // A new message takes the same toast back, shown again by the pool.
    ToastManager::showToast("Second", false, 2.0f);
    auto now = floatingToasts();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0], t);
    EXPECT_TRUE(t->node().activeSelf());
    EXPECT_FLOAT_EQ(y(t), Toast::kStartY);
}

TEST_F(ToastTest, FloatsOverAPausedGameAndCanForceTheLastToast) {
    engine.setTimeScale(0.0);
    ToastManager::showToast("Paused", false, 1.0f);
    ToastManager::showToast("Forced", true, 1.0f);
    auto shown = floatingToasts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->infoText, "Forced");
    stepSeconds(1.2);
    EXPECT_TRUE(floatingToasts().empty());
    engine.setTimeScale(1.0);
}

TEST_F(ToastTest, ASceneChangeDropsItsToastsFromThePool) {
    ToastManager::showToast("Old scene", false, 0.5f);
    stepSeconds(0.7);
    ASSERT_EQ(ToastManager::getPool().listAvai.size(), 1u);
    openMain();  // the old canvas and its toast are freed
    ToastManager::showToast("New scene", false, 0.5f);
    auto shown = floatingToasts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->node().parent(), find("Canvas/ToastPool"));
    EXPECT_TRUE(ToastManager::getPool().listAvai.empty());
    EXPECT_EQ(ToastManager::getPool().listInUse.size(), 1u);
}

TEST_F(ToastTest, TheBoardAndTheItemsFloatTheirNotices) {
    gameCalls().itemNotice(ItemController::kNotEnoughItem, 2.5f);
    gameCalls().boardNotice("Ice can not be eaten any more!", false, 5.0f);
    auto shown = floatingToasts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->infoText, ItemController::kNotEnoughItem);
    EXPECT_EQ(shown[1]->infoText, "Ice can not be eaten any more!");
}

// A store whose every flush fails, as on a full disk.
class FullDiskStore : public MemoryPreferenceStore {
  public:
    bool lastFlushOk() const override { return false; }
};

TEST_F(ToastTest, ProgressThatCannotBeSavedIsToldOnceOnScreen) {
    Save::store().flush();  // a good save first: nothing told before this test
    FullDiskStore full;
    Save::bind(&full);
    Save::addPlayerCoin(5);
    Save::addPlayerCoin(5);
    Save::saveLevel(4);
    auto shown = floatingToasts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->infoText, "Progress can't be saved right now");
    Save::bind(&store);
    Save::setPlayerCoin(1);  // a save that works clears the told state for the next test
}

TEST(PoolGameObject, HandsOutLiveEntriesInReturnOrderAndDropsFreedOnes) {
    Engine engine;
    Node* a = engine.createNode("a");
    Node* b = engine.createNode("b");
    Node* c = engine.createNode("c");
    PoolGameObject pool;
    for (Node* n : {a, b, c}) {
        pool.cacheNew(n);
        n->setActive(false);
    }
    pool.backToCache(b);
    pool.backToCache(a);
    pool.backToCache(c);
    EXPECT_TRUE(pool.listInUse.empty());
    b->destroy();
    engine.step(1.0 / 60);  // b is freed
    Node* first = pool.getInCache();
    EXPECT_EQ(first, a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool.getInCache(), c);
    EXPECT_EQ(pool.getInCache(), nullptr);
    EXPECT_EQ(pool.listInUse.size(), 2u);
}

}  // namespace
