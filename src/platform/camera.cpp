// The orthographic camera.
#include "platform/camera.h"

#include <algorithm>

// Maps points between world, viewport and pixels for an unrotated view. The pixel mappings go
// through the viewport ones, so a change to the projection belongs in that pair, and both
// directions must change together.
void Camera::setPixelSize(int width, int height) {
    // A minimised window reports 0; keep the projection finite.
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

// At the default size and 1280 × 720, half the width is about 284.4, so a point that far right of
// the camera gets x 1.
Vector3 Camera::worldToViewportPoint(Vector3 world) const {
    return {(world.x - position.x) / (2.0f * halfWidth()) + 0.5f,
            (world.y - position.y) / (2.0f * orthographicSize) + 0.5f, world.z - position.z};
}

Vector3 Camera::viewportToWorldPoint(Vector3 viewport) const {
    return {position.x + (viewport.x - 0.5f) * 2.0f * halfWidth(),
            position.y + (viewport.y - 0.5f) * 2.0f * orthographicSize, position.z + viewport.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
    Vector3 v = worldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth_), v.y * static_cast<float>(pixelHeight_), v.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
    return viewportToWorldPoint(
        {screen.x / static_cast<float>(pixelWidth_), screen.y / static_cast<float>(pixelHeight_), screen.z});
}
