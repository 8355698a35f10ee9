// The interface canvas: 1280 × 720 reference units fitted into the window, origin at its centre.
#pragma once

#include "platform/vector3.h"

class CanvasScaler {
  public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    CanvasScaler(int pixelWidth, int pixelHeight);

    // Pixels per canvas unit: the smaller of the width and height ratios, so the whole reference
    // canvas is always on screen; a wider or taller window gains room at the sides or top.
    float scale() const { return scale_; }
    // The canvas units the window shows (at least 1280 × 720).
    float width() const { return pixelWidth_ / scale_; }
    float height() const { return pixelHeight_ / scale_; }

    Vector3 canvasToScreen(Vector3 canvas) const;
    Vector3 screenToCanvas(Vector3 pixel) const;

  private:
    float pixelWidth_;
    float pixelHeight_;
    float scale_;
};
