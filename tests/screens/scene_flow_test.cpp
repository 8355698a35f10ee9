// The scene loader's operations, the back and developer keys, redirects and persisting objects.
#include <functional>

#include "persistence/game_config.h"
#include "persistence/key_table.h"
#include "persistence/string_utils.h"
#include "scene_flow_fixture.h"
#include "screens/level_scenes.h"

namespace screens_test {
namespace {

// Drives the real scene loader, key handling and redirects on a headless engine and checks which
// scene ends up active, and after how many frames. Each test opens a scene, triggers one
// operation, key or redirect value, then steps frames by hand; a background load needs
// `backgroundLoadFrames` plus one frames from the request to the switch, while a load at once
// shows after a single step. `Way` names the three outcomes the loader table tells apart. The
// tests share static state such as `PlayModes`, the redirect value and the debug log, so they set
// or clear it before relying on it.
enum class Way { Nothing, AtOnce, Background };

// One row of the loader table: the starting state, the operation to call, and what must be true
// right after the call and after the load.
struct LoaderCase {
    const char* label;
    // A pointer to member, so one test body can call any operation on whichever loader the
    // starting scene built.
    void (LoadingScene::*op)();
    const char* from;
    // Written to the preference store before the scene opens; 0 makes level mode go to the
    // tutorial instead of the level list.
    int tutorialSeen;
    const char* to;
    Way way;
    // Whether the loading cover must be up right after the call, before a frame has run.
    bool cover;
};

class LoaderTable : public SceneFlowTest, public ::testing::WithParamInterface<LoaderCase> {};

// Checks in two stages: first the loader's state straight after the call, then the active scene as
// frames pass. The first stage separates a refused request from a started one, and the second
// separates a load at once from a background load.
TEST_P(LoaderTable, LoadsTheRightSceneTheRightWay) {
    const LoaderCase& c = GetParam();
    store.setInt(Keys::tutorial.name, c.tutorialSeen);
    open(c.from);
    LoadingScene* l = loader();
    ASSERT_NE(l, nullptr);
    // A value the tutorial path does not leave behind, so finding 0 later proves the operation
    // reset it.
    PlayModes::tutorialMode = 5;

    (l->*c.op)();

    EXPECT_EQ(l->background->activeSelf(), c.cover);
    EXPECT_EQ(engine.scenes().isLoading(), c.way != Way::Nothing);
    // The async handle exists for background loads alone; a load at once leaves it null although
    // the engine also reports loading.
    EXPECT_EQ(l->async != nullptr, c.way == Way::Background);
    step();
    if (c.way == Way::Background) {
        // Still on the old scene while the load runs in the background.
        EXPECT_EQ(active(), c.from);
        // Together with the step above this makes `backgroundLoadFrames` plus one frames, the
        // first moment the new scene can be active.
        step(engine.scenes().backgroundLoadFrames);
    }
    EXPECT_EQ(active(), c.to);
    // Applies to the row that really enters the tutorial: the mode must have gone from 5 to 0.
    if (c.way != Way::Nothing && std::string(c.to) == "Help") {
        EXPECT_EQ(PlayModes::tutorialMode, 0);
    }
}

using L = LoadingScene;
// The label becomes the test name's suffix, so each must be unique and hold only letters, digits
// or underscores. Example: LevelModeBeforeTutorial starts on GamePlay with the tutorial value 0,
// so the cover goes up, no async handle appears and Help is active after one step. Rows whose
// start and target match expect the guard to refuse: no load and no cover.
INSTANTIATE_TEST_SUITE_P(
    Operations, LoaderTable,
    ::testing::Values(
        LoaderCase{"MainFromHelp", &L::loadMain, "Help", 1, "Main", Way::Background, false},
        LoaderCase{"MainWhenOnMain", &L::loadMain, "Main", 1, "Main", Way::Nothing, false},
        LoaderCase{"LevelModeAfterTutorial", &L::loadLevelMode, "GamePlay", 1, "LevelSence", Way::Background,
                   true},
        LoaderCase{"LevelModeBeforeTutorial", &L::loadLevelMode, "GamePlay", 0, "Help", Way::AtOnce, true},
        // The guard looks at the level list even when the tutorial would be the target.
        LoaderCase{"LevelModeOnLevelList", &L::loadLevelMode, "LevelSence", 0, "LevelSence", Way::Nothing,
                   false},
        LoaderCase{"Normal", &L::loadLevelGamplayNormal, "LevelSence", 1, "GamePlay", Way::Background, true},
        LoaderCase{"Hard1", &L::loadLevelGamplayHard1, "Main", 1, "GamePlay", Way::Background, true},
        LoaderCase{"Hard2", &L::loadLevelGamplayHard2, "Main", 1, "GamePlay", Way::Background, true},
        LoaderCase{"NormalWhenPlaying", &L::loadLevelGamplayNormal, "GamePlay", 1, "GamePlay", Way::Nothing,
                   false},
        LoaderCase{"OnlineMenu", &L::loadOnlineMenu, "Main", 1, "OnlineMenu", Way::Background, true},
        LoaderCase{"OnlineMenuWhenThere", &L::loadOnlineMenu, "OnlineMenu", 1, "OnlineMenu", Way::Nothing,
                   false},
        LoaderCase{"OnlineMode", &L::loadOnlineMode, "OnlineMenu", 1, "OnlinePlay", Way::Background, true},
        LoaderCase{"Event", &L::loadLevelGamplayEvent, "Main", 1, "GamePlay", Way::Background, true},
        LoaderCase{"OldGame", &L::loadOldGame, "Main", 1, "GamePlay", Way::Background, true},
        LoaderCase{"OldGameEvent", &L::loadOldGameEvent, "Main", 1, "GamePlay", Way::Background, true}),
    [](const ::testing::TestParamInfo<LoaderCase>& info) { return std::string(info.param.label); });

// The three run-entering operations do their part even when play is already on screen.
TEST_F(SceneFlowTest, PreStepsRunBeforeTheActiveSceneGuard) {
    struct Case {
        void (LoadingScene::*op)();
        GameMode mode;
    };
    // Every operation runs while GamePlay is already active, so the guard stops the load and
    // whatever changes can only come from the steps before it.
    for (Case c :
         {Case{&L::loadOldGame, Const::GAME_MODE_NORMAL}, Case{&L::loadOldGameEvent, Const::GAME_MODE_EVENT},
          Case{&L::loadLevelGamplayEvent, Const::GAME_MODE_EVENT}}) {
        open("GamePlay");
        // The two levels differ on purpose: `currentLevel` has to move from 1 to 7, which shows it
        // was copied from `levelCurrent`.
        PlayModes::levelCurrent = 7;
        PlayModes::currentLevel = 1;
        // No real mode, so a mode left over from the previous case cannot satisfy the check below.
        PlayModes::currentMode = static_cast<GameMode>(-1);
        (loader()->*c.op)();
        EXPECT_EQ(PlayModes::currentLevel, 7);
        EXPECT_EQ(PlayModes::currentMode, c.mode);
        EXPECT_FALSE(engine.scenes().isLoading());
    }
    // The log accumulates in one string, so it is emptied first; otherwise an earlier line could
    // make the search succeed.
    CustomDebug::pDocument.clear();
    open("Main");
    loader()->loadOnlineMenu();
    EXPECT_TRUE(logged("Version app current: " + std::to_string(GameConfig::APP_VERSION)));
}

TEST_F(SceneFlowTest, ProgressTextHasNoBlanks) {
    struct Case {
        float progress;
        const char* text;
    };
    // 0.29 is the delicate value: as a float it is stored slightly below 0.29, so cutting the
    // exact product with 100 down to a whole number would show 28.
    for (Case c : {Case{0.0f, "Loading...0%"}, Case{0.45f, "Loading...45%"}, Case{0.9f, "Loading...90%"},
                   Case{0.29f, "Loading...29%"}, Case{1.0f, "Loading...100%"}})
        EXPECT_EQ(LoadingScene::progressText(c.progress), c.text) << c.progress;
}

// The engine's own background load reports 0.9 on its last frame before the switch.
TEST_F(SceneFlowTest, ALoadAtNinetyPercentShowsNinety) {
    open("LevelSence");
    LoadingScene* l = loader();
    l->loadLevelGamplayNormal();
    // One frame short of the switch, which is why the old scene and its loader are still there to
    // inspect.
    step(engine.scenes().backgroundLoadFrames);
    ASSERT_EQ(active(), "LevelSence");
    ASSERT_FLOAT_EQ(l->async->progress(), 0.9f);
    l->update();  // what the next frame shows before the switch
    EXPECT_EQ(l->loadingText->get<Text>()->text, "Loading...90%");
    EXPECT_FLOAT_EQ(l->fill->get<Image>()->fillAmount, 0.9f);
}

// Asking again for the scene being loaded keeps the load that runs; restarting it every frame (as a
// held back key would) would never let it finish.
TEST_F(SceneFlowTest, ARepeatedRequestKeepsTheRunningLoad) {
    open("LevelSence");
    LoadingScene* l = loader();
    l->loadLevelGamplayNormal();
    auto first = l->async;
    // Lets the load advance first, so that a restart would lose two frames of progress.
    step(2);
    l->loadLevelGamplayNormal();
    EXPECT_EQ(l->async, first);
    // Two frames plus `backgroundLoadFrames` minus one equals the usual total for a single load.
    // Had the second request restarted it, GamePlay would not be active yet.
    step(engine.scenes().backgroundLoadFrames - 1);
    EXPECT_EQ(active(), "GamePlay");
}

TEST_F(SceneFlowTest, TheCoverShowsTheProgressOfTheLoad) {
    open("LevelSence");
    LoadingScene* l = loader();
    // Ten frames give the progress steps of 0.09, so a lag of one frame is visible in the text.
    engine.scenes().backgroundLoadFrames = 10;
    l->loadLevelGamplayNormal();
    step(4);  // the progress moves at the end of a frame; the next frame's update shows it
    const float p = l->async->progress();
    // After four steps the cover shows the progress left by the third: 0.9 x 3 / 10 = 0.27, while
    // the load itself is already further on.
    EXPECT_EQ(l->loadingText->get<Text>()->text, LoadingScene::progressText(0.9f * 3 / 10));
    EXPECT_FLOAT_EQ(l->fill->get<Image>()->fillAmount, 0.9f * 3 / 10);
    EXPECT_GT(p, 0.9f * 3 / 10);
    // Four frames before and seven now make eleven, one more than the ten background frames.
    step(7);
    EXPECT_EQ(active(), "GamePlay");
}

TEST_F(SceneFlowTest, TheLatestLoaderIsTheCurrentOne) {
    open("Main");
    // A `Ref` rather than a raw pointer, because it turns empty when the first scene's loader is
    // destroyed and can be tested afterwards.
    Ref<LoadingScene> first(loader());
    ASSERT_TRUE(first);
    open("Help");
    EXPECT_FALSE(first);
    EXPECT_NE(loader(), nullptr);
    EXPECT_EQ(engine.find("LoaderCanvas/LoadingScene")->getBehaviour<LoadingScene>(), loader());
}

// The scene the key is pressed in and the one that must be active once any load has had time to
// finish.
struct BackCase {
    const char* scene;
    const char* after;
};

// LevelSence, Help and OnlineMenu lead back to the menu; Main, Level and GamePlay stay where they
// are.
TEST_F(SceneFlowTest, BackKeyPerScene) {
    for (BackCase c :
         {BackCase{"LevelSence", "Main"}, BackCase{"Help", "Main"}, BackCase{"OnlineMenu", "Main"},
          BackCase{"Main", "Main"}, BackCase{"Level", "Level"}, BackCase{"GamePlay", "GamePlay"}}) {
        open(c.scene);
        // The key goes down and stays down through the whole load, so a handler that reacts every
        // frame must neither restart the load nor leave Main again after arriving.
        engine.input().queueKeyDown("Escape");
        step(engine.scenes().backgroundLoadFrames + 2);
        engine.input().queueKeyUp("Escape");
        // Runs the release through a frame, so the next scene in the list does not begin with the
        // key still held.
        step();
        EXPECT_EQ(active(), c.after) << c.scene;
        EXPECT_FALSE(engine.scenes().isLoading()) << c.scene;
    }
}

// Holding the key on the tutorial loads the menu at once, not in the background.
TEST_F(SceneFlowTest, BackKeyLeavesTheTutorialAtOnce) {
    open("Help");
    engine.input().queueKeyPress("Escape");
    // A single frame is enough only for a load at once; a background load would still show Help
    // here.
    step();
    EXPECT_EQ(active(), "Main");
}

TEST_F(SceneFlowTest, DeveloperKeys) {
    open("Level");
    engine.input().queueKeyPress("T");
    step();
    EXPECT_EQ(Save::getHighScore(), 100);

    open("Help");
    // The redirect value is acted on by this behaviour, so the key alone would not change the
    // scene.
    engine.createNode("Redirect")->addBehaviour<RedirectController>();
    engine.input().queueKeyPress("M");
    step();  // the key sets the redirect and the redirect loads the menu in the background
    // The request is cleared in the same frame that starts the load, which keeps it from being
    // carried out again.
    EXPECT_EQ(RedirectController::REDIRECT_BY_EVENT, Const::REDIRECT_NONE);
    EXPECT_TRUE(engine.scenes().isLoading());
    step(engine.scenes().backgroundLoadFrames);
    EXPECT_EQ(active(), "Main");
}

// Without a redirect object in the scene the key's request waits for one.
TEST_F(SceneFlowTest, TheMessageKeyAloneOnlyRecordsTheRedirect) {
    open("Level");
    engine.input().queueKeyPress("M");
    step();
    EXPECT_EQ(RedirectController::REDIRECT_BY_EVENT, Const::REDIRECT_OPEN_MESSAGE);
    EXPECT_FALSE(engine.scenes().isLoading());
}

// One redirect request: the value set, the scene it is set in, the value left after one frame, the
// final scene and the stored event flag.
struct RedirectCase {
    std::string value;
    const char* from;
    std::string after;
    const char* to;
    int isEvent;
};

// Known values are consumed even when they cause no scene change, while an unknown one such as
// "somewhere_else" stays as it was. The event request sets the flag only when it really leads to
// OnlineMenu; made there, it is consumed and the flag stays 0.
TEST_F(SceneFlowTest, RedirectTable) {
    const std::vector<RedirectCase> cases = {
        {Const::REDIRECT_OPEN_STORE, "Help", Const::REDIRECT_NONE, "Help", 0},
        {Const::REDIRECT_OPEN_MESSAGE, "Help", Const::REDIRECT_NONE, "Main", 0},
        {Const::REDIRECT_OPEN_MESSAGE, "Main", Const::REDIRECT_NONE, "Main", 0},
        {Const::REDIRECT_OPEN_EVENT, "Main", Const::REDIRECT_NONE, "OnlineMenu", 1},
        {Const::REDIRECT_OPEN_EVENT, "OnlineMenu", Const::REDIRECT_NONE, "OnlineMenu", 0},
        {Const::REDIRECT_OPEN_EVENT_REWARD, "Main", Const::REDIRECT_NONE, "Main", 0},
        {Const::REDIRECT_OPEN_STORE_ITEM, "Main", Const::REDIRECT_NONE, "Main", 0},
        {Const::REDIRECT_OPEN_STORE_UI, "Main", Const::REDIRECT_NONE, "Main", 0},
        {Const::REDIRECT_OPEN_STORE_COIN, "Main", Const::REDIRECT_NONE, "Main", 0},
        {Const::REDIRECT_OPEN_STORE_OTHER, "Main", Const::REDIRECT_NONE, "Main", 0},
        {"somewhere_else", "Help", "somewhere_else", "Help", 0},
        {Const::REDIRECT_NONE, "Help", Const::REDIRECT_NONE, "Help", 0},
    };
    for (const RedirectCase& c : cases) {
        // The event flag persists in the store: without this, the 1 written by the event row from
        // Main would fail the next row, which expects 0.
        store.deleteAll();
        open(c.from);
        engine.createNode("Redirect")->addBehaviour<RedirectController>();
        RedirectController::REDIRECT_BY_EVENT = c.value;
        step();
        EXPECT_EQ(RedirectController::REDIRECT_BY_EVENT, c.after) << c.value << " in " << c.from;
        // Long enough for a background load to complete, so rows that expect no change also prove
        // that none was on its way.
        step(engine.scenes().backgroundLoadFrames + 1);
        EXPECT_EQ(active(), c.to) << c.value << " in " << c.from;
        EXPECT_EQ(store.getInt(Keys::isEvent.name, 0), c.isEvent) << c.value << " in " << c.from;
        // The value is static and the unknown one is not consumed, so it is reset before the next
        // row opens its scene.
        RedirectController::REDIRECT_BY_EVENT = Const::REDIRECT_NONE;
    }
}

TEST_F(SceneFlowTest, ASecondPersistingObjectOfTheSameNameIsTheOneDestroyed) {
    Node* first = engine.createNode("Keeper");
    first->addBehaviour<DontDestroy>();
    Node* other = engine.createNode("Other");
    other->addBehaviour<DontDestroy>();
    Node* copy = engine.createNode("Keeper");
    copy->addBehaviour<DontDestroy>();
    // Taken before the step, because the copy is destroyed during it and its raw pointer must not
    // be used afterwards.
    NodeRef firstRef(first), otherRef(other), copyRef(copy);
    step();
    EXPECT_TRUE(firstRef && otherRef);
    EXPECT_FALSE(copyRef);
    EXPECT_TRUE(first->isPersistent());
    // Keeper and Other stay registered; the rejected copy must not add a third entry.
    EXPECT_EQ(DontDestroy::collection.size(), 2u);
    EXPECT_TRUE(logged("Destroy awake because repeat object Keeper"));
    // A scene change would destroy an ordinary node, so surviving it shows that the first object
    // really persists.
    open("Level");
    EXPECT_TRUE(firstRef);
}

// The menu's redirect object comes with the first visit and outlives every later one.
TEST_F(SceneFlowTest, TheMenuKeepsOneRedirectObjectAcrossVisits) {
    open("Main");
    NodeRef kept(engine.find("RedirectController"));
    ASSERT_TRUE(kept);
    // Main is built twice more here, and each build could leave another redirect object behind.
    for (const char* scene : {"Level", "Main", "GamePlay", "Main"}) open(scene);
    EXPECT_TRUE(kept);
    int count = 0;
    // Counts under the persistent root and skips nodes already marked destroyed, so only live
    // duplicates would raise the number.
    for (Node* n : engine.persistentRoot().children())
        count += n->name == "RedirectController" && !n->isDestroyed();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(engine.find("RedirectController"), kept.get());
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// The real level lists start play through the list's loader: covered, in the background.
TEST_F(SceneFlowTest, TheLevelListsPlayGoesThroughTheLoader) {
    registerLevelScenes(engine);
    open("LevelSence");
    LevelSeams::loadGamePlay(engine);
    ASSERT_NE(loader(), nullptr);
    // Checked before any frame runs: the cover and the async handle must come from the call
    // itself.
    EXPECT_TRUE(loader()->background->activeSelf());
    ASSERT_NE(loader()->async, nullptr);
    step();
    EXPECT_EQ(active(), "LevelSence");
    step(engine.scenes().backgroundLoadFrames);
    EXPECT_EQ(active(), "GamePlay");
}

}  // namespace
}  // namespace screens_test
