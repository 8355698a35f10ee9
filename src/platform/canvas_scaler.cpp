// The canvas scaler.
#include "platform/canvas_scaler.h"

#include <algorithm>

// Works out one scale and one origin pixel, from the window or from its safe area, and maps points
// both ways with them.
CanvasScaler::CanvasScaler(int pixelWidth, int pixelHeight)
    : pixelWidth_(static_cast<float>(std::max(1, pixelWidth))),
      pixelHeight_(static_cast<float>(std::max(1, pixelHeight))),
      scale_(std::min(pixelWidth_ / kReferenceWidth, pixelHeight_ / kReferenceHeight)),
      originX_(pixelWidth_ / 2.0f),
      originY_(pixelHeight_ / 2.0f) {}

CanvasScaler::CanvasScaler(const Screen& screen) : CanvasScaler(screen.width, screen.height) {
    const Rect& safe = screen.safeArea;
    // An empty safe area keeps the whole-window fit, so the scale never becomes the zero that
    // screenToCanvas would divide by.
    if (safe.width < 1.0f || safe.height < 1.0f) return;
    // A safe area of 1600 × 720 gives min(1.25, 1), so 1.
    scale_ = std::min(safe.width / kReferenceWidth, safe.height / kReferenceHeight);
    originX_ = safe.x + safe.width / 2.0f;
    originY_ = safe.y + safe.height / 2.0f;
}

Vector3 CanvasScaler::canvasToScreen(Vector3 canvas) const {
    return {originX_ + canvas.x * scale_, originY_ + canvas.y * scale_, canvas.z};
}

Vector3 CanvasScaler::screenToCanvas(Vector3 pixel) const {
    return {(pixel.x - originX_) / scale_, (pixel.y - originY_) / scale_, pixel.z};
}
