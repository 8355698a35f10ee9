// The mission list "Level": buttons from stored progress, what a tap on one starts, the way home.
#include "screens/level_controller.h"

#include <gtest/gtest.h>

#include <map>

#include "level_lists_fixture.h"
#include "persistence/game_config.h"
#include "screens/scroll_snap_rect.h"

namespace levels_test {
namespace {

// Opens the mission list over a prepared store and reads back what its buttons show, then taps and
// drags on it through queued touches. The stored unlock level and star counts go in before the
// scene is loaded, because the list is built from them in its first frames. The helpers turn a
// level number into its button, and a button's look back into a state, so the tests compare states
// and star counts instead of pictures. Play mode and chosen level are static values that outlive a
// scene, so tests set them to a known wrong value before a tap.
class MissionListTest : public LevelListsFixture {
  protected:
    LevelController& list() { return *LevelController::instance; }
    // Levels count from 1 and the buttons from 0, so level 7 is entry 6; at() throws for a level
    // that has no button.
    UISelectLevel& button(int level) { return *list().buttons().at(level - 1); }
    Node& buttonNode(int level) { return button(level).node(); }
    ScrollSnapRect& pager() { return *engine.find("Canvas/ScrollView")->getBehaviour<ScrollSnapRect>(); }

    enum class State { Locked, Next, Finished };
    // Works backwards from the background's colour to the look it came from. A colour that is
    // neither the locked nor the unlocked one falls through to complete, so the picture is checked
    // against the same look to catch a mixed one.
    State stateOf(int level) {
        const Image* back = buttonNode(level).get<Image>();
        const LevelLook& l = back->colour == list().spr_Lock.colour     ? list().spr_Lock
                             : back->colour == list().spr_Unlock.colour ? list().spr_Unlock
                                                                        : list().spr_Complete;
        EXPECT_EQ(back->picture, l.picture);
        // The reference points at one of the list's own looks, so comparing addresses tells which
        // was picked.
        return &l == &list().spr_Lock     ? State::Locked
               : &l == &list().spr_Unlock ? State::Next
                                          : State::Finished;
    }
    // Lit stars on the strip, or -1 when the strip is hidden.
    int starsShown(int level) {
        Node* strip = button(level).img_Star;
        if (!strip->activeSelf()) return -1;
        int lit = 0;
        for (std::size_t k = 0; k < strip->childCount(); ++k)
            lit += strip->child(k)->get<Image>()->picture == list().starLit ? 1 : 0;
        return lit;
    }
};

TEST_F(MissionListTest, ButtonsShowLockNextAndFinishedFromTheStore) {
    struct Case {
        const char* name;
        int unlock;  // 0: absent
        std::map<int, int> stars;
        // level -> state, stars shown (-1 hidden)
        std::vector<std::tuple<int, State, int>> expect;
    };
    // The stored number is the next level to play: with 31, levels 1 to 30 are finished, 31 is
    // next and 32 is locked. Stars stored for 31 and 32 must stay hidden, since only finished
    // levels show a strip. With 151 all 150 levels are finished and none is next.
    const Case cases[] = {
        {"fresh player", 0, {}, {{1, State::Next, -1}, {2, State::Locked, -1}, {150, State::Locked, -1}}},
        {"second page reached",
         31,
         {{1, 3}, {2, 1}, {30, 2}, {31, 3}, {32, 2}},
         {{1, State::Finished, 3},
          {2, State::Finished, 1},
          {29, State::Finished, -1},
          {30, State::Finished, 2},
          {31, State::Next, -1},
          {32, State::Locked, -1}}},
        {"stored stars outside 1..3 show no strip",
         10,
         {{3, 0}, {4, 4}, {5, -2}, {6, 3}},
         {{3, State::Finished, -1},
          {4, State::Finished, -1},
          {5, State::Finished, -1},
          {6, State::Finished, 3}}},
        {"every level open", 151, {{150, 2}}, {{150, State::Finished, 2}, {149, State::Finished, -1}}},
        {"a damaged count below 1 still opens level 1",
         -4,
         {},
         {{1, State::Next, -1}, {2, State::Locked, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store lives through the whole loop, so stars from one case would otherwise show up
        // in the next.
        store.deleteAll();
        if (c.unlock) store.setInt("unlock_level", c.unlock);
        for (auto [level, s] : c.stars) store.setInt(Keys::number_star_level.at(level), s);
        open(kLevelSceneName);
        ASSERT_EQ(list().buttons().size(), 150u);
        for (auto [level, state, stars] : c.expect) {
            SCOPED_TRACE("level " + std::to_string(level));
            EXPECT_EQ(button(level).id, level);
            EXPECT_EQ(button(level).txt_Level->get<Text>()->text, std::to_string(level));
            EXPECT_EQ(stateOf(level), state);
            EXPECT_EQ(buttonNode(level).get<Button>()->interactable, state != State::Locked);
            EXPECT_EQ(starsShown(level), stars);
        }
    }
}

TEST_F(MissionListTest, ThirtyButtonsAPageAndThePageOfTheNextLevelOpens) {
    store.setInt("unlock_level", 31);
    open(kLevelSceneName);
    for (int page = 0; page < 5; ++page) EXPECT_EQ(list().lst_Tab[page]->childCount(), 30u);
    // Thirty levels fill the first page, so level 31 is the first on the second page, which has
    // index 1.
    EXPECT_EQ(buttonNode(31).parent(), list().lst_Tab[1]);
    EXPECT_EQ(pager().currentPage(), 1);
    // The page turned away from is squeezed to zero width while the current one stands at full
    // scale.
    EXPECT_EQ(list().lst_Tab[0]->localScale.x, 0.0f);
    EXPECT_EQ(list().lst_Tab[1]->localScale.x, 1.0f);
    // The next level's button sits where the finger finds it.
    EXPECT_NEAR(pixelOf(&buttonNode(31)).x, pixelAtCanvas(-400, 0).x, 0.5f);
}

TEST_F(MissionListTest, LevelsPastTheLastPageStayOutOfSight) {
    // The level count is shared by the whole test program. It is put back right after the list is
    // built, before the assertion that could leave the test early. Five pages of thirty hold 150
    // buttons, so levels 151 to 155 have no page to go to.
    const int shipped = GameConfig::num_level;
    GameConfig::num_level = 155;
    open(kLevelSceneName);
    GameConfig::num_level = shipped;
    ASSERT_EQ(list().buttons().size(), 155u);
    for (Node* tab : list().lst_Tab) EXPECT_EQ(tab->childCount(), 30u);
    EXPECT_FALSE(buttonNode(151).activeInHierarchy());
    EXPECT_FALSE(buttonNode(155).activeInHierarchy());
}

TEST_F(MissionListTest, TappingAnOpenLevelStartsItInBackground) {
    store.setInt("unlock_level", 10);
    open(kLevelSceneName);
    PlayModes::levelCurrent = 99;
    PlayModes::modePlay = PlayMode::classic;  // reached some other way than the Mission button
    tap(&buttonNode(7));
    EXPECT_EQ(PlayModes::levelCurrent, 7);
    EXPECT_EQ(GameStatic::currentLevel, 7);  // the saved-game check ran for the chosen level
    EXPECT_EQ(PlayModes::modePlay, PlayMode::mission);
    // The load handle is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(button(7).async);
    EXPECT_EQ(button(7).async->sceneName(), "GamePlay");
    EXPECT_EQ(engine.scenes().activeScene(), "Level");  // the list keeps drawing while it loads
    // One frame more than the background load takes, so the switch has happened by the check.
    step(engine.scenes().backgroundLoadFrames + 1);
    EXPECT_EQ(engine.scenes().activeScene(), "GamePlay");
}

TEST_F(MissionListTest, LockedLevelAndDragsDoNotStartAnything) {
    struct Case {
        const char* name;
        int level;
        bool drag;
    };
    // With level 10 as the next one, 12 is locked, while 3 is open and is kept from starting by
    // the drag alone.
    const Case cases[] = {{"locked level", 12, false}, {"drag started on an open level", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.setInt("unlock_level", 10);
        open(kLevelSceneName);
        PlayModes::levelCurrent = 99;
        // Measured once before the touch, so the finger returns to its first pixel even if the
        // page moves under it.
        Vector3 at = pixelOf(&buttonNode(c.level));
        if (c.drag) {
            // Out and back onto the same button: still a drag, not a tap.
            engine.input().queueTouch(TouchPhase::Began, at.x, at.y);
            step();
            engine.input().queueTouch(TouchPhase::Moved, at.x - 60, at.y);
            step();
            engine.input().queueTouch(TouchPhase::Moved, at.x, at.y);
            step();
            engine.input().queueTouch(TouchPhase::Ended, at.x, at.y);
            step();
        } else {
            tap(at);
        }
        // Waits as long as a real start would need; a load begun by mistake would have changed the
        // scene by now.
        step(engine.scenes().backgroundLoadFrames + 1);
        EXPECT_EQ(PlayModes::levelCurrent, 99);
        EXPECT_FALSE(button(c.level).async);
        EXPECT_EQ(engine.scenes().activeScene(), "Level");
    }
}

TEST_F(MissionListTest, HomeGoesToTheMainMenuAtOnce) {
    open(kLevelSceneName);
    tap(engine.find("Canvas/btn_Home"));
    EXPECT_EQ(engine.scenes().activeScene(), "Main");
    // Leaving the scene also clears the static pointer, so list() must not be used after this.
    EXPECT_EQ(LevelController::instance, nullptr);
}

}  // namespace
}  // namespace levels_test
