// FBManager: starts the social kit, reports the game as active, logs which levels are started,
// fixes the frame rate, and lets the kit stop the clock while it covers the game.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/node_ref.h"

class Engine;

class FBManager : public Behaviour {
  public:
    static inline Ref<FBManager> instance;
    // Puts a manager on its own node on the persistent root; a second install destroys its copy.
    // The play screen's analytics (mission and classic starts, losses) reach it through the program's
    // calls (ScreenCalls::event).
    static FBManager* install(Engine& engine);

    static constexpr int kFrameRate = 60;

    // Both log only once the kit is initialised.
    void logEventLevel(int level);
    void logEventLevelClassic(int level);
    void logGameOver(int score, int level);

    void awake() override;
    void start() override;
    void onDestroy() override;
    // The kit covered the game (false: the clock stops) or handed it back (true).
    void onGameViewShown(bool isGameShown);

  private:
    void InitCallback();
    bool isKitReady() const;
};
