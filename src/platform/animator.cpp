// The animation controller.
#include "platform/animator.h"

#include <cmath>

// Keeps a set of named clips and plays one at a time: a trigger, a boolean turning true or a
// direct play picks the clip, and the per-frame update feeds it progress until it ends or another
// replaces it. Adding a name again swaps the stored clip, while a running one lives on through its
// shared pointer.
void Animator::addClip(AnimationClip clip) {
    for (auto& c : clips_) {
        if (c->name == clip.name) {
            c = std::make_shared<const AnimationClip>(std::move(clip));
            return;
        }
    }
    clips_.push_back(std::make_shared<const AnimationClip>(std::move(clip)));
}

bool Animator::hasClip(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c->name == name) return true;
    }
    return false;
}

void Animator::play(std::string_view name) {
    if (!enabled) return;
    for (const auto& c : clips_) {
        if (c->name == name) {
            current_ = c;
            elapsed_ = 0.0f;
            fresh_ = true;
            return;
        }
    }
}

void Animator::setTrigger(std::string_view name) {
    if (!enabled) return;
    lastTrigger_ = std::string(name);
    play(name);
}

void Animator::setBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    bool was = it != bools_.end() && it->second;
    bools_[std::string(name)] = value;
    if (value && !was) play(name);
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::stop() {
    current_.reset();
    fresh_ = false;
}

void Animator::update(Node& node, float dt) {
    if (!enabled || !current_) return;
    // Held here so a clip that triggers another clip (or replaces itself) runs to the end of its step.
    auto clip = current_;
    if (fresh_) {
        fresh_ = false;
        if (clip->apply) clip->apply(node, 0.0f);
        return;
    }
    elapsed_ += dt;
    // A clip without a duration finishes on its second update, instead of dividing by zero.
    float t = clip->duration > 0.0f ? elapsed_ / clip->duration : 1.0f;
    if (clip->loop) {
        // With a duration of 0.25 and 0.6 elapsed, the remainder is 0.1 and t is 0.4.
        if (clip->duration > 0.0f) t = std::fmod(elapsed_, clip->duration) / clip->duration;
        if (clip->apply) clip->apply(node, t);
        return;
    }
    if (t >= 1.0f) {
        // Idle before the last pose, so a clip started from inside apply isn't wiped afterwards.
        if (current_ == clip) current_.reset();
        if (clip->apply) clip->apply(node, 1.0f);
        return;
    }
    if (clip->apply) clip->apply(node, t);
}
