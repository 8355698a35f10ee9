// Touches and keys: the front end (or a test) queues events, the next frame shows them to the game.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vector3.h"

enum class TouchPhase { Began, Moved, Ended };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    Vector3 position;  // pixels, origin at the bottom-left corner of the window
};

class Input {
  public:
    // --- Front end side: events for the next frame. ---
    void queueTouch(TouchPhase phase, float x, float y);
    // A whole tap: began and ended in the same frame.
    void queueTap(float x, float y);
    // Key names: "Escape" (also the device back key), upper-case letters "A".."Z", digits "0".."9".
    void queueKeyDown(std::string_view key);
    void queueKeyUp(std::string_view key);
    // Down and up in one frame: seen by keyDown and, for that frame only, by keyHeld.
    void queueKeyPress(std::string_view key);

    // Called by the engine at the start of a frame: the queued events become this frame's events.
    void beginFrame();

    // --- Game side: this frame's events. ---
    bool touchBegan() const { return began_; }
    bool touchMoved() const { return moved_; }
    bool touchEnded() const { return ended_; }
    // True from the frame a touch begins through the frame it ends.
    bool touchHeld() const { return held_ || began_ || ended_; }
    // The latest known touch position (it stays after the touch ends).
    Vector3 touchPosition() const { return position_; }
    // Where the touch began this frame (the first began event of the frame).
    Vector3 touchBeganPosition() const { return beganPosition_; }
    const std::vector<TouchEvent>& touches() const { return touches_; }

    bool keyDown(std::string_view key) const;
    bool keyUp(std::string_view key) const;
    bool keyHeld(std::string_view key) const;
    bool backPressed() const { return keyDown("Escape"); }
    bool backHeld() const { return keyHeld("Escape"); }

    // A field that takes typing is open: asked every frame it is, so a phone shows its keyboard for
    // exactly as long. The front end reads typingAsked() after the frame's step.
    void askForTyping() { typingAsked_ = true; }
    bool typingAsked() const { return typingAsked_; }

  private:
    struct KeyEvent {
        std::string key;
        bool down = true;
    };
    static std::string normalise(std::string_view key);

    std::vector<TouchEvent> queuedTouches_;
    std::vector<KeyEvent> queuedKeys_;

    std::vector<TouchEvent> touches_;
    bool began_ = false, moved_ = false, ended_ = false, held_ = false;
    bool heldAfterFrame_ = false;
    Vector3 position_, beganPosition_;
    bool typingAsked_ = false;
    std::set<std::string, std::less<>> down_, up_, heldKeys_, releasedThisFrame_;
};
