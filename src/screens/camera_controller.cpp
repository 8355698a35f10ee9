// Camera zoom and reset.
#include "screens/camera_controller.h"

#include <algorithm>

#include "platform/engine.h"

Camera& CameraController::cam() {
    return _camera ? *_camera : engine().camera();
}

// Keeps the view that resetCamera() puts back, so this has to run before any zoom.
void CameraController::awake() {
    defaultOrthographicSize = cam().orthographicSize;
    defaultPosition = cam().position;
}

void CameraController::zoomStep(Vector3 target, float by, float fraction) {
    Camera& c = cam();
    const float s = c.orthographicSize;
    if (s <= 0.0f) return;
    // Only x and y move: the camera stays on its own plane in front of the board.
    Vector3 d = target - c.position;
    d.z = 0.0f;
    // The offset shrinks by the same share as the view. At size 160 with by 40, a target 80 units
    // away moves the camera 20, leaving 60 at size 120: half the size both before and after.
    c.position += d * (by / s * fraction);
    c.orthographicSize = std::clamp(s - by * fraction, minZoom, maxZoom);
}

void CameraController::ZoomOrthoCamera(Vector3 target, float by) {
    zoomStep(target, by, 1.0f);
}

void CameraController::ZoomOrthoCamera(Vector3 target, float by, float seconds) {
    zoomTowards = target;
    amount = by;
    time = seconds;
    currentTime = 0.0f;
    isZoom = true;
}

void CameraController::update() {
    if (!isZoom) return;
    const float dt = engine().deltaTime();
    currentTime += dt;
    // Each frame applies its share dt / time of the amount. The test also keeps a duration of 0
    // away from the division.
    if (time > currentTime) {
        zoomStep(zoomTowards, amount, dt / time);
    } else {
        isZoom = false;
        currentTime = 0.0f;
    }
}

void CameraController::resetCamera() {
    // Ends a zoom still running, or the next update() would move the restored camera again.
    isZoom = false;
    currentTime = 0.0f;
    cam().orthographicSize = defaultOrthographicSize;
    cam().position = defaultPosition;
}
