// The main menu's buttons and what it does when it opens; its walking creatures.
#include "persistence/key_table.h"
#include "play/play_seams.h"
#include "scene_flow_fixture.h"
#include "screens/animal.h"

namespace screens_test {
namespace {

struct ButtonCase {
    const char* button;
    PlayMode modePlay;
    const char* to;
    bool background;
    bool click;
};

// Each button is tapped where it is drawn, so a button hidden under another shows up here too.
TEST_F(SceneFlowTest, MenuButtons) {
    for (ButtonCase c : {ButtonCase{"ButtonMisson", PlayMode::mission, "Level", false, true},
                         ButtonCase{"ButtonPlayClassic", PlayMode::classic, "GamePlay", true, true},
                         ButtonCase{"ButtonPlayMajor", PlayMode::major, "GamePlay", true, true},
                         ButtonCase{"StartTutorial", PlayMode::mission, "Help", false, false}}) {
        open("Main");
        // A value no button writes, so each button is seen setting its own.
        PlayModes::modePlay = static_cast<PlayMode>(9);
        PlayModes::tutorialMode = 3;
        PlayModes::levelCurrent = 4;
        PlayModes::currentLevel = 1;
        audio.clear();
        tap(std::string("Canvas/") + c.button);
        if (std::string(c.button) != "StartTutorial") {
            EXPECT_EQ(PlayModes::modePlay, c.modePlay) << c.button;
        }
        EXPECT_EQ(audio.effectCount(PlaySeams::kClickClip), c.click ? 1 : 0) << c.button;
        if (c.background) {
            EXPECT_EQ(active(), "Main") << c.button;
            // Classic and major take over a saved run first.
            EXPECT_EQ(PlayModes::currentLevel, 4) << c.button;
            // No cover: the menu stays on screen while the play scene loads.
            EXPECT_FALSE(loader()->background->activeSelf());
            step(engine.scenes().backgroundLoadFrames);
        }
        EXPECT_EQ(active(), c.to) << c.button;
        if (std::string(c.to) == "Help") {
            EXPECT_EQ(PlayModes::tutorialMode, 0);
        }
    }
}

TEST_F(SceneFlowTest, OpeningTheMenuRestartsTheClockAndTheMusic) {
    struct Case {
        int music;
        bool playing;
    };
    for (Case c : {Case{1, true}, Case{0, false}}) {
        store.setInt(Keys::isMusic.name, c.music);
        open("Level");
        engine.setTimeScale(0.0);
        audio = RecordingAudioOut();
        open("Main");
        EXPECT_EQ(engine.timeScale(), 1.0f);
        EXPECT_EQ(audio.musicPlaying, c.playing);
        if (c.playing) {
            EXPECT_EQ(audio.musicClip, PlaySeams::kMusicClip);
        }
    }
}

TEST_F(SceneFlowTest, CloseOpenAppHidesThePanel) {
    open("Main");
    Node* panel = engine.createNode("pn_OpenApp");
    engine.find("Canvas/MainMenu")->getBehaviour<MainMenu>()->ButtonCloseOpenApp(panel);
    EXPECT_FALSE(panel->activeSelf());
}

// --- The parade ---

class ParadeTest : public SceneFlowTest {
  protected:
    std::vector<Node*> creatures() const {
        std::vector<Node*> out;
        Node* deco = engine.find("Canvas/MainSceneUI");
        if (!deco) return out;
        for (Node* n : deco->children())
            if (!n->isDestroyed()) out.push_back(n);
        return out;
    }
};

TEST_F(ParadeTest, ThirtyCreaturesEachLivingItsWalkPlusItsDelay) {
    open("Main");
    std::vector<Node*> all = creatures();
    ASSERT_EQ(all.size(), 30u);
    for (std::size_t k = 0; k < all.size(); ++k) {
        Animal* a = all[k]->getBehaviour<Animal>();
        ASSERT_NE(a, nullptr);
        EXPECT_FLOAT_EQ(a->TimeLive, 30.0f + 2.0f * k);
        const Image* img = all[k]->find("img")->get<Image>();
        EXPECT_EQ(img->picture.rfind("Images/item/item", 0), 0u);
        EXPECT_TRUE(img->enabled);
    }
    // One leaves every two seconds once the first walk is over; the last after 88 s.
    struct Check {
        double at;
        std::size_t left;
    };
    double now = 0.0;
    for (Check c : {Check{29.5, 30}, Check{30.6, 29}, Check{50.6, 19}, Check{87.5, 1}, Check{88.6, 0}}) {
        now += stepSeconds(engine, c.at - now) * kFrame60;
        EXPECT_EQ(creatures().size(), c.left) << "at " << c.at << " s";
    }
}

TEST_F(ParadeTest, CreaturesWaitUnseenThenWalkThePathWithTheirDelay) {
    open("Main");
    std::vector<Node*> all = creatures();
    ASSERT_EQ(all.size(), 30u);
    MainPath* path = MainPath::find(engine, "MainPath");
    ASSERT_NE(path, nullptr);
    const std::vector<Vector3> points = path->worldPoints();
    for (const Vector3& p : points) EXPECT_LT(p.y, -250.0f);  // the menu's bottom strip
    const Vector3 start = points.front(), end = points.back();
    stepSeconds(engine, 15.0);
    // The first is about halfway (sine in-out is symmetric); the fifth (delay 8) has set out; the
    // tenth (delay 18) still waits at the start.
    EXPECT_NEAR(all[0]->position().x, (start.x + end.x) / 2, 40.0f);
    EXPECT_GT(all[4]->position().x, start.x);
    EXPECT_LT(all[4]->position().x, all[0]->position().x);
    EXPECT_EQ(all[9]->position(), start);
    auto alpha = [](Node* n) { return n->find("img")->get<Image>()->colour.a; };
    EXPECT_EQ(alpha(all[9]), 0.0f);
    EXPECT_EQ(alpha(all[0]), 1.0f);
}

// A draw of exactly 1 names picture 30, which does not exist: that creature walks without one.
TEST_F(ParadeTest, ACreatureWithoutAPictureStillWalks) {
    ScaledRandom top(1.0f);
    engine.setRandom(top);
    open("Main");
    std::vector<Node*> all = creatures();
    ASSERT_EQ(all.size(), 30u);
    const Image* img = all[0]->find("img")->get<Image>();
    EXPECT_FALSE(img->enabled);
    const Vector3 before = all[0]->position();
    stepSeconds(engine, 5.0);
    EXPECT_GT(all[0]->position().x, before.x);
}

}  // namespace
}  // namespace screens_test
