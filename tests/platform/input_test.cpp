// Input: queued events belong to exactly one frame; touches press and click interface buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/engine_steps.h"

namespace {

// What the game's per-frame code sees, frame by frame.
struct InputSpy : Behaviour {
    // One entry per frame, with an empty string for a frame without input, so the length of the
    // list also checks the number of updates.
    std::vector<std::string> seen;
    void update() override {
        const Input& in = engine().input();
        std::string s;
        if (in.touchBegan()) s += "began ";
        if (in.touchHeld()) s += "held ";
        if (in.touchEnded()) s += "ended ";
        if (in.keyDown("H")) s += "H-down ";
        if (in.keyHeld("H")) s += "H-held ";
        if (in.keyUp("H")) s += "H-up ";
        if (in.backPressed()) s += "back ";
        seen.push_back(s);
    }
};

class InputTest : public ::testing::Test {
  protected:
    Engine engine;
    // The engine is declared first because this initialiser already creates a node in it.
    InputSpy* spy = engine.createNode("spy")->addBehaviour<InputSpy>();
};

TEST_F(InputTest, EventsQueuedBeforeAStepAreSeenInThatStepOnly) {
    engine.input().queueTouch(TouchPhase::Began, 100, 200);
    // Escape is the key backPressed answers to, and it does so only in the frame of the press.
    engine.input().queueKeyPress("Escape");
    engine.step(kFrame60);
    engine.step(kFrame60);
    // The frame of the release still counts as held, so a touch is held from its first frame
    // through its last, and the frame after reports nothing.
    engine.input().queueTouch(TouchPhase::Ended, 120, 210);
    engine.step(kFrame60);
    engine.step(kFrame60);
    EXPECT_EQ(spy->seen, (std::vector<std::string>{"began held back ", "held ", "held ended ", ""}));
    EXPECT_EQ(engine.input().touchPosition(), (Vector3{120, 210, 0}));  // kept after the touch ends
    EXPECT_EQ(engine.input().touchBeganPosition(), (Vector3{100, 200, 0}));
}

TEST_F(InputTest, KeysGoDownStayHeldAndComeUp) {
    engine.input().queueKeyDown("h");  // letters are one key whatever the case
    engine.step(kFrame60);
    engine.step(kFrame60);
    // The key went down as h and is released as H; the release frame reports held and up together.
    engine.input().queueKeyUp("H");
    engine.step(kFrame60);
    engine.step(kFrame60);
    engine.input().queueKeyPress("H");  // a quick tap within one frame
    engine.step(kFrame60);
    engine.step(kFrame60);
    EXPECT_EQ(spy->seen, (std::vector<std::string>{"H-down H-held ", "H-held ", "H-held H-up ", "",
                                                   "H-down H-held H-up ", ""}));
}

TEST_F(InputTest, ATapIsBeganAndEndedInOneFrame) {
    engine.input().queueTap(5, 6);
    engine.step(kFrame60);
    engine.step(kFrame60);
    EXPECT_EQ(spy->seen, (std::vector<std::string>{"began held ended ", ""}));
    EXPECT_TRUE(engine.input().touches().empty());
}

class ButtonTest : public ::testing::Test {
  protected:
    ButtonTest() {
        canvas->add<Canvas>();
        // The panel carries the offset and the button stays at its origin, so the button's place
        // on screen comes through its parent.
        panel->localPosition = {100, 50, 0};
        Button& b = button->add<Button>();
        b.hitSize = {200, 100};
        b.addListener([this] { ++clicks; });
        b.onDown.push_back([this] { ++downs; });
        b.onUp.push_back([this] { ++ups; });
    }
    Engine engine;
    Node* canvas = engine.createNode("Canvas");
    Node* panel = canvas->addChild("pn_Setting");
    Node* button = panel->addChild("btn_resume");
    int clicks = 0, downs = 0, ups = 0;
};

TEST_F(ButtonTest, ATapOnTheButtonClicksIt) {
    // Canvas (100, 50) on a 1280 × 720 window is pixel (740, 410).
    engine.input().queueTap(740 + 99, 410 - 49);
    engine.step(kFrame60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // The hit area is 200 wide, which is 100 pixels each side of the centre: 99 is inside and 101
    // is outside.
    engine.input().queueTap(740 + 101, 410);
    engine.step(kFrame60);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressedWhileHeldAndNoClickWhenReleasedElsewhere) {
    engine.input().queueTouch(TouchPhase::Began, 740, 410);
    engine.step(kFrame60);
    EXPECT_TRUE(button->get<Button>()->pressed);
    // The release at (10, 10) is off the button, yet onUp runs and pressed clears on the button
    // that took the press. A click needs both ends of the touch on it.
    engine.input().queueTouch(TouchPhase::Ended, 10, 10);
    engine.step(kFrame60);
    EXPECT_FALSE(button->get<Button>()->pressed);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, HiddenOrNonInteractableButtonsDoNotClick) {
    // Two separate reasons are tried: the first tap meets an inactive parent, the second an active
    // button that is not interactable. downs stays 0, so neither tap even presses it.
    panel->setActive(false);
    engine.input().queueTap(740, 410);
    engine.step(kFrame60);
    panel->setActive(true);
    button->get<Button>()->interactable = false;
    engine.input().queueTap(740, 410);
    engine.step(kFrame60);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 0);
}

TEST_F(ButtonTest, ACoverDrawnAboveCatchesTheTouch) {
    Node* cover = canvas->addChild("cover");
    Image& img = cover->add<Image>();
    img.size = {1280, 720};
    // The cover has no button of its own. As a raycast target over the whole window, drawn after
    // the panel, it takes the touch and passes nothing down.
    img.raycastTarget = true;
    engine.input().queueTap(740, 410);
    engine.step(kFrame60);
    EXPECT_EQ(clicks, 0);
    cover->setAsFirstSibling();  // now drawn below the panel
    engine.input().queueTap(740, 410);
    engine.step(kFrame60);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AToggleOnTheButtonFlipsBeforeTheClickHandlers) {
    Toggle& t = button->add<Toggle>();
    std::vector<bool> changes;
    t.onChange.push_back([&](bool on) { changes.push_back(on); });
    bool onDuringClick = false;
    // Assigned again on each click, so it ends with the value from the second one. That is false
    // when the toggle flips first; a flip after the handlers would still show true.
    button->get<Button>()->addListener([&] { onDuringClick = t.isOn; });
    engine.input().queueTap(740, 410);
    engine.step(kFrame60);
    engine.input().queueTap(740, 410);
    engine.step(kFrame60);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(onDuringClick);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TheCanvasScalesWithTheWindowAndWorldButtonsUseTheCamera) {
    engine.setScreenSize(2560, 1440);  // two pixels per canvas unit
    // At two pixels per unit, the button's canvas place (100, 50) is (200, 100) pixels from the
    // middle of the window.
    engine.input().queueTap(1280 + 200, 720 + 100);
    engine.step(kFrame60);
    EXPECT_EQ(clicks, 1);

    Node* tile = engine.createNode("tile");
    tile->localPosition = {80, 80, 0};  // world units; 4.5 pixels per unit at 1440 high
    int tileClicks = 0;
    Button& b = tile->add<Button>();
    b.hitSize = {32, 32};
    b.addListener([&] { ++tileClicks; });
    // The tile has no canvas above it, so its place comes from the camera: 80 × 4.5 = 360 pixels
    // right of and above the middle.
    engine.input().queueTap(1280 + 80 * 4.5f, 720 + 80 * 4.5f);
    engine.step(kFrame60);
    EXPECT_EQ(tileClicks, 1);
}

TEST_F(ButtonTest, AClickHandlerMayDestroyItsOwnButton) {
    // destroy() leaves the removal to the end of the frame, so the button outlives its own
    // handler. The second tap finds nothing and clicks stays at 1.
    button->get<Button>()->addListener([this] { button->destroy(); });
    engine.input().queueTap(740, 410);
    engine.step(kFrame60);
    engine.input().queueTap(740, 410);
    engine.step(kFrame60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine.find("btn_resume"), nullptr);
}

}  // namespace
