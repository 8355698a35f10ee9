// FBManager: the kit's start-up, the level events, the clock while the kit covers the game.
#include "services/fb_manager.h"

#include "persistence/custom_debug.h"
#include "platform/analytics_service.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/node_ref.h"
#include "play/play_seams.h"

// Runs a single manager that starts the analytics kit and passes game events to it. awake() keeps
// the first instance and destroys a later copy, start() initialises the kit or only activates one
// that is ready, and InitCallback() activates it once it has come up. The kit is reached through
// GameServices::analytics, which may be null, so it is tested before use.
FBManager* FBManager::install(Engine& engine) {
    Node* n = engine.createNode("FBManager", &engine.persistentRoot());
    FBManager* m = n->addBehaviour<FBManager>();
    return n->isDestroyed() ? instance.get() : m;
}

void FBManager::awake() {
    if (instance && instance != this) {
        node().destroy();
        return;
    }
    engine().clock().targetFrameRate = kFrameRate;
    instance = this;
    if (!node().isPersistent()) engine().dontDestroyOnLoad(&node());
}

void FBManager::start() {
    // A copy that lost in awake() must not start the kit a second time.
    if (instance != this) return;
    AnalyticsService* kit = GameServices::analytics;
    if (!kit) return;
    if (kit->isInitialized()) {
        kit->activateApp();
        return;
    }
    // The kit may call back after the manager is gone; the reference goes null then.
    Ref<Behaviour> self(this);
    kit->init(
        [self] {
            if (auto* m = dynamic_cast<FBManager*>(self.get())) m->InitCallback();
        },
        [self](bool isGameShown) {
            if (auto* m = dynamic_cast<FBManager*>(self.get())) m->onGameViewShown(isGameShown);
        });
}

void FBManager::onDestroy() {
    // A destroyed copy must leave the reference to the first manager alone.
    if (instance == this) instance = nullptr;
}

void FBManager::InitCallback() {
    AnalyticsService* kit = GameServices::analytics;
    if (kit && kit->isInitialized())
        kit->activateApp();
    else
        CustomDebug::Log("Failed to initialise the social kit");
}

void FBManager::onGameViewShown(bool isGameShown) {
    // Being shown again sets 1.0, whatever the scale was before the kit covered the game.
    engine().setTimeScale(isGameShown ? 1.0 : 0.0);
}

bool FBManager::isKitReady() const {
    return GameServices::analytics && GameServices::analytics->isInitialized();
}

void FBManager::logEventLevel(int level) {
    // The level is part of the event name, so level 12 logs "LEVEL MISSON: 12"; logGameOver()
    // keeps one name and sends its numbers as parameters.
    if (isKitReady()) GameServices::analytics->logAppEvent("LEVEL MISSON: " + std::to_string(level));
}

void FBManager::logEventLevelClassic(int level) {
    if (isKitReady()) GameServices::analytics->logAppEvent("LEVEL CLASSIC: " + std::to_string(level));
}

void FBManager::logGameOver(int score, int level) {
    if (isKitReady()) GameServices::analytics->logAppEvent("gameOver", {{"score", score}, {"level", level}});
}
