// Short floating notices: one message climbs a little and fades away; the same message asked for
// again while it floats restarts it rather than stacking a copy.
#pragma once

#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/node_ref.h"
#include "screens/pool_game_object.h"

class Engine;

class Toast : public Behaviour {
  public:
    Node* text = nullptr;
    Node* rect = nullptr;
    std::string infoText;

    static constexpr float kStartY = -165.0f;
    static constexpr float kClimb = 50.0f;

    // Back to the start, the message shown, the climb begun.
    void show(const std::string& info, float seconds);
};

struct ToastManager {
    static constexpr const char* kPrefab = "Prefab/Toast";
    static constexpr float kSeconds = 2.5f;

    static inline std::unique_ptr<PoolGameObject> pool;
    static inline Ref<Toast> instance;
    // Where toasts are made when the scene has set no container (the program sets it once).
    static inline Engine* engine = nullptr;

    static void showToast(const std::string& info, bool useLastToast = false, float time = kSeconds);
    static PoolGameObject& getPool();
    // The scene's container, made under its "Canvas" when the scene has none.
    static Node* container();
    // Forgets the pool and the current toast (a new engine, a test).
    static void reset();
};

class PrefabRegistry;
// The toast template "Prefab/Toast": a soft dark plate with light text.
void registerToastPrefab(PrefabRegistry& prefabs);
