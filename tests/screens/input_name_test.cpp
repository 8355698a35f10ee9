// The name entry box: typing into it while open, and confirming with and without a name.
#include "screens/input_name.h"

#include "persistence/string_utils.h"
#include "screens_fixture.h"

namespace {

// Drives the menu's name entry box with queued key presses and direct calls, then checks the text
// it holds, its toast, its keyboard request and the stored name. SetUp opens the menu and takes
// the box from the first child of its cover, so a test needs no lookup before showing it. Frames
// are stepped after each action because typing and closing take effect over frames.
class InputNameTest : public screens_test::ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        openMain();
        Node* cover = GameStatic::inputName.get();
        ASSERT_NE(cover, nullptr);
        box = cover->child(0)->getBehaviour<InputName>();
        ASSERT_NE(box, nullptr);
    }
    void type(const char* keys) {
        for (const char* k = keys; *k; ++k) {
            // Each character gets a frame of its own, so one press is handled before the next is
            // queued.
            engine.input().queueKeyPress(std::string(1, *k));
            step();
        }
    }
    InputName* box = nullptr;
};

TEST_F(InputNameTest, AnEmptyNameKeepsTheBoxOpenWithANotice) {
    type("AB");  // closed: typing goes nowhere
    box->show();
    EXPECT_EQ(box->name(), "");
    box->updateName();
    // As long as the accepted close below is given, so a box that was wrongly closing would be
    // hidden by now.
    stepSeconds(0.5);
    EXPECT_TRUE(box->cover()->activeSelf());
    ASSERT_EQ(floatingToasts().size(), 1u);
    EXPECT_EQ(floatingToasts()[0]->infoText, StringUtils::error);

    type("ANNA7");
    EXPECT_EQ(box->name(), "ANNA7");
    box->updateName();
    stepSeconds(0.5);
    EXPECT_FALSE(box->cover()->activeSelf());
}

TEST_F(InputNameTest, TheFieldStopsAtSixteenCharactersAndClears) {
    box->show();
    // Twenty letters go in, A to T; the first sixteen, A to P, stay and the last four are dropped.
    type("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(box->name(), "ABCDEFGHIJKLMNOP");
    box->clear();
    EXPECT_EQ(box->name(), "");
}

TEST_F(InputNameTest, AsksForTheKeyboardExactlyWhileOpen) {
    step();
    EXPECT_FALSE(engine.input().typingAsked());
    box->show();
    step();
    EXPECT_TRUE(engine.input().typingAsked());
    type("AB");
    EXPECT_TRUE(engine.input().typingAsked());
    box->updateName();
    stepSeconds(0.5);
    EXPECT_FALSE(engine.input().typingAsked());
}

}  // namespace

namespace {

// The menu's name plate opens the box; a confirmed name is stored and shown, and comes back next time.
TEST_F(InputNameTest, TheMenusNamePlateOpensTheBoxAndShowsTheStoredName) {
    Node* plate = find("Canvas/btn_Name");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(textOf(plate->find("txt_userName")), "Player");
    plate->get<Button>()->click();
    // InputName has its own show(), which hides the flag of the same name, so the flag is read
    // through Popup.
    EXPECT_TRUE(static_cast<Popup*>(box)->show);
    type("MAI");
    box->updateName();
    step();
    EXPECT_EQ(store.getString("userName", ""), "MAI");
    EXPECT_EQ(textOf(plate->find("txt_userName")), "MAI");

    // The menu is built anew here, so the plate and the box must both be looked up again.
    openMain();
    plate = find("Canvas/btn_Name");
    EXPECT_EQ(textOf(plate->find("txt_userName")), "MAI");
    InputName* again = GameStatic::inputName.get()->child(0)->getBehaviour<InputName>();
    plate->get<Button>()->click();
    EXPECT_EQ(again->name(), "MAI") << "the box opens on the stored name";
}

}  // namespace
