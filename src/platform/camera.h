// The orthographic camera: world units to screen pixels (origin bottom-left) and viewport (0..1).
#pragma once

#include "platform/vector3.h"

class Camera {
  public:
    // Half the view height in world units: 160 shows 320 units from bottom to top.
    float orthographicSize = 160.0f;
    Vector3 position{0.0f, 0.0f, -10.0f};

    void setPixelSize(int width, int height);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    float aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }
    float halfWidth() const { return orthographicSize * aspect(); }
    float pixelsPerUnit() const { return static_cast<float>(pixelHeight_) / (2.0f * orthographicSize); }

    // z of the result is the distance in front of the camera (world z − camera z); the reverse
    // mappings take that distance back (so a screen point with z 0 lands on the camera's plane).
    Vector3 worldToViewportPoint(Vector3 world) const;
    Vector3 viewportToWorldPoint(Vector3 viewport) const;
    Vector3 worldToScreenPoint(Vector3 world) const;
    Vector3 screenToWorldPoint(Vector3 screen) const;

  private:
    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
};
