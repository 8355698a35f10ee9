// A scene's loader: starts the loads other screens ask for and shows their progress on a cover.
#pragma once

#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/node_ref.h"
#include "platform/scene_manager.h"

class Engine;
class Node;

class LoadingScene : public Behaviour {
  public:
    // The loader of the current scene: the latest one created wins, so calls made through it always
    // act on the scene on screen. Null between a scene's end and the next loader.
    static inline Ref<LoadingScene> loadingScreen;

    NodeRef background;   // the full-screen cover, switched on when a covered load starts
    NodeRef loadingText;  // "Loading..." and the percent
    NodeRef fill;         // an image whose fill amount follows the progress
    // The pending background load; set once per load and never cleared.
    std::shared_ptr<const SceneLoad> async;

    void awake() override;
    void update() override;

    void loadMain();
    void loadLevelMode();
    void loadLevelGamplayNormal();
    void loadLevelGamplayHard1();
    void loadLevelGamplayHard2();
    void loadOnlineMenu();
    void loadOnlineMode();
    void loadLevelGamplayEvent();
    void loadOldGame();
    void loadOldGameEvent();

    // "Loading..." followed by the whole percent and "%", no blanks: 0.45 gives "Loading...45%".
    static std::string progressText(float progress);

    // Builds the cover (hidden), its text and bar under canvas and a loader driving them.
    static LoadingScene* build(Engine& engine, Node* canvas);

  private:
    // Nothing at all when `guard` is the active scene; otherwise the cover (when asked) and the load.
    void loadScene(const std::string& guard, const std::string& target, LoadMode mode, bool cover);
    bool isActive(const std::string& scene) const;
    void showCover();
};
