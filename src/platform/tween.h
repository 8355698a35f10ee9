// One tween: a node gliding to a point or along a path, or a value running from a to b.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ease.h"
#include "platform/node_ref.h"
#include "platform/vector3.h"

using TweenId = std::uint64_t;

class Tween {
  public:
    TweenId id() const { return id_; }
    Node* owner() const { return owner_.get(); }
    float duration() const { return duration_; }

    // The options are for right after creation; keep id() to reach the tween later.
    Tween& setDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    Tween& setEase(Ease curve) {
        ease_ = curve;
        return *this;
    }
    // Runs on real time, so it moves while the game is paused.
    Tween& setIgnoreTimeScale(bool ignore = true) {
        ignoreTimeScale_ = ignore;
        return *this;
    }
    // Every step: the current value for a value tween, the eased progress 0..1 for a movement.
    Tween& setOnUpdate(std::function<void(float)> fn) {
        onUpdate_ = std::move(fn);
        return *this;
    }
    // Once, after the last step; never for a cancelled tween.
    Tween& setOnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }

  private:
    friend class TweenSystem;
    enum class Kind { Move, MoveLocal, Path, Value };

    TweenId id_ = 0;
    Kind kind_ = Kind::Value;
    NodeRef owner_;
    bool hasOwner_ = false;
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    Ease ease_ = Ease::Default;
    bool ignoreTimeScale_ = false;
    std::function<void(float)> onUpdate_;
    std::function<void()> onComplete_;

    Vector3 from_, to_;
    float fromValue_ = 0.0f, toValue_ = 0.0f;
    std::vector<Vector3> path_;
    std::vector<float> pathLengths_;  // running length at each point

    double elapsed_ = 0.0;
    std::uint64_t createdFrame_ = 0;
    bool begun_ = false;
    bool finished_ = false;
    bool cancelled_ = false;
};
