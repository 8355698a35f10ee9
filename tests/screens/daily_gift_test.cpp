// The gift box: the four-hour wait after the first opening on the wall clock, the random item, and the
// video offer's coins.
#include "screens/daily_gift.h"

#include "persistence/string_utils.h"
#include "screens/popup.h"
#include "screens_fixture.h"
#include "support/recording_ads_gate.h"

namespace {

using screens_test::FixedRandom;
using screens_test::ScreensFixture;

class DailyGiftTest : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        engine.setRandom(draw);
        openMain();
    }
    void TearDown() override {
        if (AdsGate::isInstalled(&adsGate)) AdsGate::install(nullptr);
        ScreensFixture::TearDown();
    }
    TimeDailyGifl* gift() const { return TimeDailyGifl::instance.get(); }
    bool clickable() const { return gift()->btnGetDaily->get<Button>()->interactable; }
    bool countdownShown() const { return gift()->textTimeDaily->activeSelf(); }
    std::string countdown() const { return textOf(gift()->textTimeDaily); }
    void advance(std::int64_t seconds) {
        wallClock.advance(seconds);
        step();
    }

    FixedRandom draw;
    support::RecordingAdsGate adsGate;
};

TEST_F(DailyGiftTest, TheFirstOpeningLocksTheBoxForFourHoursOnly) {
    EXPECT_TRUE(clickable());
    EXPECT_FALSE(countdownShown());
    gift()->btnGetDaily->get<Button>()->click();
    step();
    EXPECT_EQ(stored("openGiftStart"), 1);
    EXPECT_TRUE(countdownShown());
    EXPECT_EQ(countdown(), "03:59:59");
    EXPECT_FALSE(clickable());

    struct Point {
        std::int64_t elapsed;
        const char* shown;  // null: the box is open again
    };
    const Point points[] = {
        {1, "03:59:58"},    {59, "03:59:00"},           {60, "03:58:59"},    {3599, "03:00:00"},
        {3600, "02:59:59"}, {4 * 3600 - 1, "00:00:00"}, {4 * 3600, nullptr}, {9 * 3600, nullptr},
    };
    std::int64_t at = 0;
    for (const Point& p : points) {
        advance(p.elapsed - at);
        at = p.elapsed;
        if (p.shown) {
            EXPECT_EQ(countdown(), p.shown) << p.elapsed;
            EXPECT_FALSE(clickable()) << p.elapsed;
        } else {
            EXPECT_FALSE(countdownShown()) << p.elapsed;
            EXPECT_TRUE(clickable()) << p.elapsed;
        }
    }
    // The start is written once: later openings never lock the box again.
    gift()->ButtonGetDaily();
    advance(1);
    EXPECT_TRUE(clickable());
    EXPECT_FALSE(countdownShown());
}

TEST_F(DailyGiftTest, TheCountdownSurvivesARestartAndAStartItCannotRead) {
    gift()->ButtonGetDaily();
    step();
    wallClock.advance(2 * 3600);
    openMain();  // the menu again, as after closing the game
    EXPECT_EQ(countdown(), "01:59:59");

    struct Case {
        const char* stored;
        std::int64_t shift;  // the clock moved this far after the start
        bool locked;
    };
    const Case cases[] = {
        {"not a date", 0, false},
        {"", 0, false},
        // The clock was set back before the start: the full wait, not a lock of days.
        {nullptr, -3 * 24 * 3600, true},
    };
    for (const Case& c : cases) {
        const std::int64_t now = wallClock.nowUtcSeconds();
        store.setString("timeStart", c.stored ? c.stored : TimeDailyGifl::formatTime(now - c.shift));
        step();
        EXPECT_EQ(!clickable(), c.locked) << (c.stored ? c.stored : "future");
        if (c.locked) {
            EXPECT_EQ(countdown(), "03:59:59");
        }
    }
}

// A start in the future counts as a start now: it is stored as now, the countdown moves, and the box
// opens four hours later, not four hours after the stamp.
TEST_F(DailyGiftTest, AStartInTheFutureIsTakenAsNow) {
    gift()->ButtonGetDaily();
    step();
    const std::int64_t now = wallClock.nowUtcSeconds();
    store.setString("timeStart", TimeDailyGifl::formatTime(now + 3 * 24 * 3600));
    step();
    EXPECT_EQ(store.getString("timeStart", ""), TimeDailyGifl::formatTime(now));
    EXPECT_EQ(countdown(), "03:59:59");
    advance(61);
    EXPECT_EQ(countdown(), "03:58:58");
    advance(4 * 3600 - 61);
    EXPECT_TRUE(clickable());
    EXPECT_FALSE(countdownShown());
}

TEST_F(DailyGiftTest, EachDrawGivesItsItemWithItsPictureAndMessage) {
    using T = ItemController::ItemType;
    struct Case {
        int draw;
        T type;
        const char* picture;
        const char* message;
    };
    const Case cases[] = {
        {1, T::hint, "icon_hint", "You have recived 1 Hint"},
        {2, T::magicWand, "icon_wand", "You have recived 1 Magic Wand"},
        {3, T::random, "icon_shuffle", "You have recived 1 Shuffle"},
    };
    for (const Case& c : cases) {
        draw.value = c.draw;
        const int before = ItemController::getCount(c.type);
        gift()->ButtonGetDaily();
        EXPECT_TRUE(gift()->pn_okReward->show);
        EXPECT_EQ(ItemController::getCount(c.type), before + 1) << c.draw;
        EXPECT_EQ(gift()->ic_coin->get<Image>()->picture, c.picture);
        EXPECT_EQ(textOf(gift()->txt_reward), c.message);
        gift()->ButtonOkReward();
        stepSeconds(0.3);
        EXPECT_FALSE(gift()->pn_okReward->cover()->activeSelf());
    }
}

TEST_F(DailyGiftTest, AWatchedVideoPaysTenCoinsOnlyOnTheMenu) {
    EXPECT_FALSE(gift()->btn_watAds->activeSelf());  // no advertising service, no offer
    std::function<void(RewardReason)> pending;
    adsGate.showRewardVideo = [&pending](RewardReason, std::function<void(RewardReason)> rewarded) {
        pending = rewarded;
    };
    AdsGate::install(&adsGate);
    step();
    ASSERT_TRUE(gift()->btn_watAds->activeSelf());

    gift()->btn_watAds->get<Button>()->click();
    EXPECT_TRUE(gift()->pn_wantWatchVideo->show);
    gift()->ButtonShowAdsReward();
    EXPECT_EQ(adsGate.modeReward, RewardReason::dailyGift);
    ASSERT_TRUE(pending);
    pending(RewardReason::dailyGift);
    EXPECT_EQ(stored("player_coin"), 10);
    EXPECT_EQ(textOf(gift()->txt_reward), "You have recived 10 coins");
    EXPECT_EQ(gift()->ic_coin->get<Image>()->picture, "icon_coin");
    EXPECT_FALSE(gift()->pn_wantWatchVideo->cover()->activeSelf());
    EXPECT_TRUE(gift()->pn_okReward->show);

    // A video that ends after the player left the menu pays nothing.
    gift()->ButtonShowAdsReward();
    std::function<void(RewardReason)> late = pending;
    engine.scenes().load("GamePlay");
    putLevel("Misson", 1, play_test::onePairLevel());
    step();
    late(RewardReason::dailyGift);
    EXPECT_EQ(stored("player_coin"), 10);
}

TEST_F(DailyGiftTest, NoVideoShowsTheErrorForOneSecond) {
    gift()->ButtonWantShowAdsReward();
    gift()->ButtonShowAdsReward();
    EXPECT_TRUE(gift()->error_load_video->activeSelf());
    // The play screen says it in the same words.
    EXPECT_EQ(textOf(gift()->error_load_video), StringUtils::video_not_ready);
    EXPECT_EQ(stored("player_coin"), 0);
    stepSeconds(0.9);
    EXPECT_TRUE(gift()->error_load_video->activeSelf());
    stepSeconds(0.2);
    EXPECT_FALSE(gift()->error_load_video->activeSelf());
}

}  // namespace
