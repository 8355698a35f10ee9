// The social kit manager and the analytics lines, the coin writer and counter, bound texts, the
// name box.
#include "services/fb_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/change_counters.h"
#include "persistence/save.h"
#include "platform/analytics_service.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/memory_preference_store.h"
#include "platform/text.h"
#include "platform/ui_builder.h"
#include "platform/wall_clock.h"
#include "play/game_static.h"
#include "play/item_controller.h"
#include "play/play_seams.h"
#include "screens/screen_calls.h"
#include "services/desktop_analytics_service.h"
#include "services/player_info.h"
#include "services/save_info_attribute.h"
#include "support/engine_steps.h"
#include "support/temp_dir.h"

namespace {

// A kit that finishes starting, or fails, or covers the game, when the test says so.
class ScriptedKit : public AnalyticsService {
  public:
    bool isInitialized() const override { return initialized; }
    // Keeps both callbacks instead of calling them, so a test decides when starting ends and when
    // the game is covered.
    void init(std::function<void()> onInit, std::function<void(bool)> onHide) override {
        ++inits;
        onInit_ = std::move(onInit);
        onHide_ = std::move(onHide);
    }
    void activateApp() override { ++activations; }
    // Names pile up in order, but the parameters are those of the latest event alone.
    void logAppEvent(const std::string& name, const std::map<std::string, int>& parameters) override {
        events.push_back(name);
        lastParameters = parameters;
    }
    // The flag is set before the callback runs, so the callback already sees the outcome. A failed
    // start calls it too, with initialized left false.
    void finishInit(bool ok) {
        initialized = ok;
        if (onInit_) onInit_();
    }
    // False means the kit now covers the game, true that the game is visible again. Does nothing
    // until init() has handed over a callback.
    void cover(bool isGameShown) {
        if (onHide_) onHide_(isGameShown);
    }
    bool initialized = false;
    int inits = 0;
    int activations = 0;
    std::vector<std::string> events;
    std::map<std::string, int> lastParameters;

  private:
    std::function<void()> onInit_;
    std::function<void(bool)> onHide_;
};

class ServicesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        setDebugLogSink([](const std::string&) {});
        Save::bind(&store);
        engine.setWallClock(clock);
    }
    // The clock and the store are declared before the engine, so they are destroyed after it and
    // outlive the nodes that use them.
    ManualWallClock clock;
    MemoryPreferenceStore store;
    Engine engine;
};

using FBManagerTest = ServicesFixture;

TEST_F(FBManagerTest, OneManagerForTheRunAtSixtyFrames) {
    ScriptedKit kit;
    GameServices::analytics = &kit;
    // Starts from a rate other than kFrameRate, so the next check shows that installing the
    // manager changes it.
    engine.clock().targetFrameRate = 30;
    FBManager* first = FBManager::install(engine);
    EXPECT_EQ(engine.clock().targetFrameRate, FBManager::kFrameRate);
    engine.scenes().registerScene("Main", [](Engine&, Node&) {});
    engine.scenes().load("Main");
    // The scene change would take an ordinary node with it; the manager has to come through as a
    // persistent one.
    stepFrames(engine, 2);

    EXPECT_EQ(FBManager::install(engine), first) << "a later copy is destroyed at creation";
    stepFrames(engine, 1);
    EXPECT_EQ(FBManager::instance, first);
    EXPECT_TRUE(first->node().isPersistent());
    // Still one init after a scene change and a second install, so the kit was not started again.
    EXPECT_EQ(kit.inits, 1);
    EXPECT_EQ(engine.clock().targetFrameRate, FBManager::kFrameRate);
}

TEST_F(FBManagerTest, LevelEventsAreLoggedOnlyOnceTheKitIsReady) {
    struct Case {
        bool initOk;
        std::vector<std::string> events;
        int activations;
    };
    // With the kit ready, the mission and classic levels become event names holding their number,
    // and level_major adds nothing. With a failed start nothing is logged and the app is not
    // activated.
    for (const Case& c :
         {Case{true, {"LEVEL MISSON: 7", "LEVEL CLASSIC: 12", "gameOver"}, 1}, Case{false, {}, 0}}) {
        SCOPED_TRACE(c.initOk);
        ScriptedKit kit;
        GameServices::analytics = &kit;
        FBManager* m = FBManager::install(engine);
        ScreenCalls::use(&ScreenCalls::Parts::services);
        stepFrames(engine, 1);
        kit.finishInit(c.initOk);
        PlaySeams::event("level", "level", 7);
        PlaySeams::event("level_classic", "level", 12);
        PlaySeams::event("level_major", "level", 3);
        // The two name and value pairs must reach the kit as one map, {score: 140, level: 7}.
        PlaySeams::event("gameOver", "score", 140, "level", 7);
        EXPECT_EQ(kit.events, c.events);
        EXPECT_EQ(kit.activations, c.activations);
        if (c.initOk) {
            EXPECT_EQ(kit.lastParameters, (std::map<std::string, int>{{"score", 140}, {"level", 7}}));
        }
        // The next case has a kit of its own, so this manager must go first for a new one to start
        // with that kit.
        engine.destroy(&m->node());
        stepFrames(engine, 1);
    }
}

TEST_F(FBManagerTest, TheKitCoveringTheGameStopsTheClockUntilItHandsItBack) {
    ScriptedKit kit;
    // Set before the manager's first frame, because start() chooses between activating a ready kit
    // and calling init() on one that is not.
    kit.initialized = true;
    GameServices::analytics = &kit;
    FBManager::install(engine);
    stepFrames(engine, 1);
    EXPECT_EQ(kit.activations, 1) << "an already started kit is only told the game is active";
    kit.initialized = false;
    // The first start() skipped init(), so the kit holds no hide callback yet. This second start()
    // takes the init() route and hands it over; without it cover() would do nothing.
    FBManager::instance->start();  // as if the kit were not ready yet
    kit.cover(false);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
    kit.cover(true);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
    // The callback has a name of this game's own; the kit is only one of its callers.
    FBManager::instance->onGameViewShown(false);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.0f);
    FBManager::instance->onGameViewShown(true);
    EXPECT_FLOAT_EQ(engine.timeScale(), 1.0f);
}

TEST_F(FBManagerTest, TheDesktopKitWritesOneJsonLinePerEvent) {
    TempDir folder;
    DesktopAnalyticsService kit(folder.path(), clock);
    GameServices::analytics = &kit;
    FBManager::install(engine);
    ScreenCalls::use(&ScreenCalls::Parts::services);
    stepFrames(engine, 1);
    PlaySeams::event("level", "level", 7);
    // Moves the wall clock alone, so the two events around it carry times 5 seconds apart.
    clock.advance(5);
    PlaySeams::event("gameOver", "score", 90, "level", 7);

    std::istringstream lines(readFileBytes(folder.file(DesktopAnalyticsService::kFileName)));
    std::vector<nlohmann::json> read;
    for (std::string line; std::getline(lines, line);) read.push_back(nlohmann::json::parse(line));
    // One line for the activation when the manager starts, then one for each of the two events.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0]["event"], "app_activated");
    EXPECT_EQ(read[1]["event"], "LEVEL MISSON: 7");
    // The level number is already in the event's name, so the line has no parameters entry at all.
    EXPECT_FALSE(read[1].contains("parameters"));
    EXPECT_EQ(read[2]["event"], "gameOver");
    EXPECT_EQ(read[2]["parameters"]["score"], 90);
    EXPECT_EQ(read[2]["parameters"]["level"], 7);
    EXPECT_EQ(read[2]["time"].get<std::int64_t>() - read[1]["time"].get<std::int64_t>(), 5);
}

using PlayerInfoTest = ServicesFixture;

TEST_F(PlayerInfoTest, SaveCoinStoresCountsTheWriteAndRefreshesTheCounter) {
    UiBuilder ui{engine};
    PlayerInfo* counter = PlayerInfo::build(ui, nullptr, {});
    // saveCoin() is given just a count, so the counter it refreshes has to be reachable through
    // this static.
    GameStatic::playerInfo = &counter->node();
    store.setInt("player_coin", 40);
    stepFrames(engine, 1);
    EXPECT_EQ(counter->numCoin->get<Text>()->text, "40");

    PlayerInfo::saveCoin(25);
    EXPECT_EQ(store.getInt("player_coin"), 25);
    EXPECT_EQ(store.getInt("client_coin_version"), 1);
    EXPECT_EQ(counter->numCoin->get<Text>()->text, "25") << "at once, not on the next frame";
    // A negative count is still a write, so the version goes from 1 to 2, while the counter shows
    // 0.
    PlayerInfo::saveCoin(-3);
    EXPECT_EQ(store.getInt("client_coin_version"), 2);
    EXPECT_EQ(counter->numCoin->get<Text>()->text, "0") << "the stored count, never below 0";

    store.setInt("player_coin", 99);  // written elsewhere
    // This write did not go through saveCoin(), so the counter picks it up by reading the store on
    // its next frame.
    stepFrames(engine, 1);
    EXPECT_EQ(counter->numCoin->get<Text>()->text, "99");
}

TEST_F(PlayerInfoTest, BoundTextsReadTheirKeyOnceAndKeepTheirTextWhenItIsAbsent) {
    struct Case {
        const char* key;
        SaveInfoAttribute::Type type;
        const char* stored;  // null: the key is absent
        const char* shown;
    };
    const Case cases[] = {
        {"number_hint", SaveInfoAttribute::Type::number, "12", "12"},
        {"user_name", SaveInfoAttribute::Type::str, "Mai", "Mai"},
        {"user_name", SaveInfoAttribute::Type::str, "", "authored"},
        {"missing", SaveInfoAttribute::Type::number, nullptr, "authored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Two cases share user_name, so the store is emptied to keep one from seeing the other's
        // value.
        store.deleteAll();
        if (c.stored && c.type == SaveInfoAttribute::Type::number) store.setInt(c.key, std::stoi(c.stored));
        // An empty string is stored as a present key, yet the label must keep its authored text
        // just as for an absent one.
        if (c.stored && c.type == SaveInfoAttribute::Type::str) store.setString(c.key, c.stored);
        Node* n = engine.createNode("label");
        n->add<Text>().text = "authored";
        SaveInfoAttribute* bound = n->addBehaviour<SaveInfoAttribute>();
        // The type, key and label are set before the first step, which is when the text is read.
        bound->type = c.type;
        bound->attribueName = c.key;
        bound->text = n;
        stepFrames(engine, 1);
        EXPECT_EQ(n->get<Text>()->text, c.shown);
        // Later writes show only after the version grows.
        if (c.type == SaveInfoAttribute::Type::number) {
            // In the first case the label stays at 12 after this write and turns to 5 once the
            // version has grown. In the last case the key did not exist before, and the label goes
            // from its authored text to 5 in the same way.
            store.setInt(c.key, 5);
            stepFrames(engine, 1);
            EXPECT_EQ(n->get<Text>()->text, c.shown);
            ++SaveInfoAttribute::version;
            stepFrames(engine, 1);
            EXPECT_EQ(n->get<Text>()->text, "5");
        }
        n->destroy();
    }
}

}  // namespace
