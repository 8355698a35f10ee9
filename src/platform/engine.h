// The engine core: node tree, frame loop, routines, tweens, input, camera, scenes and services.
//
// A frame, Engine::step(dt), runs in this order:
//   1. time      deltaTime = dt × timeScale (dt capped at maximumDeltaTime), fixed steps counted
//   2. input     queued touches and keys become this frame's; touches press and click Buttons
//   3. fixed     per fixed step: fixedUpdate() of behaviours, then Body integration
//   4. update    update() of live, enabled behaviours on active nodes, in creation order
//                (start() once, just before a behaviour's first fixedUpdate or update)
//   5. routines  waits that are due, resumed in the order they were parked
//   6. tweens    then animators and particle ages
//   7. end of frame  EndOfFrame waits
//   8. scene switch and deferred destruction, then the new scene is built
//   9. render    the RenderBackend, when one is set (headless: none)
//
// A behaviour starting a routine:
//
//   class Fader : public Behaviour {
//   public:
//       void start() override { startRoutine(fadeOut()); }
//   private:
//       Routine fadeOut() {
//           co_await Wait{0.35f};                    // scaled seconds: stops while paused
//           engine().tweens().value(&node(), 1.0f, 0.0f, 0.2f)
//               .setOnUpdate([this](float a) { node().get<Sprite>()->colour.a = a; })
//               .setOnComplete([this] { node().destroy(); });
//       }
//   };
//
//   engine.createNode("fader")->addBehaviour<Fader>();
//   engine.start(node, [node]() -> Routine { co_await NextFrame{}; node->setActive(false); });
//
// A routine belongs to its owner node: destroying or deactivating the node stops it, and it never
// resumes afterwards. Starting a routine on an inactive or destroyed node does nothing (it is logged).
// A lambda body passed to start() is kept alive with its frame; a lambda called in place
// (`start(n, [&]() -> Routine {...}())`) is not, so pass the lambda itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_out.h"
#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/canvas_scaler.h"
#include "platform/frame_clock.h"
#include "platform/input.h"
#include "platform/node.h"
#include "platform/node_ref.h"
#include "platform/prefab_registry.h"
#include "platform/random.h"
#include "platform/render_backend.h"
#include "platform/routine.h"
#include "platform/routine_scheduler.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/tween_system.h"
#include "platform/wall_clock.h"

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of dt real seconds.
    void step(double dt);

    // --- Time ---
    FrameClock& clock() { return clock_; }
    const FrameClock& clock() const { return clock_; }
    float deltaTime() const { return static_cast<float>(clock_.deltaTime()); }
    float unscaledDeltaTime() const { return static_cast<float>(clock_.unscaledDeltaTime()); }
    float smoothDeltaTime() const { return static_cast<float>(clock_.smoothDeltaTime()); }
    double time() const { return clock_.time(); }
    double realtimeSinceStartup() const { return clock_.realtimeSinceStartup(); }
    std::uint64_t frameCount() const { return clock_.frameCount(); }
    float timeScale() const { return static_cast<float>(clock_.timeScale); }
    // Takes effect from the next frame's time on (this frame's deltaTime is already measured).
    void setTimeScale(double scale) { clock_.timeScale = scale; }

    // --- Nodes ---
    // Under parent, or at the top of the current scene when parent is null.
    Node* createNode(std::string name, Node* parent = nullptr);
    // Deferred to the end of the frame; the node's routines and tweens stop now.
    void destroy(Node* node);
    void destroyAfter(Node* node, float seconds);
    // The first node active in the hierarchy with this name (scene first, then persistent nodes),
    // in tree order; "a/b" finds a, then its child b. Null when there is none.
    Node* find(std::string_view nameOrPath) const;
    // The first live behaviour of type T, in creation order.
    template <class T>
    T* findBehaviour() const {
        for (Behaviour* b : behaviours_) {
            if (!b || b->node().isDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(b)) return t;
        }
        return nullptr;
    }
    Node& sceneRoot() { return *sceneRoot_; }
    const Node& sceneRoot() const { return *sceneRoot_; }
    Node& persistentRoot() { return *persistentRoot_; }
    const Node& persistentRoot() const { return *persistentRoot_; }
    // Moves the node to the persistent root (keeping its place on screen): it survives scene loads.
    void dontDestroyOnLoad(Node* node);

    // --- Routines ---
    RoutineHandle start(Node* owner, Routine routine);
    RoutineHandle start(Node* owner, std::function<Routine()> body);
    RoutineHandle start(Behaviour& owner, Routine routine) {
        return start(&owner.node(), std::move(routine));
    }
    RoutineHandle start(Behaviour& owner, std::function<Routine()> body) {
        return start(&owner.node(), std::move(body));
    }
    // Owned by the engine itself: only stop() or the end of the engine ends it early.
    RoutineHandle startDetached(std::function<Routine()> body);
    void stop(RoutineHandle& handle) { handle.stop(); }
    void stopAll(Node* owner) { routines_.stopOwnedBy(owner); }
    RoutineScheduler& routines() { return routines_; }

    // --- Subsystems ---
    TweenSystem& tweens() { return tweens_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Camera& camera() { return camera_; }
    const Camera& camera() const { return camera_; }
    SceneManager& scenes() { return scenes_; }
    PrefabRegistry& prefabs() { return prefabs_; }
    // A fresh copy of a registered template; null (and logged) for an unknown name.
    Node* instantiate(std::string_view prefab, Node* parent = nullptr);

    // --- Screen, canvas and the spaces nodes live in ---
    const Screen& screen() const { return screen_; }
    // Also sizes the camera; the safe area becomes the whole window.
    void setScreenSize(int width, int height);
    void setSafeArea(Rect pixels) { screen_.safeArea = pixels; }
    // Pixels per dp; kept across size changes.
    void setDisplayScale(float pixelsPerDp) { screen_.scale = pixelsPerDp > 0.0f ? pixelsPerDp : 1.0f; }
    CanvasScaler canvasScaler() const { return CanvasScaler(screen_); }
    // The Canvas node a node belongs to, or null for a world node.
    static const Node* canvasOf(const Node& node);
    // A pixel (origin bottom-left) in the space of node's positions: canvas units under a Canvas,
    // else world units.
    Vector3 screenToSpaceOf(const Node& node, Vector3 pixel) const;
    Vector3 spaceToScreenOf(const Node& node, Vector3 point) const;

    // --- Services, set by the owner; the defaults are deterministic and silent ---
    Random& random() { return *random_; }
    void setRandom(Random& random) { random_ = &random; }
    WallClock& wallClock() { return *wallClock_; }
    void setWallClock(WallClock& clock) { wallClock_ = &clock; }
    AudioOut& audio() { return *audio_; }
    // Null goes back to silence.
    void setAudio(AudioOut* audio) { audio_ = audio ? audio : &nullAudio_; }
    void setRenderBackend(RenderBackend* backend) { renderBackend_ = backend; }

    void setLogSink(std::function<void(std::string_view)> sink) { logSink_ = std::move(sink); }
    void log(std::string_view message) const;

    // Draw order of sprite sorting layers, first drawn first.
    std::vector<std::string> sortingLayers{"Default"};
    int sortingLayerIndex(std::string_view layer) const;
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    // --- Called by Node ---
    void registerBehaviour(Behaviour* behaviour) { behaviours_.push_back(behaviour); }
    void activityChanged(Node& subtree, bool nowActive);

  private:
    void dispatchTouches();
    Node* hitTest(Vector3 pixel) const;
    void runFixedSteps();
    void runUpdates();
    void runAnimations();
    void runDestruction();
    void markDestroyed(Node& node);
    bool isLive(const Behaviour& b) const;

    FrameClock clock_;
    Input input_;
    Camera camera_;
    Screen screen_;
    std::function<void(std::string_view)> logSink_;
    RoutineScheduler routines_;
    TweenSystem tweens_;
    SceneManager scenes_;
    PrefabRegistry prefabs_;

    SeededRandom defaultRandom_;
    ManualWallClock defaultWallClock_;
    NullAudioOut nullAudio_;
    Random* random_ = &defaultRandom_;
    WallClock* wallClock_ = &defaultWallClock_;
    AudioOut* audio_ = &nullAudio_;
    RenderBackend* renderBackend_ = nullptr;

    std::unique_ptr<Node> sceneRoot_;
    std::unique_ptr<Node> persistentRoot_;
    std::uint64_t nextNodeId_ = 1;
    std::vector<Behaviour*> behaviours_;  // creation order; null where a behaviour was freed
    std::vector<NodeRef> pendingDestroy_;
    NodeRef pressedButton_;
    bool shuttingDown_ = false;
};
