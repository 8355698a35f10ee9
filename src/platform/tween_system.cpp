// The tween system.
#include "platform/tween_system.h"

#include <algorithm>

#include "platform/frame_clock.h"
#include "platform/node.h"

namespace {
// As for waits: summed frame times must reach a round duration exactly.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// Shared first step of the four makers below. The returned reference is to a heap object, so it
// survives growth of tweens_, but advance() frees the tween once it is over; after that only the
// id may be used.
Tween& TweenSystem::add(Tween::Kind kind, Node* owner, float seconds) {
    auto t = std::make_unique<Tween>();
    t->id_ = nextId_++;
    t->kind_ = kind;
    t->owner_ = owner;
    // Kept apart from owner_ so that a null owner_ later on can be told from a tween that never
    // had an owner.
    t->hasOwner_ = owner != nullptr;
    t->duration_ = std::max(0.0f, seconds);
    t->createdFrame_ = clock_.frameCount();
    // Moving nothing is a tween that is over before it starts.
    t->cancelled_ = kind != Tween::Kind::Value && !owner;
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

Tween& TweenSystem::move(Node* node, Vector3 worldTarget, float seconds) {
    Tween& t = add(Tween::Kind::Move, node, seconds);
    t.to_ = worldTarget;
    return t;
}

Tween& TweenSystem::moveLocal(Node* node, Vector3 localTarget, float seconds) {
    Tween& t = add(Tween::Kind::MoveLocal, node, seconds);
    t.to_ = localTarget;
    return t;
}

Tween& TweenSystem::movePath(Node* node, std::vector<Vector3> worldPoints, float seconds) {
    Tween& t = add(Tween::Kind::Path, node, seconds);
    t.path_ = std::move(worldPoints);
    // Running lengths let apply() walk at constant speed: points at x = 0, 3 and 10 give 0, 3, 10.
    float total = 0.0f;
    for (std::size_t i = 0; i < t.path_.size(); ++i) {
        if (i > 0) total += Vector3::distance(t.path_[i - 1], t.path_[i]);
        t.pathLengths_.push_back(total);
    }
    return t;
}

Tween& TweenSystem::value(Node* owner, float from, float to, float seconds) {
    Tween& t = add(Tween::Kind::Value, owner, seconds);
    t.fromValue_ = from;
    t.toValue_ = to;
    return t;
}

// Only marks the tween, so a callback may call this while advance() is looping. False for an id
// that is unknown, finished or already cancelled.
bool TweenSystem::cancel(TweenId id) {
    for (auto& t : tweens_) {
        if (t->id_ == id && !t->cancelled_ && !t->finished_) {
            t->cancelled_ = true;
            return true;
        }
    }
    return false;
}

// Tweens made without an owner never match, even when null is passed.
int TweenSystem::cancelAll(const Node* owner) {
    int n = 0;
    for (auto& t : tweens_) {
        if (t->hasOwner_ && t->owner_.get() == owner && !t->cancelled_ && !t->finished_) {
            t->cancelled_ = true;
            ++n;
        }
    }
    return n;
}

bool TweenSystem::isActive(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [id](const auto& t) { return t->id_ == id && !t->cancelled_ && !t->finished_; });
}

bool TweenSystem::isTweening(const Node* owner) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [owner](const auto& t) {
        return t->hasOwner_ && t->owner_.get() == owner && !t->cancelled_ && !t->finished_;
    });
}

std::size_t TweenSystem::activeCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->cancelled_ && !t->finished_; }));
}

// Needs a live node for the movement kinds; advance() checks that just before calling.
void TweenSystem::apply(Tween& t, float eased) {
    Node* node = t.owner_.get();
    switch (t.kind_) {
        case Tween::Kind::Move:
            node->setPosition(Vector3::lerp(t.from_, t.to_, eased));
            break;
        case Tween::Kind::MoveLocal:
            node->localPosition = Vector3::lerp(t.from_, t.to_, eased);
            break;
        case Tween::Kind::Path: {
            if (t.path_.empty()) break;
            float total = t.pathLengths_.back();
            // One point, or points that all coincide, leave no length to walk.
            if (t.path_.size() == 1 || total <= 0.0f) {
                node->setPosition(t.path_.front());
                break;
            }
            float along = total * eased;
            // Finds the segment holding the distance walked. With lengths 0, 3, 10 and eased 0.5,
            // along is 5, i stops at 2 and f is 2/7. An easing beyond 1 stays on the last segment
            // with f above 1, so the node overshoots in a straight line.
            std::size_t i = 1;
            while (i < t.path_.size() - 1 && t.pathLengths_[i] < along) ++i;
            float segment = t.pathLengths_[i] - t.pathLengths_[i - 1];
            // A repeated point makes a segment of length zero, which must not be divided by.
            float f = segment > 0.0f ? (along - t.pathLengths_[i - 1]) / segment : 1.0f;
            node->setPosition(Vector3::lerp(t.path_[i - 1], t.path_[i], f));
            break;
        }
        case Tween::Kind::Value:
            break;
    }
}

void TweenSystem::advance() {
    const auto frame = clock_.frameCount();
    // Tweens made by a callback during this phase wait for the next frame, as all new tweens do.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.cancelled_ || t.finished_ || t.createdFrame_ >= frame) continue;
        Node* node = t.owner_.get();
        // An owner that is gone ends the tween without onComplete_. Past this check a movement has
        // a node, since add() cancels those made without one.
        if (t.hasOwner_ && (!node || node->isDestroyed())) {
            t.cancelled_ = true;
            continue;
        }
        t.elapsed_ += t.ignoreTimeScale_ ? clock_.unscaledDeltaTime() : clock_.deltaTime();
        double run = t.elapsed_ - t.delay_;
        // With a delay of 0.5, an elapsed 0.4 still waits, while a sum of 0.4999999 starts.
        if (run + kTimeSlack < 0.0) continue;
        if (!t.begun_) {
            t.begun_ = true;
            if (t.kind_ == Tween::Kind::Move) t.from_ = node->position();
            if (t.kind_ == Tween::Kind::MoveLocal) t.from_ = node->localPosition;
        }
        // A zero duration is done at once and so never reaches the division below; done also
        // forces eased to 1 whatever the curve.
        bool done = t.duration_ <= 0.0f || run + kTimeSlack >= t.duration_;
        float eased = done ? 1.0f : ease(t.ease_, static_cast<float>(std::max(0.0, run) / t.duration_));
        if (t.kind_ != Tween::Kind::Value) apply(t, eased);
        if (t.onUpdate_) {
            float v =
                t.kind_ == Tween::Kind::Value ? t.fromValue_ + (t.toValue_ - t.fromValue_) * eased : eased;
            auto onUpdate = t.onUpdate_;  // the callback may replace itself
            onUpdate(v);
        }
        // The callback may have cancelled this tween (t stays valid: tweens are only erased below).
        if (!done || t.cancelled_) continue;
        // Set before the callback, so inside it isActive() is already false for this tween and
        // cancel() returns false.
        t.finished_ = true;
        if (t.onComplete_) {
            // Moved to a local so that the running function survives if the callback sets
            // onComplete_ again.
            auto onComplete = std::move(t.onComplete_);
            onComplete();
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->cancelled_ || t->finished_; });
}
