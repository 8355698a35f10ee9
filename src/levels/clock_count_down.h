// The countdown clock a timed generator shows over its target cell: fill, hand and the end action.
#pragma once

#include <functional>

#include "board/vec2.h"
#include "platform/behaviour.h"
#include "platform/node_ref.h"

class Map;
class Node;

class ClockCountDown : public Behaviour {
  public:
    float currentTime = 0.0f;
    float totalTime = 0.0f;
    // Called once with false when the clock runs out; empty while no clock runs.
    std::function<void(bool)> callback;
    // The clock's own frame: placed over the cell, or parked out of sight.
    Node* position = nullptr;
    Node* time = nullptr;       // carries the filled Image
    Node* clock = nullptr;      // carries the clock picture; its width sets the scale
    Node* direction = nullptr;  // the hand, turned about its own origin
    Vec2 pos;
    bool isRunning = true;
    // Whose layout places the clock; Map::ins when unset or gone.
    Ref<Map> map;

    void awake() override;
    void update() override;

    // The clock's own start beside the engine's, not in place of it.
    using Behaviour::start;
    void start(float time, OptVec2 target, std::function<void(bool)> callback);
    // Waits for the end of this frame first, so a board restored in the same frame is laid out.
    void startAt(float currentTime, float time, OptVec2 target, std::function<void(bool)> callback);
    void pauseClockCountDown() { isRunning = false; }
    void playClockCountDown() { isRunning = true; }
    float getCurrentTime() const { return currentTime; }
    void end();

    // Where a clock goes when it must not be seen.
    static constexpr float kOutOfSight = -999.0f;
    void hide();

  private:
    void place(OptVec2 target);
    Map* board() const;
};
