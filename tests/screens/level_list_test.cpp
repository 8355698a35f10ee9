// The second list "LevelSence": grey items past the lock, two rows, stars, and the popup into play.
#include "screens/level_list.h"

#include <gtest/gtest.h>

#include "level_lists_fixture.h"
#include "persistence/const.h"
#include "play/star.h"
#include "screens/level_scroll_rect.h"

namespace levels_test {
namespace {

// Opens the second level list over a stored lock and star counts, and checks its items, its
// scrolling and the popup that leads into play. A tap on an item records the level and shows the
// popup; its play button then hands that level to the play modes and starts the load. The lock is
// held twice, in the store and in a static member of the list, so a test that depends on it has to
// set it before opening the scene. Some tests replace the load and popup calls with counters to
// see which of them a button uses.
class SecondListTest : public LevelListsFixture {
  protected:
    ListLevel& list() { return *engine.findBehaviour<ListLevel>(); }
    Level& item(int level) { return *list().items().at(level - 1); }
    bool isGrey(int level) { return item(level).node().find("Lock")->activeSelf(); }
    bool isClickable(int level) { return item(level).button->get<Button>()->interactable; }
    Node* popupCover() { return engine.sceneRoot().find("Canvas/LevelRankCover"); }
    std::string popupTitle() {
        return engine.sceneRoot().find("Canvas/LevelRankCover/LevelRank/txt_Level")->get<Text>()->text;
    }
    bool starLit(int level, const char* name) {
        return item(level).node().find(name)->getBehaviour<Star>()->on->activeSelf();
    }
};

TEST_F(SecondListTest, LockedLevelsAreGreyAndTheLockIsWrittenOnFirstLook) {
    struct Case {
        const char* name;
        int stored;  // 0: absent
        bool debugKey;
        int firstGrey;
    };
    // The lock is the first grey level, not the last open one: a stored 40 leaves 1 to 39 open.
    // The debug key changes only whether grey levels can be clicked, not how they look.
    const Case cases[] = {
        {"absent: only level 1 open", 0, true, 2},
        {"absent, release build: grey levels cannot be chosen", 0, false, 2},
        {"stored lock", 40, false, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.deleteAll();
        // Clearing the store does not touch the static lock, which may still hold the value of an
        // earlier case or test. It goes back to 2, the value expected in the store when the key
        // was absent.
        ListLevel::level_lock = 2;
        if (c.stored) store.setInt("level_lock", c.stored);
        // Loaded by hand because open() runs both frames without a pause, and the debug key has to
        // be set between them.
        engine.scenes().load(kLevelListSceneName);
        step();
        engine.findBehaviour<ListLevel>()->debugKey = c.debugKey;
        step();
        EXPECT_EQ(store.getInt("level_lock", -1), c.stored ? c.stored : 2);
        EXPECT_EQ(ListLevel::level_lock, c.firstGrey);
        ASSERT_EQ(list().items().size(), 150u);
        // Looks at both sides of the lock and both ends of the list; for 40 that is levels 1, 39,
        // 40, 41 and 150.
        for (int level : {1, c.firstGrey - 1, c.firstGrey, c.firstGrey + 1, 150}) {
            if (level < 1) continue;
            SCOPED_TRACE("level " + std::to_string(level));
            const bool grey = level >= c.firstGrey;
            EXPECT_EQ(isGrey(level), grey);
            EXPECT_EQ(isClickable(level), !grey || c.debugKey);
            // The colour comparison is evaluated first, and its result must agree with grey, so an
            // open level with a grey back fails too.
            EXPECT_EQ(item(level).node().find("Back")->get<Image>()->colour == item(level).gray.colour, grey);
        }
    }
}

TEST_F(SecondListTest, TwoLevelsAColumnAndTheScrollStartsNearTheLock) {
    store.setInt("level_lock", 77);
    open(kLevelListSceneName);
    const Vector3 p1 = item(1).node().localPosition;
    const float pitch = 170.0f + 20.0f;  // the sample item's width and the gap
    EXPECT_FLOAT_EQ(item(2).node().localPosition.x, p1.x);
    // Levels run down a column before moving right: 2 sits 220 units below 1, and 3 starts the
    // next column 190 units along.
    EXPECT_FLOAT_EQ(item(2).node().localPosition.y, p1.y - (170.0f + 50.0f));
    EXPECT_FLOAT_EQ(item(3).node().localPosition.x, p1.x + pitch);
    EXPECT_FLOAT_EQ(item(3).node().localPosition.y, p1.y);
    // Level 150 is in the 75th column, 74 steps of 190 from the first, which is 14060 units.
    EXPECT_FLOAT_EQ(item(150).node().localPosition.x, p1.x + 74 * pitch);
    ScrollRect* scroll = list().scrollRect;
    // 75 columns of 190 plus 10 give a content width of 14260.
    EXPECT_FLOAT_EQ(scroll->contentSize.x, 10.0f + pitch * 75);
    // A lock at 77 should open the list half way, at 0.5; level 77 itself is in column 39 of 75.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 75.0f / 150.0f, 1e-5f);
    EXPECT_FALSE(list().DEFAULT_POSITON->activeSelf());
}

TEST_F(SecondListTest, StarsSwitchOffAboveTheStoredCount) {
    // A count of 5 is more than the three stars of an item: the item keeps the 5 as stored and all
    // three stars are lit.
    const int stars[] = {0, 1, 2, 3, 5};
    for (int n = 0; n < 5; ++n) store.setInt(Keys::number_star_level.at(n + 1), stars[n]);
    open(kLevelListSceneName);
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE("stars " + std::to_string(stars[n]));
        EXPECT_EQ(item(n + 1).star, stars[n]);
        EXPECT_EQ(starLit(n + 1, "Star1"), stars[n] >= 1);
        EXPECT_EQ(starLit(n + 1, "Star2"), stars[n] >= 2);
        EXPECT_EQ(starLit(n + 1, "Star3"), stars[n] >= 3);
    }
}

TEST_F(SecondListTest, PopupPlayStartsTheChosenLevelAsAMission) {
    store.setInt("level_lock", 12);
    PlayModes::modePlay = PlayMode::classic;
    open(kLevelListSceneName);
    EXPECT_FALSE(popupCover()->activeSelf());
    tap(item(7).button);
    EXPECT_EQ(ListLevel::CurrentLevel, 7);
    EXPECT_TRUE(popupCover()->activeSelf());
    EXPECT_EQ(popupTitle(), "Level 7");

    // The list under the popup does not scroll.
    const float before = list().scrollRect->content->localPosition.x;
    // A pull to the left has room to scroll here, so an unmoved content means the drag was blocked
    // and not that the list was at its end.
    drag(pixelAtCanvas(0, 100), {-300.0f, 0.0f, 0.0f}, 10);
    EXPECT_FLOAT_EQ(list().scrollRect->content->localPosition.x, before);

    tap(engine.find("Canvas/LevelRankCover/LevelRank/btn_Play"));
    EXPECT_EQ(PlayModes::levelCurrent, 7);
    EXPECT_EQ(PlayModes::modePlay, PlayMode::mission);
    step(engine.scenes().backgroundLoadFrames + 1);
    EXPECT_EQ(engine.scenes().activeScene(), "GamePlay");
}

TEST_F(SecondListTest, PopupGoesThroughTheSeamsAndCloses) {
    int loads = 0, shows = 0, hides = 0;
    calls.missionPlayTo = [&](Engine&) { ++loads; };
    // The replacements must switch the cover themselves, since the real calls no longer run and
    // the later taps need the popup really shown or hidden.
    calls.showPopupTo = [&](Node& popup) {
        ++shows;
        popup.parent()->setActive(true);
    };
    calls.hidePopupTo = [&](Node& popup) {
        ++hides;
        popup.parent()->setActive(false);
    };
    calls.install();
    open(kLevelListSceneName);
    tap(item(1).button);
    tap(engine.find("Canvas/LevelRankCover/LevelRank/btn_Close"));
    EXPECT_FALSE(popupCover()->activeSelf());
    tap(item(3).button);  // grey, but clickable in developer builds
    EXPECT_EQ(popupTitle(), "Level 3");
    tap(engine.find("Canvas/LevelRankCover/LevelRank/btn_Play"));
    // Two items were opened and one popup was closed by its button; play starts the load without a
    // hide call.
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(loads, 1);
    // The load was replaced by a counter, yet the level is set, so the choice is written outside
    // that call.
    EXPECT_EQ(PlayModes::levelCurrent, 3);
}

// The swipe hint is there when the list opens and goes by itself a few seconds later.
TEST_F(SecondListTest, TheSwipeHintGoesAfterFiveSeconds) {
    open(kLevelListSceneName);
    Node* hint = engine.find("Canvas/txt_Hint");
    ASSERT_NE(hint, nullptr);
    // At 60 frames a second this is four seconds; the 65 frames after it end just past the fifth.
    stepFrames(engine, 60 * 4);
    EXPECT_TRUE(hint->activeSelf());
    stepFrames(engine, 60 * 1 + 5);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(SecondListTest, DraggingScrollsTheRowsWithoutChoosing) {
    // A lock at 2 puts the opening position at the very start, which the first drag relies on.
    store.setInt("level_lock", 2);
    open(kLevelListSceneName);
    ScrollRect* scroll = list().scrollRect;
    // At the start the list cannot be pulled further right.
    drag(pixelOf(item(1).button), {200.0f, 0.0f, 0.0f}, 5);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    drag(pixelOf(item(3).button), {-400.0f, 0.0f, 0.0f}, 5);
    EXPECT_GT(scroll->horizontalNormalizedPosition(), 0.0f);
    EXPECT_FALSE(popupCover()->activeSelf());
    step(300);  // the glide after release dies out inside the content
    const float at = scroll->horizontalNormalizedPosition();
    EXPECT_GE(at, 0.0f);
    EXPECT_LE(at, 1.0f);
    // Compared exactly: the glide has to come to a full stop, not just become slow.
    EXPECT_EQ(scroll->velocity, Vector3::zero());
}

TEST_F(SecondListTest, BackKeyReturnsToTheMainMenu) {
    open(kLevelListSceneName);
    engine.input().queueKeyPress("Escape");
    step();
    step();
    EXPECT_EQ(engine.scenes().activeScene(), "Main");
}

TEST_F(SecondListTest, OpeningClearsAPendingRatingOfferUntilRated) {
    struct Case {
        int rateStatus;
        bool stillPending;
    };
    for (const Case& c : {Case{Const::STATUS_RATE_REMIND, false}, Case{Const::STATUS_RATED, true}}) {
        SCOPED_TRACE(c.rateStatus);
        Save::setRateStatus(c.rateStatus);
        // Set again in each pass, because the flag is static and the first pass expects the
        // opening list to clear it.
        GameStatic::canShowRatePopup = true;
        open(kLevelListSceneName);
        EXPECT_EQ(GameStatic::canShowRatePopup, c.stillPending);
    }
}

}  // namespace
}  // namespace levels_test
