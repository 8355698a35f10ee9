// The desktop's house advertisements: loads on real time, the overlays over every scene, the clock
// held while they show, and the switch that turns advertising off.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "../play/game_play_fixture.h"
#include "platform/game_services.h"
#include "play/ads_gate.h"
#include "services/ad_overlay.h"
#include "services/ads_manager.h"
#include "services/desktop_ad_service.h"
#include "services/services_setup.h"

namespace {

// Runs the play screen with a desktop ad service in simulated time and watches its overlay come
// and go. The fixture puts the service in GameServices::ads before the service extensions are
// registered, and a test then installs the manager and the gate before it opens the screen.
// Stepping the engine lets the advertisements load, after which a gate or a direct show() puts an
// overlay under the persistent root. Pressing the overlay's close button lets the game go on. The
// service asks the fixture's enabled flag through a lambda, so a test can turn advertising off or
// on midway.
class DesktopAdsTest : public play_test::GamePlayFixture {
  protected:
    void SetUp() override {
        GamePlayFixture::SetUp();
        service.failShare = 0.0f;
        GameServices::ads = &service;
        registerServiceExtensions(engine);
        putLevel("Misson", 1, play_test::onePairLevel(30.0f));
    }
    void TearDown() override {
        // The guard covers a test that installed no manager. The step gives the engine a frame
        // after the destroy while the service is still alive.
        if (AdsManager::_instance) engine.destroy(&AdsManager::_instance->node());
        step();
    }
    Node* overlay() const { return engine.persistentRoot().find("AdOverlay"); }
    AdOverlay* overlayBehaviour() const { return overlay() ? overlay()->getBehaviour<AdOverlay>() : nullptr; }
    // Needs an overlay on show, so tests assert that overlay() is not null first.
    Node* closeButton() const { return overlay()->find("card/btnClose"); }

    bool enabled = true;
    // Declared after enabled, so the flag has its value before the service can ask for it.
    DesktopAdService service{engine, [this] { return enabled; }};
};

TEST_F(DesktopAdsTest, TheCardHoldsTheClockUntilItsCloseButtonIsUsed) {
    AdsGate::install(AdsManager::install(engine));
    open();
    stepSeconds(0.2);  // the first advertisement has loaded by now
    map->nextLevel();
    ASSERT_NE(overlay(), nullptr) << "the first gate of the run shows the card";
    EXPECT_TRUE(overlay()->isPersistent());
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
    EXPECT_FALSE(closeButton()->activeSelf()) << "no way out before the countdown";

    // Neither the back key nor a touch on the pause button under the card gets through yet.
    engine.input().queueKeyPress("Escape");
    Node* pauseButton = panel("TopBar/btn_Setting");
    ASSERT_NE(pauseButton, nullptr);
    const Vector3 pause = engine.spaceToScreenOf(*pauseButton, pauseButton->position());
    engine.input().queueTap(pause.x, pause.y);
    step();
    EXPECT_FALSE(overlayBehaviour()->isClosed);
    EXPECT_FALSE(map->isShowSetting);
    // The time scale is still 0 here, so the countdown has to run on unscaled time for the button
    // to appear.
    stepSeconds(AdOverlay::kFullScreenSeconds);
    ASSERT_TRUE(closeButton()->activeSelf());
    EXPECT_EQ(PlayModes::levelCurrent, 1) << "the next level waits for the close";

    closeButton()->get<Button>()->click();
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f) << "the clock runs again";
    EXPECT_EQ(PlayModes::levelCurrent, 2);
    EXPECT_TRUE(engine.scenes().isLoading()) << "the next level ran on the close";
    step();
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(DesktopAdsTest, AVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        float watchSeconds;
        bool pays;
    };
    // Closing after 2 seconds pays nothing, while closing 0.1 seconds past the full length pays
    // once. onAdClosed comes in both cases.
    for (Case c : {Case{2.0f, false}, Case{AdOverlay::kVideoSeconds + 0.1f, true}}) {
        SCOPED_TRACE(c.watchSeconds);
        AdsGate::install(AdsManager::install(engine));
        step();  // the manager starts and asks for its video
        int paid = 0;
        bool closed = false;
        service.rewardedVideo()->onAdRewarded = [&] { ++paid; };
        service.rewardedVideo()->onAdClosed = [&] { closed = true; };
        stepSeconds(service.loadSeconds + 0.1);
        ASSERT_TRUE(service.rewardedVideo()->isLoaded());
        service.rewardedVideo()->show();
        ASSERT_NE(overlay(), nullptr);
        EXPECT_TRUE(closeButton()->activeSelf()) << "a video can always be left";
        stepSeconds(c.watchSeconds);
        closeButton()->get<Button>()->click();
        EXPECT_EQ(paid, c.pays ? 1 : 0);
        EXPECT_TRUE(closed);
        engine.destroy(&AdsManager::_instance->node());
        step();
    }
}

TEST_F(DesktopAdsTest, SwitchedOffEveryGateLetsThePlayerThroughAndVideosAreNotLoaded) {
    enabled = false;
    AdsGate::install(AdsManager::install(engine));
    // Replaces the 30 second level from SetUp before the screen opens, so 3.5 seconds of play run
    // past its 3 seconds and end the game.
    putLevel("Misson", 1, play_test::onePairLevel(3.0f));
    open();
    stepSeconds(3.5);
    ASSERT_TRUE(map->isGameOver);
    play->showSetting();
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(shown("pn_Setting"));
    play->ButtonResume();

    play->Button30s();
    play->ButtonShowAdsReward();
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(map->error_load_video_1->activeSelf());
    EXPECT_TRUE(map->isGameOver);

    // Switched on again, the next request loads.
    enabled = true;
    // The press itself asks for the video again, so it is loaded once loadSeconds have passed.
    play->ButtonShowAdsReward();
    stepSeconds(service.loadSeconds + 0.1);
    EXPECT_TRUE(service.rewardedVideo()->isLoaded());
}

TEST_F(DesktopAdsTest, ALoadThatFailsLeavesNothingToShow) {
    service.failShare = 1.0f;
    AdsGate::install(AdsManager::install(engine));
    step();
    int failures = 0;
    // Attached after the request but before loadSeconds are over, so it is in place when the
    // failure arrives.
    service.rewardedVideo()->onAdFailedToLoad = [&](const std::string&) { ++failures; };
    stepSeconds(service.loadSeconds + 0.1);
    EXPECT_FALSE(service.rewardedVideo()->isLoaded());
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(AdsManager::_instance->interstitial->isLoaded());
}

}  // namespace
