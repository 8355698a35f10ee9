// The advertising manager on the real play screen with a scripted network: the gate and its
// 60-second rule, the deferred actions, the rewards by reason, the error texts, re-requests.
#include "services/ads_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../play/game_play_fixture.h"
#include "ad_test_doubles.h"
#include "platform/game_services.h"
#include "platform/ui_builder.h"
#include "play/ads_gate.h"
#include "services/services_setup.h"

namespace {

using services_test::ScriptedAdService;

// Runs the play screen against a scripted network, so a test decides when an advertisement is
// loaded, closed or watched. Requests go from the screen through AdsGate to the manager and on to
// the network; closing or watching then calls back into the manager, which runs the waiting action
// or pays the reward. The manager lives on an engine node, and the fixture only points at it.
class AdsManagerTest : public play_test::GamePlayFixture {
  protected:
    void SetUp() override {
        GamePlayFixture::SetUp();
        // Set before the manager is installed, so that its first requests reach the scripted
        // network.
        GameServices::ads = &ads;
        registerServiceExtensions(engine);
        engine.scenes().registerScene("Main", buildGiftMenu);
        // The 3.0 is the level's time in seconds, short enough for a test to run it out.
        putLevel("Misson", 1, play_test::onePairLevel(3.0f));
        manager = AdsManager::install(engine);
        AdsGate::install(manager);
    }
    // Asks _instance and not the manager member, because a test may have destroyed the manager
    // already. The frame after the destroy belongs here too: ads is a member of this fixture and
    // must still exist while the manager goes.
    void TearDown() override {
        // The manager lets go of the network's video before the network goes.
        if (AdsManager::_instance) engine.destroy(&AdsManager::_instance->node());
        step();
    }

    // Just the daily gift panel's parts the manager reaches by name.
    static void buildGiftMenu(Engine& e, Node& root) {
        UiBuilder ui{e};
        Node* canvas = ui.node("Canvas", &root, {});
        canvas->add<Canvas>();
        Node* ask = ui.panel("pn_wantWatchVideo", canvas, "Watch a video?");
        // The question starts open and its error text hidden, so the tests can see the manager
        // close the one and show the other.
        ask->setActive(true);
        ui.text("error_load_video", ask, "No video", {})->setActive(false);
        Node* ok = ui.panel("pn_okReward", canvas, "Reward");
        ui.text("txt_reward", ok, "", {});
    }
    Node* inScene(const char* path) const { return engine.sceneRoot().find(path); }

    // Loses the one-pair level on time, so the continue offers are up.
    void loseOnTime() {
        open();
        // Half a second more than the level's 3 s, so the clock has surely run out.
        stepSeconds(3.5);
        ASSERT_TRUE(shown("pn_OutOfTime"));
    }

    ScriptedAdService ads;
    AdsManager* manager = nullptr;
};

TEST_F(AdsManagerTest, StartsOnceWithTheSixtySecondGapAndAsksForBothAds) {
    open();
    EXPECT_EQ(manager->timeBetweenShowAds, 60);
    EXPECT_EQ(ads.created, 1);
    EXPECT_EQ(ads.current->loads, 1);
    EXPECT_EQ(ads.video.loads, 1);
    EXPECT_TRUE(ads.initialisedWith.empty()) << "test units carry no application id";
    // A persistent node outlives scene loads, so one manager serves both the menu and the play
    // screen.
    EXPECT_TRUE(manager->node().isPersistent());

    // A later copy goes at once; the first stays the one.
    AdsManager* again = AdsManager::install(engine);
    EXPECT_EQ(again, manager);
    step();
    EXPECT_EQ(AdsManager::_instance, manager);
    EXPECT_EQ(ads.created, 1);
}

// The play screen reaches the manager only as its gate: a manager gone must not be called into, and
// the screen then plays on without advertising.
TEST_F(AdsManagerTest, AManagerGoneTakesTheGateWithIt) {
    EXPECT_TRUE(AdsGate::isInstalled(manager));
    engine.destroy(&manager->node());
    step();
    EXPECT_FALSE(AdsGate::isInstalled(manager));
    // The object is gone after the destroy and the frame, so the fixture's pointer is cleared and
    // not used again.
    manager = nullptr;
    open();
    const int before = ads.created;
    play->showSetting();
    EXPECT_TRUE(shown("pn_Setting")) << "no gate: the action runs at once";
    EXPECT_EQ(ads.created, before);
    // AdsGate::current() can still be called with no manager behind it; it then answers that no
    // video can be offered.
    EXPECT_FALSE(AdsGate::current().canOfferVideo());
}

TEST_F(AdsManagerTest, TestUnitsUntilTheGameIsBuiltForRelease) {
    struct Case {
        bool isTesting;
        std::vector<std::string> initialised;
        std::string fullUnit, videoUnit;
    };
    for (const Case& c : {Case{true, {}, "test-full", "test-reward"},
                          Case{false, {"pairvale-app"}, "pairvale-full", "pairvale-reward"}}) {
        SCOPED_TRACE(c.isTesting);
        engine.destroy(&manager->node());
        step();
        // The network outlives the managers here, so the ids recorded for an earlier one are
        // dropped before the next is checked.
        ads.initialisedWith.clear();
        manager = AdsManager::install(engine);
        AdsGate::install(manager);
        // Must be set between install and the next frame: the units and the application id are
        // chosen in that frame, after install has returned.
        manager->isTesting = c.isTesting;
        step();
        EXPECT_EQ(ads.initialisedWith, c.initialised);
        EXPECT_EQ(ads.lastUnit, c.fullUnit);
        EXPECT_EQ(ads.video.lastUnit, c.videoUnit);
    }
}

TEST_F(AdsManagerTest, FirstGateOfTheRunShowsTheAdvertisementAndActsWhenItCloses) {
    open();
    // The scripted advertisement loads on command only; without this line the gate would run the
    // action at once.
    ads.current->loaded = true;
    play->showSetting();
    EXPECT_EQ(AdsManager::modeFullAds, FullAdsAction::setting);
    EXPECT_TRUE(ads.current->shown);
    EXPECT_FALSE(shown("pn_Setting")) << "the action waits for the close";

    ads.current->close();
    EXPECT_TRUE(shown("pn_Setting"));
    // One was created at the start and one after the close. ads.current now points to the second,
    // as the first may already be freed.
    EXPECT_EQ(ads.created, 2) << "a fresh advertisement is asked for after the close";
}

TEST_F(AdsManagerTest, WithinSixtySecondsOfAShownAdvertisementTheGateRunsAtOnce) {
    struct Case {
        int secondsLater;
        bool shows;
    };
    // The gap has to be longer than 60 seconds: at exactly 60 the action still runs at once, and
    // 61 is the first whole second that shows an advertisement again.
    for (Case c : {Case{30, false}, Case{60, false}, Case{61, true}}) {
        // The lowest value stands for nothing shown yet, so the first gate of each round shows its
        // advertisement whatever the round before left behind.
        manager->lastTimeShowAds = std::numeric_limits<std::int64_t>::min();
        open();
        ads.current->loaded = true;
        play->showSetting();
        ASSERT_TRUE(ads.current->shown);
        ads.current->close();
        play->ButtonResume();

        // The gap is measured on the wall clock, so no frames need to be played to let it pass.
        wallClock.advance(c.secondsLater);
        // The close above brought a new, unloaded advertisement into ads.current, so it has to be
        // marked as loaded again.
        ads.current->loaded = true;
        play->showSetting();
        const std::string what = std::to_string(c.secondsLater) + " s later";
        EXPECT_EQ(ads.current->shown, c.shows) << what;
        EXPECT_EQ(shown("pn_Setting"), !c.shows) << what;
        // Closing runs the waiting action and opens the settings, so ButtonResume finds the same
        // state in both outcomes.
        if (c.shows) ads.current->close();
        play->ButtonResume();
    }
}

TEST_F(AdsManagerTest, NoAdvertisementReadyRunsTheActionAtOnceAndAsksAgain) {
    open();
    const int before = ads.created;
    play->showSetting();
    EXPECT_TRUE(shown("pn_Setting"));
    EXPECT_EQ(ads.created, before + 1);
    EXPECT_EQ(manager->lastTimeShowAds, std::numeric_limits<std::int64_t>::min()) << "nothing was shown";
}

TEST_F(AdsManagerTest, AnActionWhoseScreenIsGoneIsDropped) {
    open();
    ads.current->loaded = true;
    play->showSetting();
    ASSERT_TRUE(ads.current->shown);
    // The play scene is replaced while the advertisement is still up, which leaves the waiting
    // settings action without its screen.
    engine.scenes().load("Main");
    step();
    ads.current->close();  // must not reach the freed board
    EXPECT_EQ(Map::ins, nullptr);
    EXPECT_EQ(ads.created, 2);
}

TEST_F(AdsManagerTest, VideoRewardsOnThePlayScreen) {
    // choose presses the buttons that name a reward and ask for the video; check runs right after
    // the video was watched, before another frame unless it steps itself.
    struct Case {
        const char* name;
        PlayMode modePlay;
        std::function<void(MapPlay*)> choose;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"one life", PlayMode::mission,
         [](MapPlay* m) {
             m->Button1Life();
             m->ButtonShowAdsReward();
         },
         [this] {
             EXPECT_FALSE(map->isGameOver);
             EXPECT_FALSE(shown("pn_OutOfTime"));
             EXPECT_FALSE(shown("pn_1LifeOr30s"));
             EXPECT_EQ(stored("numberContinueGame", 1), 0);
             EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
             // One life returns to play after a short wait, so frames are run first; the thirty
             // seconds case below is playing at once.
             stepSeconds(0.6);
             EXPECT_EQ(map->mapState, MapState::playing);
         }},
        {"thirty seconds", PlayMode::mission,
         [](MapPlay* m) {
             m->Button30s();
             m->ButtonShowAdsReward();
         },
         [this] {
             EXPECT_FALSE(map->isGameOver);
             EXPECT_EQ(play->timeBar->getTimeRemain(), 30);
             EXPECT_EQ(map->mapState, MapState::playing);
             EXPECT_EQ(stored("numberContinueGame", 1), 0);
         }},
        {"classic continue", PlayMode::classic, [](MapPlay* m) { m->ButtonContinueClassic(); },
         [this] {
             EXPECT_TRUE(engine.scenes().isLoading()) << "the play screen reloads";
             EXPECT_EQ(map->mapState, MapState::playing);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayModes::modePlay = c.modePlay;
        // One continue is left and no coins, so a continue can be paid for by the video alone;
        // where it is used up, the count goes from 1 to 0.
        store.setInt("numberContinueGame", 1);
        store.setInt("player_coin", 0);
        putLevel(c.modePlay == PlayMode::classic ? "Classic" : "Misson", 1, play_test::onePairLevel(3.0f));
        loseOnTime();
        ads.video.loaded = true;
        c.choose(play);
        ASSERT_EQ(ads.video.shows, 1);
        const int loads = ads.video.loads;
        ads.video.watch();
        c.check();
        EXPECT_EQ(stored("player_coin"), 0) << "a video costs no coins";
        // watch() reports the reward and then the close, and the manager asks for a video on each.
        // Closing early, tested below, adds just one.
        EXPECT_EQ(ads.video.loads, loads + 2) << "the next video is asked for after the reward and the close";
        // The network is shared by all cases, so the count is reset for the next case to find
        // exactly 1 again.
        ads.video.shows = 0;
        step();
    }
}

TEST_F(AdsManagerTest, AVideoClosedEarlyPaysNothing) {
    loseOnTime();
    ads.video.loaded = true;
    play->Button30s();
    play->ButtonShowAdsReward();
    const int loads = ads.video.loads;
    ads.video.closeEarly();
    EXPECT_TRUE(map->isGameOver);
    EXPECT_TRUE(shown("pn_1LifeOr30s"));
    EXPECT_EQ(stored("numberContinueGame", 1), 1);
    EXPECT_EQ(ads.video.loads, loads + 1);
}

TEST_F(AdsManagerTest, GiftVideoPaysCoinsOnlyOnTheMainMenu) {
    for (const char* scene : {"Main", "GamePlay"}) {
        SCOPED_TRACE(scene);
        store.setInt("player_coin", 5);
        engine.scenes().load(scene);
        step();
        ads.video.loaded = true;
        // The gift panel asks first and names its reason just after.
        manager->showRewardAdsVideo();
        // The reason is set after the video was asked for and still counts, so the manager must
        // read modeReward when the reward arrives and not when the video is shown.
        AdsManager::modeReward = RewardReason::dailyGift;
        ads.video.watch();
        if (std::string(scene) == "Main") {
            EXPECT_EQ(stored("player_coin"), 15);
            EXPECT_EQ(textOf(inScene("Canvas/pn_okReward/txt_reward")), "You have recived 10 coins");
            EXPECT_TRUE(inScene("Canvas/pn_okReward")->activeSelf());
            EXPECT_FALSE(inScene("Canvas/pn_wantWatchVideo")->activeSelf());
        } else {
            // The same reward on the play screen leaves the 5 coins as they were, while on the
            // menu 10 are added to make 15.
            EXPECT_EQ(stored("player_coin"), 5);
        }
    }
}

TEST_F(AdsManagerTest, AGiftPanelThatAsksWithItsOwnPaymentIsPaidOnceThroughIt) {
    EXPECT_TRUE(AdsGate::current().canOfferVideo());
    store.setInt("player_coin", 5);
    engine.scenes().load("Main");
    step();
    ads.video.loaded = true;
    int paid = 0;
    // The payment handed over here replaces the manager's own for this one video. It is used up by
    // it: the second video below leaves paid at 1 and adds the manager's 10 coins to the 5.
    AdsGate::current().requestReward(RewardReason::dailyGift, [&](RewardReason reason) {
        EXPECT_EQ(reason, RewardReason::dailyGift);
        ++paid;
    });
    ads.video.watch();
    EXPECT_EQ(paid, 1);
    // The panel pays its own coins: the manager adds none of its own.
    EXPECT_EQ(stored("player_coin"), 5);
    // The next video without a payment of its own falls back to the manager's.
    ads.video.loaded = true;
    manager->showRewardAdsVideo();
    AdsManager::modeReward = RewardReason::dailyGift;
    ads.video.watch();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(stored("player_coin"), 15);
}

TEST_F(AdsManagerTest, AVideoNotLoadedShowsTheErrorTextForOneSecond) {
    struct Case {
        const char* scene;
        std::function<void()> ask;
        // On the play screen both error texts appear together, although the request came from one
        // panel.
        std::vector<const char*> errors;
    };
    const Case cases[] = {
        {"GamePlay",
         [this] {
             play->Button30s();
             play->ButtonShowAdsReward();
         },
         {"Canvas/pn_1LifeOr30s/error_load_video_1", "Canvas/pn_continue_die_froze/error_load_video_2"}},
        {"Main",
         [this] {
             manager->showRewardAdsVideo();
             AdsManager::modeReward = RewardReason::dailyGift;
         },
         {"Canvas/pn_wantWatchVideo/error_load_video"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        store.setInt("player_coin", 0);
        if (std::string(c.scene) == "GamePlay") {
            loseOnTime();
        } else {
            engine.scenes().load("Main");
            step();
        }
        // Counted after the scene is ready, so that requests made while it opened do not blur the
        // single one expected from the failed show.
        const int loads = ads.video.loads;
        c.ask();
        EXPECT_EQ(ads.video.shows, 0);
        EXPECT_EQ(ads.video.loads, loads + 1) << "a failed show asks for a video";
        for (const char* e : c.errors) {
            ASSERT_NE(inScene(e), nullptr) << e;
            EXPECT_TRUE(inScene(e)->activeSelf()) << e;
        }
        // The two waits lie on either side of one second: at 0.9 s the text is still up, at 1.1 s
        // it is gone.
        stepSeconds(0.9);
        for (const char* e : c.errors) EXPECT_TRUE(inScene(e)->activeSelf()) << e;
        stepSeconds(0.2);
        for (const char* e : c.errors) EXPECT_FALSE(inScene(e)->activeSelf()) << e;
        EXPECT_EQ(stored("player_coin"), 0);
    }
}

TEST_F(AdsManagerTest, AFailedLoadIsIgnoredUntilTheNextAttempt) {
    open();
    const int loads = ads.video.loads;
    ads.video.failToLoad();
    // A failure does not ask again by itself, so a network without advertisements is not called in
    // a loop; the next request comes with the next attempt to show a video.
    EXPECT_EQ(ads.video.loads, loads);
}

}  // namespace
