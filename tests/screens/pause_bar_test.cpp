// The play screen's pause panel: holding and letting go of the clock, the board and the effects;
// every button the panel carries; the other ways the board opens and closes it.
#include "screens/pause_bar.h"

#include <gtest/gtest.h>

#include <functional>

#include "sound_fixture.h"

namespace sound_test {
namespace {

// Two pairs, so that one removal does not end the level.
std::string twoPairs(float timeDead = 100.0f) {
    // The first two tiles share the last number 0 and the other two share 1, which makes the two
    // pairs.
    return play_test::levelJson({{1, 1, 0}, {1, 2, 0}, {3, 4, 1}, {3, 5, 1}}, timeDead);
}

// The bar pointer belongs to the scene opened last, so a test that opens the play screen again
// goes through openPlay to get the new panel.
class PauseBarTest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // Both modes get a level because the classic test switches the mode and opens the screen a
        // second time.
        putLevel("Misson", 1, twoPairs());
        putLevel("Classic", 1, twoPairs());
        openPlay();
    }
    void openPlay() {
        open();
        Node* panel = at("Canvas/pn_Setting/PauseBar");
        // A failed assert leaves only this helper, so the bar would keep its former value.
        ASSERT_NE(panel, nullptr);
        bar = panel->getBehaviour<PauseBar>();
    }
    void pause() { click("Canvas/TopBar/btn_Setting"); }
    bool coverShown() const { return bar->cover->activeSelf(); }
    std::string text(const char* name) const { return bar->node().find(name)->get<Text>()->text; }
    // This expects a countdown that was running before the pause. A test that stops it first has
    // to check isRun by itself.
    void expectPlayHeld(bool held) {
        EXPECT_EQ(bar->isHolding(), held);
        EXPECT_EQ(map->mapState, held ? MapState::pause : MapState::playing);
        EXPECT_EQ(play->timeBar->isRun, !held);
        EXPECT_EQ(audio.effectsPaused, held);
        EXPECT_TRUE(audio.musicPlaying) << "pausing never touches the music";
    }
    PauseBar* bar = nullptr;
};

TEST_F(PauseBarTest, PauseButtonHoldsPlayAndResumeLetsItGo) {
    ASSERT_EQ(play->pn_Setting, bar->cover);
    // The score is set before the pause, so the panel has to pick up 40 when it opens.
    GameStatic::currentScore = 40;
    pause();
    EXPECT_TRUE(coverShown());
    EXPECT_TRUE(map->isShowSetting);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
    expectPlayHeld(true);
    EXPECT_EQ(text("levelText"), "Level: 1");
    EXPECT_EQ(text("scoreText"), "Score: 40");
    EXPECT_EQ(bar->node().get<Animator>()->currentClip(), "showpause");

    const float left = play->timeBar->currentTime;
    // The time scale is 0 here, so two seconds of frames must take nothing off the countdown.
    stepSeconds(2.0);
    EXPECT_FLOAT_EQ(play->timeBar->currentTime, left) << "the countdown stands while paused";

    // Earlier sounds are dropped because the list below is compared as a whole.
    audio.clear();
    click("Canvas/pn_Setting/PauseBar/btnResume");
    EXPECT_EQ(audio.effects(), std::vector<std::string>{"sound_button_click"});
    expectPlayHeld(false);
    EXPECT_FALSE(map->isShowSetting);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    EXPECT_EQ(bar->node().get<Animator>()->currentClip(), "hidepause");
    // The cover stays while the panel folds away, then goes.
    step(6);
    // Play already runs again while the cover is up: it is still there after 6 frames and gone
    // after 13.
    EXPECT_TRUE(coverShown());
    step(7);
    EXPECT_FALSE(coverShown());
    stepSeconds(1.0);
    // Only a smaller value proves that the countdown moves again, since isRun alone is just a
    // flag.
    EXPECT_LT(play->timeBar->currentTime, left);
}

TEST_F(PauseBarTest, EveryButtonOfThePanelDoesItsJob) {
    struct Case {
        const char* button;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"btnReplay",
         [this] {
             map->nextScore = -1;  // a mark the fresh board does not carry
             reopen();
             EXPECT_EQ(map->nextScore, 10) << "the level starts again";
             EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
             EXPECT_FALSE(audio.effectsPaused);
         }},
        {"btnLevel",
         [this] {
             // The click only asks for the scene, and the change is seen after one frame.
             step();
             EXPECT_EQ(engine.scenes().activeScene(), "Level");
             // Left while paused: the list must not inherit a stopped clock or held effects.
             EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
             EXPECT_FALSE(audio.effectsPaused);
         }},
        {"btnChangeUI",
         [this] {
             // The fallback 1 differs from the expected 0, so a key that was never written fails
             // the check. The sound and music cases use -1 for the same reason.
             EXPECT_EQ(stored("pack_use", 1), 0) << "the other tile set";
             EXPECT_TRUE(bar->isHolding()) << "the panel stays";
         }},
        {"btn_home", [this] { EXPECT_TRUE(shown("pn_PlayOff")); }},
        {"SoundUI/btn_sound", [this] { EXPECT_EQ(stored("sound", -1), 0); }},
        {"SoundUI/btn_music",
         [this] {
             EXPECT_EQ(stored("isMusic", -1), 0);
             EXPECT_TRUE(play->obj_music_off->activeSelf()) << "the top bar's mark follows";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The wipe gives each case the same starting settings. It also removes the tutorial flag,
        // so that is written afterwards and before the screen opens.
        store.deleteAll();
        store.setInt("str_tutorial_mission", 1);
        openPlay();
        pause();
        audio.clear();
        click(std::string("Canvas/pn_Setting/PauseBar/") + c.button);
        // The sound is compared before the case's own check, which may step the engine or reopen
        // the scene.
        EXPECT_EQ(audio.effects(), std::vector<std::string>{"sound_button_click"}) << "clicks first";
        c.check();
    }
}

TEST_F(PauseBarTest, ClassicRestartQuestionOpensOverThePanelAndItsBackLetsPlayGo) {
    // The mode has to be set before the screen opens, because the board is loaded for the mode it
    // finds.
    PlayModes::modePlay = PlayMode::classic;
    openPlay();
    pause();
    click("Canvas/pn_Setting/PauseBar/btnReplay");
    ASSERT_TRUE(shown("pn_replay_classic"));
    // A later sibling lies on top, so the question must come after the cover to receive the tap on
    // its Back.
    EXPECT_GT(panel("pn_replay_classic")->siblingIndex(), bar->cover->siblingIndex())
        << "drawn and touched first";
    // Its Back hides the pause panel at once, through the board's own resume.
    click("Canvas/pn_replay_classic/btnNo");
    // No frame is stepped in between, unlike after Resume, where the cover stays for a few frames.
    EXPECT_FALSE(coverShown());
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    expectPlayHeld(false);
}

TEST_F(PauseBarTest, ACountdownThatWasStoppedStaysStopped) {
    play->timeBar->pause();  // as on the tutorial board, which never starts it
    pause();
    // Resume puts back what the pause found: the board plays again, but a countdown that was off
    // is not switched on.
    click("Canvas/pn_Setting/PauseBar/btnResume");
    EXPECT_FALSE(play->timeBar->isRun);
    EXPECT_EQ(map->mapState, MapState::playing);
}

TEST_F(PauseBarTest, LeavingTheScreenWhileThePanelClosesKeepsItOpen) {
    pause();
    click("Canvas/pn_Setting/PauseBar/btnResume");
    // This comes right after the Resume click, while the cover is still up and its closing is
    // pending.
    play->pauseForBackground();
    // The wait gives the pending close time to fire. If it were not cancelled, the cover would
    // vanish over a held board.
    stepSeconds(0.5);
    EXPECT_TRUE(coverShown());
    EXPECT_TRUE(map->isShowSetting);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
    expectPlayHeld(true);
}

}  // namespace
}  // namespace sound_test
