// The base of game controllers attached to a node: awake, start, per-frame update, destroy.
#pragma once

#include <functional>

#include "platform/routine.h"

class Engine;
class Node;

class Behaviour {
  public:
    virtual ~Behaviour() = default;

    // Called once, when the behaviour is added (the node and engine are set by then).
    virtual void awake() {}
    // Called once, before the first update or fixedUpdate of an enabled behaviour on an active node.
    virtual void start() {}
    // Once per frame while enabled and the node is active in the hierarchy.
    virtual void update() {}
    // Once per fixed step of this frame, before update().
    virtual void fixedUpdate() {}
    // The node became active / inactive in the hierarchy (also right after awake when active).
    virtual void onEnable() {}
    virtual void onDisable() {}
    // The node is being freed at the end of the frame it was destroyed in.
    virtual void onDestroy() {}

    // Switching it off skips update and fixedUpdate only; there is no enable/disable callback for it.
    bool enabled = true;

    Node& node() const { return *node_; }
    Engine& engine() const { return *engine_; }
    bool hasStarted() const { return started_; }

    // Routines owned by this behaviour's node.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(std::function<Routine()> body);
    void stopAllRoutines();

  private:
    friend class Node;
    friend class Engine;
    Node* node_ = nullptr;
    Engine* engine_ = nullptr;
    bool started_ = false;
    bool destroyNotified_ = false;
};
