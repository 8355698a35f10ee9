// The game's own stand-in for an advertisement network's screens: a full-screen house card for
// Pairvale with a close button after a short countdown, and a rewarded "video" that counts down.
#pragma once

#include <functional>

#include "platform/behaviour.h"

class Engine;
class Node;

class AdOverlay : public Behaviour {
  public:
    enum class Kind { FullScreen, Video };

    // Shown over everything on the persistent root, with the game clock held at 0 until it closes.
    // closed(completed): the video ran to its end (always true for the full-screen card).
    static AdOverlay* open(Engine& engine, Kind kind, float seconds,
                           std::function<void(bool completed)> closed);

    // Seconds before the card can be closed, and the length of a video.
    static constexpr float kFullScreenSeconds = 3.0f;
    static constexpr float kVideoSeconds = 6.0f;
    static constexpr int kCanvasOrder = 500;

    Kind kind = Kind::FullScreen;
    float seconds = kFullScreenSeconds;
    float elapsed = 0.0f;
    bool completed = false;
    bool isClosed = false;

    // The close button, or the back key once closing is allowed.
    bool canClose() const { return kind == Kind::Video || completed; }
    void close();

    void update() override;

  private:
    void refresh();
    std::function<void(bool)> closed_;
    double previousTimeScale_ = 1.0;
    Node* btnClose_ = nullptr;
    Node* txtCount_ = nullptr;
    Node* fill_ = nullptr;
    Node* txtCloseLabel_ = nullptr;
    Node* screen_ = nullptr;
};
