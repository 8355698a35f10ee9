// The shop walk over the tutorial board: when it starts, its board steps, and the shop buttons that
// each move it on only from their own step.
#include "screens/tutorial_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screens/tutorial_finger.h"
#include "support/board_fixture.h"

namespace {

// The tutorial's tiles where its script expects them.
const char* kTutorialBoard =
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . 0 . . . . . 0 . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . 5 5 . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    ". . . . . . . . . . . . . . . .\n"
    "4 1 2 . 3 . . . . . . 3 . 2 1 4";

// Builds by hand the scene the walk runs in: a canvas with a top bar, bottom item buttons and the
// finger, and a TutorialStore whose pointers are filled in here. The tests drive it through board
// touches, direct handler calls or by setting step, then read back the step, the finger's place
// and the board.
class StoreWalk : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        map->isTutorial = true;
        Node* canvas = engine.createNode("Canvas");
        canvas->add<Canvas>();
        topBar = engine.createNode("TopBar", canvas);
        topBar->localPosition = {0.0f, 312.0f, 0.0f};
        Node* bottom = engine.createNode("objBottom", canvas);
        bottom->localPosition = {0.0f, -305.0f, 0.0f};
        // Positions are local to the parent, so this button sits at (-150, -305) from the canvas.
        hintButton = button("HintButton", bottom, {-150.0f, 0.0f, 0.0f});
        button("RandomButton", bottom, {});
        button("BackButton", topBar, {-580.0f, 0.0f, 0.0f});
        Node* n = engine.createNode("TutorialStore");
        walk = n->addBehaviour<TutorialStore>();
        walk->map = map;
        walk->mapObject = &map->node();
        walk->topBar = topBar;
        walk->finger = tutorial_finger::make(engine, canvas, {});
        // Leaving the walk loads the scene named Main, so one is registered here; a single node is
        // enough to recognise it.
        engine.scenes().registerScene("Main", [](Engine& e, Node& root) { e.createNode("MainMenu", &root); });
    }

    Node* button(const char* name, Node* parent, Vector3 at) {
        Node* b = engine.createNode(name, parent);
        b->localPosition = at;
        b->add<Button>().hitSize = {88.0f, 88.0f, 0.0f};
        return b;
    }
    // Lays the board and lets the walk see it.
    void begin() {
        load(kTutorialBoard);
        step();
    }

    Node* topBar = nullptr;
    Node* hintButton = nullptr;
    TutorialStore* walk = nullptr;
};

// storedTutorial is the saved "tutorial" value, 0 for a new player. The walk needs that 0 and a
// laid board together, and the two cases that must not start each take away one of these
// conditions.
struct StartCase {
    const char* name;
    int storedTutorial;
    bool laid;
    bool starts;
};

class StoreWalkStart : public StoreWalk, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StoreWalkStart, StartsForANewPlayerOnceTheBoardIsLaid) {
    const StartCase& c = GetParam();
    store.setInt("tutorial", c.storedTutorial);
    if (c.laid)
        begin();
    else
        step(3);
    EXPECT_EQ(walk->showStep1, c.starts);
    EXPECT_EQ(walk->finger->activeSelf(), c.starts);
    // The checks below describe step 1 and make sense only for a walk that has started.
    if (!c.starts) return;
    EXPECT_EQ(walk->step, 1);
    EXPECT_EQ(walk->finger->parent(), &map->node());
    // The board text lists row 10 first and row 1 last, with columns counted from 1: the 0 in its
    // third line, sixth column, is cell (8, 6), the first tile the script asks for.
    const Vector3 tile = map->boardRoot->transformPoint(map->POS[8][6]);
    EXPECT_NEAR(walk->finger->position().x, tile.x + 10.0f, 0.01f);
    EXPECT_NEAR(walk->finger->position().y, tile.y - 20.0f, 0.01f);
    EXPECT_EQ(store.getInt("tutorial"), c.storedTutorial) << "this walk never marks the tutorial seen";
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreWalkStart,
                         ::testing::Values(StartCase{"NewPlayerLaidBoard", 0, true, true},
                                           StartCase{"TutorialAlreadySeen", 1, true, false},
                                           StartCase{"BoardNotLaid", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The handler is called directly, as this fixture builds no shop panel to tap; from is the step on
// which the press counts.
struct ShopButton {
    const char* name;
    std::function<void(TutorialStore&)> press;
    int from;
};

TEST_F(StoreWalk, EachShopButtonMovesItOnOnlyFromItsOwnStep) {
    const std::vector<ShopButton> buttons = {
        {"store", [](TutorialStore& t) { t.onClickToStore(); }, 1},
        {"coin tab", [](TutorialStore& t) { t.onClickToTabCoin(); }, 2},
        {"free coins", [](TutorialStore& t) { t.onClickToBuyCoinFree(); }, 3},
        {"item tab", [](TutorialStore& t) { t.onClickToTabItem(); }, 4},
        {"hint purchase", [](TutorialStore& t) { t.onClickToBuyItemHint1(); }, 5},
    };
    begin();
    for (const ShopButton& b : buttons) {
        // Setting step by hand lets each handler meet its own step and the others. The coin tab,
        // with from 2, turns 2 into 3 and leaves 1 and 3 to 7 as they are.
        for (int at = 1; at <= 7; ++at) {
            walk->step = at;
            b.press(*walk);
            EXPECT_EQ(walk->step, at == b.from ? at + 1 : at) << b.name << " pressed at step " << at;
        }
    }
}

TEST_F(StoreWalk, BoardStepsTakeOnlyTheScriptsCells) {
    begin();
    // This cell holds the twin of (8, 6), so the touch is refused for its order and not for its
    // tile; the same cell is taken once step 2 is reached.
    touch({8, 12});
    EXPECT_EQ(walk->step, 1);
    EXPECT_FALSE(map->POS1.has_value()) << "the board took a refused touch";
    touch({8, 6});
    EXPECT_EQ(walk->step, 2);
    EXPECT_EQ(map->POS1, Vec2(8, 6));
    touch({8, 12});
    EXPECT_EQ(walk->step, 3);
    step(3);
    EXPECT_EQ(cell(8, 6), -1);
    // A button step takes no cell at all.
    walk->step = 9;
    // Both cells hold tiles on this board, a 4 and a 5, so the refusal comes from the step and not
    // from an empty cell.
    EXPECT_FALSE(walk->onClick(1, 1));
    EXPECT_FALSE(walk->onClick(5, 8));
    EXPECT_EQ(walk->step, 9);
}

TEST_F(StoreWalk, AButtonStepHangsTheFingerOnTheTopBarAtTheButton) {
    begin();
    // Jumps to the step that asks for (1, 12) instead of playing the earlier pairs. The tile's
    // twin is therefore still on the board, which does not matter to onClick.
    walk->step = 8;
    ASSERT_TRUE(walk->onClick(1, 12));
    EXPECT_EQ(walk->step, 9);
    EXPECT_EQ(walk->finger->parent(), topBar);
    // The finger hangs under the top bar but the button under objBottom, so the two are compared
    // by world position, not by localPosition.
    const Vector3 want = hintButton->position() + tutorial_finger::kOffset;
    EXPECT_NEAR(walk->finger->position().x, want.x, 0.01f);
    EXPECT_NEAR(walk->finger->position().y, want.y, 0.01f);
}

TEST_F(StoreWalk, ExitGoesHomeInBackgroundFromAnyStep) {
    begin();
    walk->step = 4;
    walk->onClickToExit();
    step();
    EXPECT_NE(engine.scenes().activeScene(), "Main") << "a background load takes a few frames";
    step(5);
    EXPECT_EQ(engine.scenes().activeScene(), "Main");
}

}  // namespace
