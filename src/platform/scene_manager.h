// Scenes by name: builder functions that fill the scene root, switched at the end of a frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class Engine;
class Node;

enum class LoadMode { AtOnce, Background };

// The progress of one load, as a loading screen shows it.
class SceneLoad {
  public:
    const std::string& sceneName() const { return sceneName_; }
    // 0 when asked; a background load climbs to 0.9 over a few frames while "loading", and every
    // load reaches 1 at the end of the frame its scene replaces the old one.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // An unknown scene name: nothing happens and the load never finishes.
    bool failed() const { return failed_; }

  private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    LoadMode mode_ = LoadMode::AtOnce;
    int framesLoading_ = 0;
};

class SceneManager {
  public:
    using Builder = std::function<void(Engine&, Node& sceneRoot)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void registerScene(std::string name, Builder builder);
    bool hasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }
    // Runs after the scene's own builder, in the order added: how a higher layer puts its panels
    // and buttons into a scene built by a lower one (the shop into the play screen, say).
    void addExtension(std::string name, Builder extension);

    // The switch destroys every node under the scene root (persistent nodes live elsewhere), then
    // builds the new scene; both happen at the end of a frame, after routines and tweens. A new
    // request replaces one still pending; the replaced load never finishes.
    std::shared_ptr<const SceneLoad> load(std::string_view name, LoadMode mode = LoadMode::AtOnce);
    std::shared_ptr<const SceneLoad> loadAsync(std::string_view name) {
        return load(name, LoadMode::Background);
    }

    // Empty until the first scene is built.
    const std::string& activeScene() const { return active_; }
    bool isLoading() const { return pending_ != nullptr; }

    // Frames a background load spends "loading" before its switch.
    int backgroundLoadFrames = 3;

    // --- The engine's end-of-frame hooks ---
    // Advances a pending load; true when its switch is due now (the engine then clears the scene).
    bool switchDue();
    // Builds the scene whose switch was due.
    void finishSwitch(Node& sceneRoot);

  private:
    Engine& engine_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::multimap<std::string, Builder, std::less<>> extensions_;
    std::shared_ptr<SceneLoad> pending_;
    std::string active_;
};
