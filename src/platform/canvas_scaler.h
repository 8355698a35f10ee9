// The interface canvas: 1280 × 720 reference units fitted into the window's safe area, origin at the
// safe area's centre (the window's centre when nothing is cut out of it).
#pragma once

#include "platform/screen.h"
#include "platform/vector3.h"

class CanvasScaler {
  public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    CanvasScaler(int pixelWidth, int pixelHeight);
    // Fitted into the screen's safe area: every screen's reference canvas keeps clear of a notch
    // or rounded corners without knowing about them.
    explicit CanvasScaler(const Screen& screen);

    // Pixels per canvas unit: the smaller of the width and height ratios, so the whole reference
    // canvas is always on screen; a wider or taller window gains room at the sides or top.
    float scale() const { return scale_; }
    // The canvas units the whole window shows (at least 1280 × 720).
    float width() const { return pixelWidth_ / scale_; }
    float height() const { return pixelHeight_ / scale_; }

    Vector3 canvasToScreen(Vector3 canvas) const;
    Vector3 screenToCanvas(Vector3 pixel) const;

  private:
    float pixelWidth_;
    float pixelHeight_;
    float scale_;
    // The pixel the canvas origin sits on.
    float originX_, originY_;
};
