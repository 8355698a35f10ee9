// The canvas scaler.
#include "platform/canvas_scaler.h"

#include <algorithm>

CanvasScaler::CanvasScaler(int pixelWidth, int pixelHeight)
    : pixelWidth_(static_cast<float>(std::max(1, pixelWidth))),
      pixelHeight_(static_cast<float>(std::max(1, pixelHeight))),
      scale_(std::min(pixelWidth_ / kReferenceWidth, pixelHeight_ / kReferenceHeight)) {}

Vector3 CanvasScaler::canvasToScreen(Vector3 canvas) const {
    return {pixelWidth_ / 2.0f + canvas.x * scale_, pixelHeight_ / 2.0f + canvas.y * scale_, canvas.z};
}

Vector3 CanvasScaler::screenToCanvas(Vector3 pixel) const {
    return {(pixel.x - pixelWidth_ / 2.0f) / scale_, (pixel.y - pixelHeight_ / 2.0f) / scale_, pixel.z};
}
