// The small interface pieces: popups opening and closing, fades, the press effect, self-hiding and
// circling objects, and the message box's three forms.
#include "screens/popup.h"

#include <cmath>

#include "platform/ui_builder.h"
#include "screens/level_scenes.h"
#include "screens/message_popup.h"
#include "screens/popup_fade.h"
#include "screens/press_button.h"
#include "screens/timeout.h"
#include "screens/turn_around_ui.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreensFixture;

// The popup is built on the menu's canvas, and the other tests hang their own pieces on the same
// canvas. The cover is the node that is switched on and off, while the animated node carries the
// clips.
class PopupTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        openMain();
        UiBuilder ui{engine};
        popup = buildPopup<Popup>(ui, find("Canvas"), "pn_Test", "Test", "Test", 600.0f, 400.0f);
    }
    bool coverUp() const { return popup->cover()->activeSelf(); }
    Popup* popup = nullptr;
};

TEST_F(PopupTest, OpensAtOnceAndClosesAfterItsClipEvenWhilePaused) {
    EXPECT_FALSE(coverUp());
    // Panels open over a stopped game: nothing here may wait on scaled time.
    engine.setTimeScale(0.0);
    popup->showPopup();
    EXPECT_TRUE(coverUp());
    EXPECT_TRUE(popup->show);
    EXPECT_EQ(popup->animated().get<Animator>()->currentClip(), "showpause");
    stepSeconds(0.5);

    popup->hidePopup();
    // The flag drops at once, but the cover goes only after the delay, so the two disagree while
    // the clip plays.
    EXPECT_FALSE(popup->show);
    EXPECT_EQ(popup->animated().get<Animator>()->currentClip(), "hidepause");
    step();
    EXPECT_TRUE(coverUp());  // the clip is still playing
    // With the time scale at 0, the delay can run out only if it counts unscaled time.
    stepSeconds(Popup::kHideDelay);
    EXPECT_FALSE(coverUp());
    engine.setTimeScale(1.0);
}

// The second level list's popup pops out and sinks back like every other, its cover kept a moment.
TEST_F(PopupTest, TheSecondLevelListsPopupPlaysTheClipsAndClosesLate) {
    registerLevelScenes(engine);
    engine.scenes().load(kLevelListSceneName);
    step(2);
    Node* panel = find("Canvas/LevelRankCover/LevelRank");
    ASSERT_NE(panel, nullptr);
    LevelRank* rank = panel->getBehaviour<LevelRank>();
    // The behaviour sits on the panel, but the node that is shown and hidden, and that holds the
    // Animator, is its parent.
    Node* cover = panel->parent();
    rank->showWithoutDownload();
    EXPECT_TRUE(cover->activeSelf());
    Animator* clips = cover->get<Animator>();
    ASSERT_NE(clips, nullptr);
    EXPECT_EQ(clips->currentClip(), "showpause");
    stepSeconds(0.5);
    rank->hidePopup();
    EXPECT_EQ(clips->currentClip(), "hidepause");
    step();
    EXPECT_TRUE(cover->activeSelf());
    stepSeconds(Popup::kHideDelay);
    EXPECT_FALSE(cover->activeSelf());
}

TEST_F(PopupTest, OpeningAgainWhileItClosesKeepsItOpen) {
    popup->showPopup();
    step();
    popup->hidePopup();
    // Three frames are too few for the close to finish, so its hide is still pending when the
    // popup opens again. Left alive, it would switch the cover off within the half second below.
    step(3);
    popup->showPopup();
    stepSeconds(0.5);
    EXPECT_TRUE(coverUp());
    EXPECT_TRUE(popup->show);
}

TEST_F(PopupTest, FadeOutDuringAFadeInGoesDownFromTheLevelReached) {
    Node* root = engine.createNode("Faded", find("Canvas"));
    UiBuilder ui{engine};
    Node* full = ui.image("full", root, "", {}, {10, 10, 0});
    // Its own alpha of 0.5 is the ceiling for this picture, which tells a fade that caps each
    // alpha from one that sets the same level on all.
    Node* half = ui.image("half", root, "", {}, {10, 10, 0}, Colour(1, 1, 1, 0.5f));
    PopupFade* fade = root->addBehaviour<PopupFade>();
    // The flag and the fade time are set before the first step, because the fade starts with that
    // frame.
    fade->fadeInOnStart = true;
    fade->fadeTime = 1.0f;
    auto alpha = [](Node* n) { return n->get<Image>()->colour.a; };

    step();  // starts from clear: the first fade in with the start flag set
    EXPECT_LT(alpha(full), 0.05f);
    stepSeconds(0.4);
    const float reached = fade->level();
    EXPECT_NEAR(reached, 0.4f, 0.05f);
    EXPECT_FLOAT_EQ(alpha(full), reached);
    // A picture shows the lower of the fade level and its own alpha: at level 0.4 both show 0.4,
    // at 0.7 the full one shows 0.7 and the half one 0.5.
    EXPECT_FLOAT_EQ(alpha(half), std::min(reached, 0.5f));

    stepSeconds(0.3);  // past the half image's own alpha: it stays at 0.5
    EXPECT_FLOAT_EQ(alpha(half), 0.5f);

    // The level is about 0.7 here. A fade out that began at 1 would make the full picture brighter
    // on the next frame and fail the check against its former alpha.
    fade->FadeOut(1.0f);
    const float from = alpha(full);
    step();
    EXPECT_LT(alpha(full), from);
    EXPECT_GT(alpha(full), from - 0.05f);
    stepSeconds(1.0);
    EXPECT_FALSE(fade->isFading());
    // A finished fade out disables the images as well as clearing them, so the next fade in has to
    // enable them again.
    EXPECT_FALSE(full->get<Image>()->enabled);
    EXPECT_FALSE(half->get<Image>()->enabled);

    // Fading in again restores each picture to its own full colour, no higher.
    fade->FadeIn(0.2f);
    stepSeconds(0.5);
    EXPECT_TRUE(full->get<Image>()->enabled);
    EXPECT_FLOAT_EQ(alpha(full), 1.0f);
    EXPECT_FLOAT_EQ(alpha(half), 0.5f);
}

TEST_F(PopupTest, PressAndReleaseRestoreTheButtonExactly) {
    UiBuilder ui{engine};
    Node* b = ui.button("btn", find("Canvas"), "Go", {}, {});
    // The uneven scale catches a release that sets a fixed size instead of the one the button had.
    b->localScale = Vector3(0.8f, 1.3f, 1.0f);
    PressButton::MoveDownButton(b);
    // Pressing adds 0.15 to each of x and y at once: 0.8 becomes 0.95 and 1.3 becomes 1.45. The
    // alpha takes a moment, hence the wait before it is checked.
    EXPECT_FLOAT_EQ(b->localScale.x, 0.95f);
    EXPECT_FLOAT_EQ(b->localScale.y, 1.45f);
    stepSeconds(0.2);
    EXPECT_FLOAT_EQ(b->get<Image>()->colour.a, PressButton::kPressedAlpha);
    PressButton::MoveUpButton(b);
    EXPECT_FLOAT_EQ(b->localScale.x, 0.8f);
    EXPECT_FLOAT_EQ(b->localScale.y, 1.3f);
    EXPECT_FLOAT_EQ(b->localScale.z, 1.0f);
    stepSeconds(0.2);
    EXPECT_FLOAT_EQ(b->get<Image>()->colour.a, 1.0f);
}

TEST_F(PopupTest, TimedObjectsGoOnceAndTheCirclerGoesRound) {
    Node* gone = engine.createNode("gone", find("Canvas"));
    gone->addBehaviour<Timeout>();
    Node* hidden = engine.createNode("hidden", find("Canvas"));
    hidden->addBehaviour<TimeoutDisable>();
    Node* circler = engine.createNode("circler", find("Canvas"));
    circler->localPosition = Vector3(100.0f, 50.0f, 0.0f);
    TurnAroundUI* turn = circler->addBehaviour<TurnAroundUI>();

    // The start time is taken before the first frame, so the whole life of the circler is counted.
    const double t0 = engine.time();
    step();
    hidden->setActive(false);  // switched off and on again: the count keeps going
    hidden->setActive(true);
    stepSeconds(1.2);
    const Vector3 p = circler->localPosition;
    // The circle has a radius of 30 around the place where the object started, not around its
    // parent's origin.
    EXPECT_NEAR(std::hypot(p.x - 100.0f, p.y - 50.0f), 30.0f, 1e-3f);
    // The angle grows by 3 per second, so after about 1.2 seconds it is near 3.6.
    EXPECT_NEAR(turn->timeCounter, 3.0f * static_cast<float>(engine.time() - t0), 1e-3f);
    EXPECT_TRUE(hidden->activeSelf());
    // This brings the total to about 1.6 seconds. The hidden object was still on at 1.2, so its
    // limit lies between the two.
    stepSeconds(0.4);
    EXPECT_FALSE(hidden->activeSelf());
    // The object is looked up by path because the old pointer may not be used once the node has
    // been removed.
    EXPECT_EQ(find("Canvas/gone"), nullptr);
    // The count fires once: switched on again, the object outlasts a wait longer than the first
    // one.
    hidden->setActive(true);
    stepSeconds(2.0);
    EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(PopupTest, TheMessageBoxShowsTheButtonsOfItsKind) {
    UiBuilder ui{engine};
    MessagePopup* m = buildMessagePopup(ui, find("Canvas"), nullptr);
    // The coins are stored before the recovery form opens, because its price depends on them.
    store.setInt("player_coin", 3);
    struct Case {
        const char* what;
        std::function<void()> open;
        bool yesNo, offer;
        std::string text;
    };
    const Case cases[] = {
        {"recovery", [m] { m->showPopup(); }, true, true, MessagePopup::kRecoverText},
        {"message", [m] { m->showPopup(std::string("Saved")); }, false, false, "Saved"},
        {"question", [m] { m->showYesNo("Leave?"); }, true, false, "Leave?"},
    };
    // One box serves all cases, so each form must also switch off what the form before it showed.
    // The recovery form comes first and leaves its offer for the message to clear.
    for (const Case& c : cases) {
        c.open();
        EXPECT_TRUE(m->cover()->activeSelf()) << c.what;
        EXPECT_EQ(m->yes->activeSelf(), c.yesNo) << c.what;
        EXPECT_EQ(m->no->activeSelf(), c.yesNo) << c.what;
        EXPECT_EQ(m->confirm->activeSelf(), !c.yesNo) << c.what;
        EXPECT_EQ(m->offer->activeSelf(), c.offer) << c.what;
        EXPECT_EQ(textOf(m->text), c.text) << c.what;
        m->hidePopup();
        // The wait outlasts the hide delay, so the next case starts from a closed box.
        stepSeconds(0.3);
        EXPECT_FALSE(m->cover()->activeSelf()) << c.what;
    }
    // With fewer coins than the base price a first recovery costs what the player has.
    EXPECT_EQ(textOf(m->numHint), "+10");
    EXPECT_EQ(textOf(m->numRandom), "+10");
    EXPECT_EQ(textOf(m->numCoin), "3");
    // The price was set by the recovery form, and the two later openings left it as it was.
    EXPECT_EQ(GameStatic::coin_need_to_recover, 3);
}

}  // namespace
