// PopupFade: one fade at a time; a later call takes over from the level the earlier one reached.
#include "screens/popup_fade.h"

#include <algorithm>

#include "platform/engine.h"

// One shared level_ drives the alpha of the captured pictures. start() and begin() each keep their
// routine in running_, and begin() stops the old one first, even for a time of zero. fade() steps
// the level by real time over the signed fade time, so a negative time fades out and a positive
// one in.
void PopupFade::start() {
    running_ = startRoutine([this]() -> Routine { return onStart(); });
}

Routine PopupFade::onStart() {
    if (fadeDelay > 0.0f) co_await WaitRealtime{fadeDelay};
    if (fadeInOnStart) {
        logInitialFadeSequence = true;
        co_await fade(fadeTime);
    }
    if (fadeOutOnStart) co_await fade(-fadeTime);
}

void PopupFade::begin(float signedTime) {
    running_.stop();
    if (signedTime == 0.0f) return;
    running_ = startRoutine([this, signedTime]() -> Routine { return fade(signedTime); });
}

void PopupFade::capture() {
    // Each picture keeps the colour it had the first time a fade saw it.
    auto known = [this](const Node* n) {
        return std::any_of(colors.begin(), colors.end(),
                           [n](const Captured& c) { return c.node.get() == n; });
    };
    std::vector<Node*> stack{&node()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!n->activeInHierarchy()) continue;
        if (Image* i = n->get<Image>())
            if (!known(n)) colors.push_back({NodeRef(n), i->colour});
        for (Node* c : n->children()) stack.push_back(c);
    }
}

void PopupFade::apply() {
    for (const Captured& c : colors) {
        Node* n = c.node.get();
        if (!n) continue;
        if (Image* i = n->get<Image>()) {
            i->colour = c.colour;
            // The level is a ceiling, not a factor: a picture whose full alpha is 0.4 shows 0.4 at
            // level 0.7 and 0.2 at level 0.2.
            i->colour.a = std::min(std::clamp(level_, 0.0f, 1.0f), c.colour.a);
        }
    }
}

Routine PopupFade::fade(float t) {
    capture();
    float highest = 0.0f;
    for (const Captured& c : colors)
        if (Node* n = c.node.get())
            if (Image* i = n->get<Image>()) {
                i->enabled = true;
                highest = std::max(highest, i->colour.a);
            }
    // Starting from the highest alpha showing lets a reversed fade go on without a jump. A 0.5 s
    // fade out that starts at 0.5 takes about 0.25 s.
    level_ = highest;
    if (t > 0.0f && logInitialFadeSequence) {
        level_ = 0.0f;
        logInitialFadeSequence = false;
    }
    // Real time: fades run on panels over a paused game as well.
    while ((t < 0.0f && level_ >= 0.0f) || (t > 0.0f && level_ <= 1.0f)) {
        apply();
        co_await NextFrame{};
        level_ += engine().unscaledDeltaTime() / t;
    }
    // The loop ends with level_ just past 0 or 1, and this last call clamps the pictures to the
    // exact end.
    apply();
    if (t < 0.0f)
        for (const Captured& c : colors)
            if (Node* n = c.node.get())
                if (Image* i = n->get<Image>()) i->enabled = false;
}
