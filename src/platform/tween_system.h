// Runs the tweens once a frame, after the routines; a tween dies with the node it belongs to.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/tween.h"

class FrameClock;

class TweenSystem {
  public:
    explicit TweenSystem(const FrameClock& clock) : clock_(clock) {}

    // A tween starts counting on the frame after it is made (like a wait), and its last step puts
    // the node exactly on the target. The start point is taken when the delay is over.
    Tween& move(Node* node, Vector3 worldTarget, float seconds);
    Tween& moveLocal(Node* node, Vector3 localTarget, float seconds);
    // Along the points at constant speed (the easing shapes the whole walk); the node is put on
    // the first point when the delay is over.
    Tween& movePath(Node* node, std::vector<Vector3> worldPoints, float seconds);
    // owner may be null: the tween then belongs to no node and only ends or is cancelled.
    Tween& value(Node* owner, float from, float to, float seconds);

    bool cancel(TweenId id);
    // Returns how many tweens were cancelled.
    int cancelAll(const Node* owner);
    bool isActive(TweenId id) const;
    bool isTweening(const Node* owner) const;
    std::size_t activeCount() const;

    // The tween phase of the frame.
    void advance();

  private:
    Tween& add(Tween::Kind kind, Node* owner, float seconds);
    void apply(Tween& t, float eased);

    const FrameClock& clock_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    TweenId nextId_ = 1;
};
