// The input queue.
#include "platform/input.h"

#include <cctype>

// Queued events wait in two lists until beginFrame turns them into one frame's state, which the
// key queries here and the header's getters read. Touches and keys are replayed separately, each
// in queue order. Keys go through normalise both when queued and when asked about, so the two
// spellings meet.
void Input::queueTouch(TouchPhase phase, float x, float y) {
    queuedTouches_.push_back({phase, {x, y, 0.0f}});
}

void Input::queueTap(float x, float y) {
    queueTouch(TouchPhase::Began, x, y);
    queueTouch(TouchPhase::Ended, x, y);
}

std::string Input::normalise(std::string_view key) {
    std::string k(key);
    // "h" and "H" are the same key; longer names ("Escape") are kept as written.
    if (k.size() == 1) k[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(k[0])));
    return k;
}

void Input::queueKeyDown(std::string_view key) {
    queuedKeys_.push_back({normalise(key), true});
}
void Input::queueKeyUp(std::string_view key) {
    queuedKeys_.push_back({normalise(key), false});
}

void Input::queueKeyPress(std::string_view key) {
    queueKeyDown(key);
    queueKeyUp(key);
}

void Input::beginFrame() {
    typingAsked_ = false;
    // Keys released last frame stop being held now.
    for (const auto& k : releasedThisFrame_) heldKeys_.erase(k);
    releasedThisFrame_.clear();
    down_.clear();
    up_.clear();
    for (const auto& e : queuedKeys_) {
        if (e.down) {
            // A repeated down for a key still held is no new press, so keyDown stays false for it.
            if (!heldKeys_.count(e.key)) down_.insert(e.key);
            heldKeys_.insert(e.key);
            // Up then down in one frame leaves the key held into the next one.
            releasedThisFrame_.erase(e.key);
        } else if (heldKeys_.count(e.key)) {
            up_.insert(e.key);
            // Still held for the rest of this frame, so a quick tap is seen by keyHeld once.
            releasedThisFrame_.insert(e.key);
        }
    }
    queuedKeys_.clear();

    touches_ = std::move(queuedTouches_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    queuedTouches_.clear();
    // Starts from what the last frame left: after a tap this is false, so touchHeld() is true for
    // the tap's frame only.
    held_ = heldAfterFrame_;
    began_ = moved_ = ended_ = false;
    for (const auto& t : touches_) {
        position_ = t.position;
        switch (t.phase) {
            case TouchPhase::Began:
                if (!began_) beganPosition_ = t.position;
                began_ = true;
                heldAfterFrame_ = true;
                break;
            case TouchPhase::Moved:
                moved_ = true;
                break;
            case TouchPhase::Ended:
                ended_ = true;
                heldAfterFrame_ = false;
                break;
        }
    }
}

bool Input::keyDown(std::string_view key) const {
    return down_.count(normalise(key)) > 0;
}
bool Input::keyUp(std::string_view key) const {
    return up_.count(normalise(key)) > 0;
}
bool Input::keyHeld(std::string_view key) const {
    return heldKeys_.count(normalise(key)) > 0;
}
