// The play screen's life cycle: wins and their bookkeeping, each loss and its panel, the continues.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/kobble.h"
#include "game_play_fixture.h"
#include "persistence/const.h"
#include "persistence/game_config.h"
#include "platform/recording_audio_out.h"
#include "play/item_controller.h"
#include "play/item_move_random_to.h"
#include "play/snapshot_data.h"

namespace play_test {
namespace {

using GamePlay = GamePlayFixture;

// Most tests here follow one path: putLevel() supplies a board definition, open() builds the play
// screen and leaves its Map in map, and pair() removes two tiles. Results are then read from
// panels, from the key-value store and from process-wide statics such as PlayModes and AdsManager.
// The statics and stored keys outlive a single screen, so a test that opens several screens has to
// reset whatever the previous one changed.
TEST_F(GamePlay, BuildsEveryPanelHiddenAndTheBoardPlaying) {
    putLevel("Misson", 1, onePairLevel());
    open();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isPlayScreen);
    EXPECT_EQ(map->mapState, MapState::playing);
    EXPECT_EQ(map->logicLevel->level, 1);
    ASSERT_NE(map->timeBar, nullptr);
    EXPECT_FLOAT_EQ(map->timeBar->totalTime, 100.0f);
    for (const char* name :
         {"pn_Setting", "pn_replay_classic", "pn_win", "pn_champion", "pn_LeveFail", "pn_OutOfTime",
          "pn_OutOfLife", "pn_1LifeOr30s", "pn_continue_die_froze", "pn_Shop", "ResultBar"}) {
        ASSERT_NE(panel(name), nullptr) << name;
        EXPECT_FALSE(panel(name)->activeSelf()) << name;
    }
    // The guidance pointer stands on the board itself, hidden while guidance is finished.
    ASSERT_NE(map->tutorialObj, nullptr);
    EXPECT_EQ(map->tutorialObj->parent(), &map->node());
    EXPECT_FALSE(map->tutorialObj->activeSelf());
    EXPECT_TRUE(shown("objBottom"));
    EXPECT_NE(map->btn_MagicWand, nullptr);
    // The pair's two cells hold 0 in MAP because onePairLevel() gives both tiles kind 0. Equal
    // numbers in the two cells are what make them a pair.
    EXPECT_EQ(map->MAP[0][1][1], 0);
    EXPECT_EQ(map->MAP[0][1][2], 0);
}

// The newest level is the one equal to unlock_level, here 1 by default. Only such a win scores in
// mission play, so the 70 points reach the best score and the next level is unlocked.
TEST_F(GamePlay, MissionWinOnTheNewestLevelScoresUnlocksAndRecords) {
    putLevel("Misson", 1, onePairLevel());
    open();
    pair({1, 1}, {1, 2});
    // 10 for the pair and the full time bonus (about 98 s left of 100).
    EXPECT_EQ(map->logicLevel->score, 10 + 60);
    EXPECT_EQ(map->mapState, MapState::result);
    EXPECT_TRUE(shown("pn_win"));
    EXPECT_FALSE(shown("pn_champion"));
    // The second argument of stored() is the value returned for a missing key. Asking for 2 with a
    // default of 1 therefore proves that the win wrote the key.
    EXPECT_EQ(stored("unlock_level", 1), 2);
    EXPECT_EQ(stored("best_score1"), 70);
    EXPECT_EQ(stored("number_star_level1"), 3);
    EXPECT_EQ(stored("count1"), 1);
    EXPECT_EQ(stored("level_lock", 2), 3);
    EXPECT_EQ(stored("numberContinueGame", 1), 1);
    EXPECT_EQ(stored("win", 1), 2);
    EXPECT_EQ(stored("number_level_pass"), 1);
    EXPECT_EQ(AdsManager::modeFullAds, 8);
    EXPECT_EQ(ResultBar::textOf(map->resultBar->txtLevel), "Level: 1");
    EXPECT_EQ(ResultBar::textOf(map->resultBar->txtBest), "Best: 70");
    // The result bar counts the score up over several frames. The final label, the coin and the
    // buttons are checked only after countingDone, since the count may still be running right
    // after the win.
    stepSeconds(4.0);
    EXPECT_TRUE(map->resultBar->countingDone);
    EXPECT_EQ(ResultBar::textOf(map->resultBar->txtTime), "70");
    EXPECT_EQ(stored("player_coin"), 1);
    EXPECT_TRUE(map->resultBar->gr_btn_win->activeSelf());
    EXPECT_TRUE(map->resultBar->btnNext->activeSelf());

    // nextLevel() moves the static level number on. The new board would come from a later opening
    // of the screen, which this test does not need.
    map->nextLevel();
    EXPECT_EQ(PlayModes::levelCurrent, 2);
}

// With unlock_level at 5, level 1 is a replay. The removed pair would otherwise give at least 10
// points, so a score of 0 shows that both the pair points and the time bonus are withheld, and
// unlock_level must not fall back to 2.
TEST_F(GamePlay, MissionWinOfAnOlderLevelScoresNothingAndUnlocksNothing) {
    store.setInt("unlock_level", 5);
    putLevel("Misson", 1, onePairLevel());
    open();
    pair({1, 1}, {1, 2});
    EXPECT_EQ(map->logicLevel->score, 0);
    EXPECT_EQ(stored("unlock_level", 1), 5);
    EXPECT_TRUE(shown("pn_win"));
}

TEST_F(GamePlay, RewardsAreShownAndAddedToTheCounts) {
    // Chance 60 out of 60 always pays, 0 never does.
    putLevel("Misson", 1, withRewards(onePairLevel(), {{0, 2, 60}, {1, 3, 60}, {2, 4, 60}, {0, 9, 0}}));
    // A reward entry reads as item type, amount and chance, so {1, 3, 60} adds three shuffles for
    // certain. The counts are read before the win because the checks compare against these
    // starting values.
    open();
    const int hints = ItemController::getNumHintItem();
    const int shuffles = ItemController::getNumRandomItem();
    const int energy = ItemController::getNumEnergyItem();
    pair({1, 1}, {1, 2});
    // The last hint entry drew nothing; what the panel shows is that last draw, the counts get both.
    EXPECT_EQ(ResultBar::textOf(map->resultBar->txtHint), "+0");
    EXPECT_EQ(ResultBar::textOf(map->resultBar->txtRandom), "+3");
    EXPECT_EQ(ItemController::getNumHintItem(), hints + 2);
    EXPECT_EQ(ItemController::getNumRandomItem(), shuffles + 3);
    EXPECT_EQ(ItemController::getNumEnergyItem(), energy + 4);
}

// The items won fly from the result panel to their buttons; energy has no button here.
TEST_F(GamePlay, ItemsWonFlyToTheirButtons) {
    putLevel("Misson", 1, withRewards(onePairLevel(), {{0, 2, 60}, {1, 3, 60}, {2, 4, 60}}));
    open();
    pair({1, 1}, {1, 2});
    std::vector<Node*> targets;
    // Icons are held as NodeRef because they are destroyed on arrival. A plain pointer would
    // dangle by the time the last loop asks whether they are gone.
    std::vector<NodeRef> icons;
    // The flying icons are direct children of Canvas. Nodes already marked destroyed can still be
    // listed there, so they are skipped.
    for (Node* c : engine.find("Canvas")->children())
        if (auto* f = c->getBehaviour<ItemMoveRandomTo>(); f && !c->isDestroyed()) {
            targets.push_back(f->targetObj.get());
            icons.emplace_back(c);
        }
    // Three rewards give two icons, hint first and then shuffle, in the order of the reward
    // entries. The exact comparison also fails if energy gets an icon.
    EXPECT_EQ(targets, (std::vector<Node*>{map->btn_hint, engine.find("Canvas/objBottom/btn_random")}));
    stepSeconds(2.0);
    for (const NodeRef& icon : icons) EXPECT_FALSE(icon.get()) << "arrived and gone";
}

TEST_F(GamePlay, TimeBonusFollowsTheSecondsLeft) {
    // Limits 10/20/30: at most 60, and nothing once under a second is left.
    struct Case {
        double waited;
        int bonus;
    };
    // The limits add up as the seconds left clear them. After 75 s about 25 s remain, which clears
    // 10 and 20 for a bonus of 30; after 85 s only the limit of 10 is cleared; after 1 s it is 10
    // + 20 + 30 = 60.
    for (Case c : {Case{1.0, 60}, Case{75.0, 30}, Case{85.0, 10}}) {
        PlayModes::currentScore = 0;
        // The win of the previous round unlocks level 2. Without this reset level 1 would count as
        // an older level and score 0 from the second round on.
        store.setInt("unlock_level", 1);
        putLevel("Misson", 1, onePairLevel());
        open();
        stepSeconds(c.waited);
        pair({1, 1}, {1, 2});
        EXPECT_EQ(map->logicLevel->score, 10 + c.bonus) << c.waited;
    }
}

TEST_F(GamePlay, ClassicRunCarriesTheScoreAndWinsALifePerLevel) {
    PlayModes::modePlay = 1;
    for (int n = 1; n <= 3; ++n) putLevel("Classic", n, onePairLevel());
    open();
    EXPECT_EQ(map->logicLevel->level, 1);
    // A classic run starts with 10 lives in the store, and a won level adds one: 11 after the
    // first level, 12 after the second.
    EXPECT_EQ(stored("life_classic"), 10);
    pair({1, 1}, {1, 2});
    EXPECT_EQ(stored("level_classic", 1), 2);
    EXPECT_EQ(stored("life_classic"), 11);
    const int afterFirst = PlayModes::currentScore;
    EXPECT_EQ(afterFirst, 70);
    EXPECT_FALSE(map->resultBar->btnReplay->activeSelf());

    // nextLevel() and reopen() belong together: the first advances the run, the second builds a
    // screen from the state it left. The new level starts at the carried 70 rather than at 0, and
    // its own 70 points bring the run to 140.
    map->nextLevel();
    reopen();
    EXPECT_EQ(map->logicLevel->level, 2);
    EXPECT_EQ(map->logicLevel->score, afterFirst);
    pair({1, 1}, {1, 2});
    EXPECT_EQ(PlayModes::currentScore, afterFirst + 70);
    EXPECT_EQ(stored("level_classic", 1), 3);
    EXPECT_EQ(stored("life_classic"), 12);
}

TEST_F(GamePlay, ClassicRestartStoresAFreshRun) {
    PlayModes::modePlay = 1;
    // The stored run is put well away from its starting values: level 4, no continue left and the
    // ice flag set. Every check after the restart therefore needs a real write to pass.
    store.setInt("level_classic", 4);
    store.setInt("numberContinueGame", 0);
    store.setInt("die_froze", 1);
    putLevel("Classic", 1, onePairLevel());
    putLevel("Classic", 4, onePairLevel());
    open();
    EXPECT_EQ(map->logicLevel->level, 4);
    map->ButtonReplayClassic();
    EXPECT_EQ(stored("level_classic"), 1);
    EXPECT_EQ(stored("life_classic"), 10);
    // The default of -1 tells a stored 0 apart from a key that was removed or never written.
    EXPECT_EQ(stored("current_score_classic", -1), 0);
    EXPECT_EQ(stored("numberContinueGame"), 1);
    EXPECT_EQ(stored("die_froze"), 0);
    reopen();
    EXPECT_EQ(map->logicLevel->level, 1);
}

TEST_F(GamePlay, OnlyClassicPlayKeepsASnapshot) {
    for (int mode : {0, 1, 2}) {
        PlayModes::modePlay = mode;
        // Clearing the snapshot in each round keeps the one written in classic play (mode 1) from
        // being seen in major play (mode 2), where it would look like a snapshot of that mode.
        store.setString("map_data", "");
        putLevel(mode == 0 ? "Misson" : mode == 1 ? "Classic" : "Major", 1, onePairLevel());
        open();
        EXPECT_EQ(store.getString("map_data", "").empty(), mode != 1) << mode;
    }
}

TEST_F(GamePlay, ClassicSnapshotWithoutFinishedGuidanceRestartsTheRun) {
    PlayModes::modePlay = 1;
    // Two conditions meet here: guidance for classic play is unfinished and a snapshot is waiting.
    // Opening the screen then answers by storing level 1 in place of 4.
    store.setInt("str_tutorial_classic", 0);
    store.setInt("level_classic", 4);
    putLevel("Classic", 1, onePairLevel());
    putLevel("Classic", 4, onePairLevel());
    GameStatic::mapData = nlohmann::ordered_json::object({{"current_time", 50}});
    open();
    EXPECT_EQ(stored("level_classic"), 1);
    // A second opening is needed to see the result, because the first one is where the run gets
    // reset. It plays level 1, and the waiting snapshot has been dropped instead of being restored
    // onto the board.
    reopen();
    EXPECT_EQ(map->logicLevel->level, 1);
    EXPECT_FALSE(GameStatic::hasMapData());
}

TEST_F(GamePlay, TimeOutShowsTheOfferOrTheFailureWithoutContinues) {
    for (int continues : {1, 0}) {
        store.setInt("numberContinueGame", continues);
        // The level has 5 s, and opening the screen already uses part of them. Another 2.5 s leave
        // play running, while 4 s in total use the rest up.
        putLevel("Misson", 1, onePairLevel(5.0f));
        open();
        stepSeconds(2.5);
        EXPECT_FALSE(map->isGameOver);
        EXPECT_EQ(map->timeBar->getNumStar(), 3);
        stepSeconds(1.5);
        EXPECT_TRUE(map->isGameOver);
        EXPECT_TRUE(map->deadTypeTimeOver);
        EXPECT_EQ(map->timeBar->getNumStar(), 0);
        EXPECT_EQ(map->mapState, MapState::dialog_recover);
        // A single stored number picks the panel: with one continue left the player gets the
        // offer, with none the level has failed. The board state is dialog_recover either way.
        EXPECT_EQ(shown("pn_OutOfTime"), continues == 1) << continues;
        EXPECT_EQ(shown("pn_LeveFail"), continues == 0) << continues;
    }
}

TEST_F(GamePlay, LastTileWithoutAPartnerFailsAtOnce) {
    // A tile is given as row, column and kind. Removing the two tiles of kind 0 leaves one tile of
    // kind 1, which nothing can match, so the loss is found without waiting for the clock.
    putLevel("Misson", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {5, 9, 1}}));
    open();
    pair({1, 1}, {1, 2});
    EXPECT_TRUE(map->isGameOver);
    EXPECT_TRUE(shown("pn_LeveFail"));
    // The panel is up: the delayed failure panel does not pile another one on top.
    stepSeconds(6.0);
    EXPECT_FALSE(shown("pn_OutOfTime"));
}

TEST_F(GamePlay, NoReshuffleLeftShowsOutOfLifeAndSpendsTheRun) {
    PlayModes::modePlay = 1;
    // life_classic supplies the reshuffles of a classic level, so 0 gives a _numberResetMap of 0.
    // Once the pair is gone, kinds 1 to 4 have one tile each and only a reshuffle could have been
    // tried.
    store.setInt("life_classic", 0);
    putLevel("Classic", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {3, 3, 1}, {3, 6, 2}, {5, 9, 3}, {7, 12, 4}}));
    open();
    EXPECT_EQ(map->_numberResetMap, 0);
    pair({1, 1}, {1, 2});
    EXPECT_TRUE(map->isGameOver);
    EXPECT_TRUE(shown("pn_OutOfLife"));
    EXPECT_EQ(map->mapState, MapState::dialog_recover);
    // The stored lives drop to -1, below the 0 with which this level could still be opened. That
    // is how a spent run differs from one merely out of reshuffles.
    EXPECT_EQ(stored("life_classic"), -1);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
}

TEST_F(GamePlay, LossFoundAfterAPairWaitsFiveSecondsOfUnpausedPlay) {
    putLevel("Misson", 1, onePairLevel());
    open();
    // The loss is set by hand. The delay is measured from lastTime on the play clock, so both
    // fields must be set together, otherwise the five seconds would count from some earlier
    // moment.
    map->isGameOver = true;
    map->lastTime = map->currentTime;
    map->mapState = MapState::pause;
    // Six paused seconds exceed the delay, yet no panel may appear, since currentTime stands still
    // in a pause. After resuming, 4.9 s are still too short and 5.1 s are enough.
    stepSeconds(6.0);
    EXPECT_FALSE(shown("pn_OutOfTime"));
    map->mapState = MapState::playing;
    stepSeconds(4.9);
    EXPECT_FALSE(shown("pn_OutOfTime"));
    stepSeconds(0.2);
    EXPECT_TRUE(shown("pn_OutOfTime"));
}

TEST_F(GamePlay, IceLossOffersTheIceContinue) {
    putLevel("Misson", 1, onePairLevel());
    open();
    // Map::dieFrozens marks the loss as caused by ice, and the popup picks its panel from it.
    // Declining that offer does not return to play but moves on to the failure panel.
    Map::dieFrozens = 1;
    map->showRecoverLifePopup();
    EXPECT_TRUE(shown("pn_continue_die_froze"));
    map->ButtonCancelContinueClassic();
    EXPECT_FALSE(shown("pn_continue_die_froze"));
    EXPECT_TRUE(shown("pn_LeveFail"));
}

TEST_F(GamePlay, RecoverPopupTwiceShowsOnePanel) {
    putLevel("Misson", 1, onePairLevel());
    open();
    map->showRecoverLifePopup();
    // Taking the continue away between the calls makes a repeated choice visible: a second run
    // through the panel selection would now open pn_LeveFail. Its absence shows that the second
    // call stops early.
    map->numberContinueGame = 0;
    map->showRecoverLifePopup();
    EXPECT_TRUE(shown("pn_OutOfTime"));
    EXPECT_FALSE(shown("pn_LeveFail"));
}

TEST_F(GamePlay, ButtonsPlayTheClickFirst) {
    RecordingAudioOut audio;
    engine.setAudio(&audio);
    putLevel("Misson", 1, onePairLevel());
    open();
    // Sounds made while opening the screen are dropped, so the two effects counted below come from
    // ButtonCancel() and Button30s() alone.
    audio.clear();
    map->ButtonCancel();
    map->ButtonBuyCoinContinueClassic();  // no click: it opens the shop
    map->Button30s();
    ASSERT_EQ(audio.effects().size(), 2u);
    EXPECT_EQ(audio.effectCount(PlaySeams::kClickClip), 2);
    EXPECT_TRUE(shown("pn_Shop"));
    // The recorder is a local object and the engine keeps a pointer to it. Detaching it here
    // prevents a use after it has gone out of scope.
    engine.setAudio(nullptr);
}

TEST_F(GamePlay, SettingPanelPausesAndResumes) {
    putLevel("Misson", 1, onePairLevel());
    open();
    map->showSetting();
    // Opening the settings by button sets the advertisement mode to 1. Leaving the screen opens
    // the same panel but must not touch that mode, which the next test checks.
    EXPECT_EQ(AdsManager::modeFullAds, 1);
    EXPECT_TRUE(shown("pn_Setting"));
    EXPECT_TRUE(map->isShowSetting);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
    map->ButtonResume();
    EXPECT_FALSE(shown("pn_Setting"));
    EXPECT_FALSE(map->isShowSetting);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
}

TEST_F(GamePlay, LeavingTheScreenPausesPlayOnceAndLeavesPanelsAlone) {
    putLevel("Misson", 1, onePairLevel());
    open();
    // Setting the mode to 0 first exposes any write during pauseForBackground(), since the
    // settings button would leave 1 here.
    AdsManager::modeFullAds = 0;
    map->pauseForBackground();
    EXPECT_EQ(AdsManager::modeFullAds, 0) << "no advertisement on the way out";
    EXPECT_TRUE(shown("pn_Setting"));
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
    // A second focus loss must not toggle the pause off again.
    map->pauseForBackground();
    EXPECT_TRUE(map->isShowSetting);
    EXPECT_TRUE(shown("pn_Setting"));
    map->ButtonResume();

    // Out of time: the offer stays the only panel.
    putLevel("Misson", 1, onePairLevel(1.0f));
    open();
    stepSeconds(1.5);
    ASSERT_TRUE(map->isGameOver);
    // The call must look at isGameOver before it opens the settings panel. Otherwise that panel
    // would cover the offer the player still has to answer.
    map->pauseForBackground();
    EXPECT_FALSE(shown("pn_Setting"));
}

TEST_F(GamePlay, ContinueOffersAndTheirPrices) {
    struct Case {
        int offer;  // 1 life, 2 thirty seconds
        int coins;
        bool bought;
    };
    // Both offers cost 5 coins. With exactly 5 the purchase goes through and leaves 0; with 4 or 0
    // the shop opens, the coins stay and the game remains over.
    for (Case c : {Case{2, 5, true}, Case{2, 4, false}, Case{1, 5, true}, Case{1, 0, false}}) {
        store.setInt("player_coin", c.coins);
        // A bought continue stores 0 here. Without the reset the next round would time out into
        // pn_LeveFail and there would be no offer to choose from.
        store.setInt("numberContinueGame", 1);
        putLevel("Misson", 1, onePairLevel(3.0f));
        open();
        stepSeconds(2.0);
        ASSERT_TRUE(shown("pn_OutOfTime"));
        if (c.offer == 2)
            map->Button30s();
        else
            map->Button1Life();
        // Choosing an offer and paying for it are separate steps. Button30s() or Button1Life()
        // records the choice in modeLifeOrTime, and ButtonBuyCoin() later grants whichever one is
        // recorded.
        EXPECT_EQ(Map::modeLifeOrTime, c.offer);
        EXPECT_TRUE(shown("pn_1LifeOr30s"));
        EXPECT_EQ(ResultBar::textOf(map->txt_offer_price), "5");
        map->ButtonBuyCoin();
        const std::string what = "offer " + std::to_string(c.offer) + " coins " + std::to_string(c.coins);
        if (!c.bought) {
            EXPECT_TRUE(shown("pn_Shop")) << what;
            EXPECT_EQ(stored("player_coin"), c.coins) << what;
            EXPECT_TRUE(map->isGameOver) << what;
            continue;
        }
        EXPECT_EQ(stored("player_coin"), c.coins - 5) << what;
        EXPECT_EQ(stored("numberContinueGame", 1), 0) << what;
        EXPECT_FALSE(map->isGameOver) << what;
        EXPECT_FALSE(shown("pn_OutOfTime")) << what;
        EXPECT_FALSE(shown("pn_1LifeOr30s")) << what;
        if (c.offer == 2) {
            EXPECT_EQ(AdsManager::modeFullAds, 6);
            EXPECT_EQ(map->mapState, MapState::playing);
            EXPECT_EQ(map->timeBar->getTimeRemain(), 30) << what;
            EXPECT_EQ(map->timeBar->getNumStar(), 3);
            // The thirty seconds go into the remaining time only. The total keeps its 3 s, so the
            // time left may exceed the total after a continue, and code dividing one by the other
            // has to allow for that.
            EXPECT_FLOAT_EQ(map->timeBar->totalTime, 3.0f);
        } else {
            // A bought life does not resume play within the same call as the thirty seconds do, so
            // some frames are run first. The reshuffle count then stands at 0, so the life is not
            // left over for later.
            stepSeconds(0.6);
            EXPECT_EQ(map->_numberResetMap, 0);
            EXPECT_EQ(map->mapState, MapState::playing);
        }
    }
}

TEST_F(GamePlay, RewardedVideoPaysTheChosenOffer) {
    // The fake video finishes at once and hands its reason back as the reward. The continue is
    // therefore granted inside ButtonShowAdsReward(), with no frames to wait for.
    calls.videoTo = [](int reason, std::function<void(int)> rewarded) { rewarded(reason); };
    putLevel("Misson", 1, onePairLevel(3.0f));
    open();
    stepSeconds(2.0);
    map->Button30s();
    map->ButtonShowAdsReward();
    EXPECT_EQ(AdsManager::modeReward, 2);
    EXPECT_FALSE(map->isGameOver);
    EXPECT_EQ(map->timeBar->getTimeRemain(), 30);
    EXPECT_EQ(stored("numberContinueGame", 1), 0);
    // The video uses up the continue exactly as a purchase does, but it must not charge any coins.
    EXPECT_EQ(stored("player_coin"), 0);
}

TEST_F(GamePlay, IceContinueCostsAHundredCoins) {
    // The two amounts sit on either side of the price. With 99 coins the shop opens and nothing is
    // charged; with 100 the purchase succeeds and leaves 0.
    for (int coins : {99, 100}) {
        PlayModes::modePlay = 1;
        store.setInt("player_coin", coins);
        putLevel("Classic", 1, onePairLevel());
        open();
        map->ButtonBuyCoinContinueClassic();
        EXPECT_EQ(shown("pn_Shop"), coins < 100) << coins;
        EXPECT_EQ(stored("player_coin"), coins < 100 ? coins : 0) << coins;
    }
}

TEST(RecoverPrice, RisesWithEveryRecoveryOfTheRun) {
    struct Case {
        int countPlayAgain, coins, price;
    };
    // The first recovery costs what the player holds, kept between 1 and 5: 3 coins give 3, 0 give
    // 1 and 80 give 5. Later ones cost 5 * (countPlayAgain + 1), so a count of 2 gives 15 with 80
    // coins and with none.
    for (Case c : {Case{0, 0, 1}, Case{0, 3, 3}, Case{0, 5, 5}, Case{0, 80, 5}, Case{1, 80, 10},
                   Case{2, 80, 15}, Case{2, 0, 15}})
        EXPECT_EQ(RecoverPrice::getCoinNeedToRecover(c.countPlayAgain, c.coins), c.price)
            << c.countPlayAgain << " " << c.coins;
}

TEST_F(GamePlay, PaidRecoveryReplaysTheLevelOnlyWhenPaid) {
    putLevel("Misson", 1, onePairLevel());
    struct Case {
        int coins;
        bool paid;
    };
    // With no coins the price is still 1, so the recovery is refused. With 3 coins the price is 3,
    // which is paid in full and leaves 0.
    for (Case c : {Case{0, false}, Case{3, true}}) {
        store.setInt("player_coin", c.coins);
        open();
        map->isGameOver = true;
        RecoverPrice::openPopup();
        map->recoverLifeOnClick();
        EXPECT_EQ(map->isGameOver, !c.paid) << c.coins;
        EXPECT_EQ(stored("player_coin"), c.paid ? 0 : c.coins) << c.coins;
    }
    // The run has bought one recovery now: the next costs 10.
    EXPECT_EQ(GameStatic::countPlayAgain, 1);
    // Called without arguments, the price comes from the run's own state. The player has 0 coins
    // by now, so the 10 also shows that a second recovery is no longer lowered to what is in hand.
    EXPECT_EQ(RecoverPrice::getCoinNeedToRecover(), 10);
}

TEST_F(GamePlay, ItemsDoNothingWhileAPairIsEaten) {
    putLevel("Misson", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {3, 3, 1}, {3, 6, 1}}));
    open();
    const int wands = ItemController::getMagicWandItem();
    const int shuffles = ItemController::getNumRandomItem();
    // The state is forced to eating because a real pair passes through it too quickly to press a
    // button. Both items must leave their counts alone here, or the player would pay for something
    // that has no effect.
    map->mapState = MapState::eating;
    map->ItemMagicWandMap();
    map->ItemRandomMap();
    EXPECT_FALSE(map->isMagicWandMap);
    EXPECT_EQ(ItemController::getMagicWandItem(), wands);
    EXPECT_EQ(ItemController::getNumRandomItem(), shuffles);

    map->mapState = MapState::playing;
    map->ItemMagicWandMap();
    EXPECT_TRUE(map->isMagicWandMap);
    EXPECT_EQ(ItemController::getMagicWandItem(), wands - 1);
    // The wand is charged and switched on within the call, but its button is disabled only in the
    // next frame step. The shuffle that follows still works while the wand is active.
    step();
    EXPECT_FALSE(map->btn_MagicWand->get<Button>()->interactable);
    map->ItemRandomMap();
    EXPECT_EQ(ItemController::getNumRandomItem(), shuffles - 1);
}

TEST_F(GamePlay, MajorPlayGoesToTheNextMajorLevelOnAWinAndHomeOnALoss) {
    PlayModes::modePlay = 2;
    putLevel("Major", 1, onePairLevel());
    // Level 2 gets a 3 s limit so that it can be lost by waiting, after level 1 has been won.
    putLevel("Major", 2, onePairLevel(3.0f));
    open();
    EXPECT_EQ(map->logicLevel->level, 1);
    pair({1, 1}, {1, 2});
    // Major play gives no points even for a first win. Its progress is kept in level_major alone.
    EXPECT_EQ(map->logicLevel->score, 0);
    EXPECT_EQ(stored("level_major", 1), 2);
    EXPECT_TRUE(shown("pn_win"));
    map->nextLevel();
    reopen();
    EXPECT_EQ(map->logicLevel->level, 2);
    stepSeconds(3.0);
    ASSERT_TRUE(map->isGameOver);
    // Replay after a failure and Replay do nothing in major play; the home button leads home.
    engine.scenes().registerScene("Main", [](Engine&, Node&) {});
    engine.scenes().registerScene("Level", [](Engine&, Node&) {});
    // The old Map pointer is kept for comparison only. A reload of the same scene would leave the
    // scene name unchanged, but it would put another Map into Map::ins.
    Map* failed = map;
    map->ButtonReplayFail();
    map->ButtonReplay();
    // A scene change takes effect in a later frame, so two frames are run before concluding that
    // nothing was requested.
    step(2);
    EXPECT_EQ(engine.scenes().activeScene(), "GamePlay");
    EXPECT_EQ(Map::ins, failed) << "no reload";
    EXPECT_TRUE(map->isGameOver);
    map->ButtonLevel();
    step(2);
    EXPECT_EQ(engine.scenes().activeScene(), "Main");
    // The menu's Major button enters the same level again.
    open();
    EXPECT_EQ(map->logicLevel->level, 2);
    EXPECT_FALSE(map->isGameOver);
    // Past the last major file the run starts again from the first.
    putLevel("Major", 2, onePairLevel());
    open();
    pair({1, 1}, {1, 2});
    EXPECT_EQ(stored("level_major", 1), 1);
}

// The screen's state object hands its objects to the game-wide statics and the stored level count
// to the configuration.
TEST_F(GamePlay, TheScreensStateObjectPublishesItsObjects) {
    putLevel("Misson", 1, onePairLevel());
    // GameConfig::num_level is a process-wide static that opening the screen overwrites with the
    // stored 120. It is saved here and put back at the end so that later tests do not inherit the
    // value.
    const int levels = GameConfig::num_level;
    store.setInt("downloaded_level", 120);
    open();
    EXPECT_EQ(GameStatic::map.get(), map);
    EXPECT_EQ(GameStatic::logicLevel.get(), map->logicLevel);
    EXPECT_EQ(GameStatic::timeBar.get(), map->timeBar);
    EXPECT_EQ(GameStatic::canvas.get(), engine.find("Canvas"));
    ASSERT_NE(GameStatic::itemHint.get(), nullptr);
    EXPECT_EQ(GameStatic::itemHint->itemType, ItemController::ItemType::hint);
    ASSERT_NE(GameStatic::itemRandom.get(), nullptr);
    EXPECT_EQ(GameStatic::itemRandom->itemType, ItemController::ItemType::random);
    EXPECT_EQ(GameConfig::num_level, 120);
    GameConfig::num_level = levels;
}

TEST_F(GamePlay, EveryTenthWinOpensTheRatingPanelUntilRated) {
    putLevel("Misson", 1, onePairLevel());
    // The win raises the stored count from 9 to 10 and the panel opens. The second part goes from
    // 19 to 20, again a tenth win, but rateOk is set and the number of openings stays at 1.
    store.setInt("win", 9);
    open();
    pair({1, 1}, {1, 2});
    EXPECT_EQ(ratingOpened, 1);
    store.setInt("win", 19);
    store.setInt("rateOk", 1);
    open();
    pair({1, 1}, {1, 2});
    EXPECT_EQ(ratingOpened, 1);
}

TEST_F(GamePlay, LastLevelOfTheRunShowsTheChampionWithoutNext) {
    // The champion panel needs the current level to equal maxLevel. unlock_level is set to 75 as
    // well, because an older level would score nothing and hide the extra 5000 points.
    PlayModes::maxLevel = 75;
    PlayModes::levelCurrent = 75;
    store.setInt("unlock_level", 75);
    putLevel("Misson", 75, onePairLevel());
    open();
    pair({1, 1}, {1, 2});
    EXPECT_TRUE(shown("pn_champion"));
    EXPECT_FALSE(map->resultBar->btnNext->activeSelf());
    EXPECT_EQ(map->logicLevel->score, 10 + 60 + 5000);
}

// Every way a pair can lose the level, on real boards, and the panel each one ends on. Ice and a
// spent board are found at the end of the pair and wait five seconds of play (the camera shows the
// hopeless ice meanwhile); a stranded locked kind and a board out of reshuffles fail at once.
TEST_F(GamePlay, EveryLossAfterAPairEndsOnItsPanel) {
    // These are the panels a loss can end on. The loop tests them as a group, so a case also fails
    // when a second panel opens beside the expected one.
    const char* const failurePanels[] = {"pn_LeveFail", "pn_OutOfTime", "pn_OutOfLife",
                                         "pn_continue_die_froze"};
    struct Case {
        const char* name;
        std::vector<Tile> tiles;  // (1,1) and (1,2) are the pair removed
        std::vector<Vec2> ice;
        std::optional<Vec2> locked;
        int continues;
        bool delayed;
        const char* panel;
        bool dieFroze;
    };
    // Ice on (5,9) with only empty cells around: nothing is left to break it.
    const std::vector<Tile> hopelessIce = {{1, 1, 0}, {1, 2, 0}, {3, 3, 2}, {3, 5, 2}, {5, 9, 1}, {7, 12, 1}};
    // A third tile of kind 0 under a lock: removing the other two strands it.
    const std::vector<Tile> lockedThird = {{1, 1, 0}, {1, 2, 0}, {3, 6, 0}, {5, 9, 1}, {5, 10, 1}};
    // Four kinds that never meet again, on mission level 1 which has no reshuffle.
    const std::vector<Tile> spent = {{1, 1, 0}, {1, 2, 0}, {3, 3, 1}, {3, 6, 2}, {5, 9, 3}, {7, 12, 4}};
    // A remaining continue does not help in every case: the stranded locked kind goes straight to
    // pn_LeveFail although continues is 1. For the other losses the continue decides between an
    // offer and the failure panel.
    const Case cases[] = {
        {"ice nothing can break, a continue left",
         hopelessIce,
         {{5, 9}},
         {},
         1,
         true,
         "pn_continue_die_froze",
         true},
        {"ice nothing can break, no continue left", hopelessIce, {{5, 9}}, {}, 0, true, "pn_LeveFail", true},
        {"locked kind left with one tile", lockedThird, {}, Vec2(3, 6), 1, false, "pn_LeveFail", false},
        {"no pair and no reshuffle, a continue left", spent, {}, {}, 1, false, "pn_OutOfLife", false},
        {"no pair and no reshuffle, no continue left", spent, {}, {}, 0, false, "pn_LeveFail", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The ice flag exists twice, as a static and as a stored key. Both are cleared for each
        // case, otherwise the ice cases would make the later losses look like ice losses too.
        Map::dieFrozens = 0;
        store.setInt("die_froze", 0);
        store.setInt("numberContinueGame", k.continues);
        nlohmann::json level = nlohmann::json::parse(levelJson(k.tiles));
        // levelJson() has no parameter for ice, so its text is parsed, the cells are added to the
        // first map and the result is written out again.
        for (Vec2 c : k.ice) level["list_map"][0]["frozens_fixed"].push_back({{"row", c.R}, {"col", c.C}});
        putLevel("Misson", 1, level.dump());
        open();
        ASSERT_EQ(map->mapState, MapState::playing);
        // The lock is applied to the live board after opening. The flag on the tile, the list of
        // locked ids and the count in lst_temp have to agree: 3 stands for the tiles at (1,1),
        // (1,2) and (3,6), and the pair takes it down to one.
        if (k.locked) {
            Kobble* tile = map->getKobbleClass(k.locked->R, k.locked->C);
            ASSERT_NE(tile, nullptr);
            tile->isLock = true;
            map->lst_idLock = {tile->id};
            map->lst_temp = {3};
        }
        pair({1, 1}, {1, 2});
        EXPECT_TRUE(map->isGameOver);
        // For the delayed losses isGameOver is already true while no panel is up. The checks at 0
        // s and 4 s lie before the delay ends, and the one at 5.5 s lies after it.
        if (k.delayed) {
            for (const char* p : failurePanels) EXPECT_FALSE(shown(p)) << p << " before the five seconds";
            stepSeconds(4.0);
            for (const char* p : failurePanels) EXPECT_FALSE(shown(p)) << p << " before the five seconds";
            stepSeconds(1.5);
        }
        for (const char* p : failurePanels) EXPECT_EQ(shown(p), std::string(p) == k.panel) << p;
        EXPECT_EQ(map->mapState, MapState::dialog_recover);
        EXPECT_EQ(stored("die_froze"), k.dieFroze ? 1 : 0);
    }
}

// A classic run refreshes the stored countdown each time play passes a multiple of 3 s (the first
// at the first frame), only while play runs; a paused board and mission play write nothing.
TEST_F(GamePlay, ClassicPlayRefreshesTheStoredTimeEveryThreeSeconds) {
    // The stored time is read through the real snapshot parser for a 12 by 18 board, so a damaged
    // snapshot fails here too. On a parse error it returns -1, which no expected time equals,
    // instead of reading an empty optional.
    auto storedTime = [this] {
        std::string error;
        std::optional<SnapshotData> s = SnapshotData::parse(store.getString("map_data"), 12, 18, error);
        EXPECT_TRUE(s) << error;
        return s ? s->current_time : -1;
    };
    PlayModes::modePlay = 1;
    putLevel("Classic", 1, levelJson({{1, 1, 0}, {1, 2, 0}, {5, 9, 1}, {5, 12, 1}}));
    // The scene is loaded directly, with only two frames run, because open() lets more time pass
    // and the state just after the first save would be missed.
    engine.scenes().load(kPlaySceneName);
    step(2);
    bindMap();
    // countSaveGameTime is the number of the next save. The first frame has used number 0, so the
    // next one is due at 1 * 3 s of play.
    EXPECT_EQ(map->countSaveGameTime, 1.0f);
    // The first frame's full snapshot, before the countdown has counted a frame.
    EXPECT_EQ(storedTime(), 100);

    // Just short of 3 s of play the stored time is still the first frame's; just past, it follows.
    stepSeconds(2.9 - map->currentTime);
    EXPECT_EQ(storedTime(), 100);
    EXPECT_EQ(map->timeBar->getTimeRemain(), 97);
    stepSeconds(0.2);
    EXPECT_EQ(map->countSaveGameTime, 2.0f);
    EXPECT_EQ(storedTime(), map->timeBar->getTimeRemain());
    EXPECT_EQ(storedTime(), 96);
    // Play goes from about 3.1 s to 9.1 s and passes 6 s and 9 s. Two more saves move the counter
    // from 2 to 4, and the stored time is the one from the 9 s save.
    stepSeconds(6.0);
    EXPECT_EQ(map->countSaveGameTime, 4.0f);
    EXPECT_EQ(storedTime(), 91);

    // Paused, neither the play time nor the stored time moves.
    const float playTime = map->currentTime;
    // The map and the time bar keep separate clocks, so both are stopped. Seven seconds would pass
    // at least two save points if the play clock were still running.
    map->mapState = MapState::pause;
    map->timeBar->pause();
    stepSeconds(7.0);
    EXPECT_FLOAT_EQ(map->currentTime, playTime);
    EXPECT_EQ(map->countSaveGameTime, 4.0f);
    EXPECT_EQ(storedTime(), 91);

    // Mission play keeps no snapshot at all, so there is nothing to refresh.
    PlayModes::modePlay = 0;
    store.setString("map_data", "");
    putLevel("Misson", 1, onePairLevel());
    open();
    stepSeconds(7.0);
    EXPECT_EQ(store.getString("map_data"), "");
}

// The tutorial board: its own definition, a run of one level in the normal mode, and the countdown
// of the level before it left alone.
TEST_F(GamePlay, TutorialLevelLoadsItsBoardWithoutTouchingTheCountdown) {
    PlayModes::currentMode = Const::GAME_MODE_EVENT;
    putLevel("Misson", 1, onePairLevel(100.0f));
    putLevel("Misson", 9001, levelJson({{2, 2, 3}, {2, 3, 3}}, 45.0f));
    open();
    stepSeconds(2.0);
    // The remaining time is noted after two seconds of play, so that a restarted countdown would
    // show as a higher value.
    const float remaining = map->timeBar->currentTime;
    // The state is moved away from playing first. Finding it at playing afterwards then proves
    // that setLevelForTutorial() set it.
    map->mapState = MapState::none;
    map->logicLevel->setLevelForTutorial();
    EXPECT_EQ(map->logicLevel->level, 9001);
    EXPECT_FALSE(map->logicLevel->levelLoadFailed);
    // The tutorial's own limit of 45 s arrives in the level data, while the time bar keeps its
    // total of 100 s. Loading a definition and starting its countdown are separate steps.
    EXPECT_FLOAT_EQ(map->logicLevel->levelData.time_dead, 45.0f);
    EXPECT_EQ(PlayModes::currentMode, Const::GAME_MODE_NORMAL);
    EXPECT_EQ(PlayModes::maxLevel, 1);
    EXPECT_EQ(map->mapState, MapState::playing);
    EXPECT_FLOAT_EQ(map->timeBar->totalTime, 100.0f);
    EXPECT_FLOAT_EQ(map->timeBar->currentTime, remaining);
    EXPECT_EQ(map->timeBar->getNumStar(), 3);
}

}  // namespace
}  // namespace play_test
