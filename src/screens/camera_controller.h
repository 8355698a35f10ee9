// The play camera's zoom towards a point (the blocking ice of a lost level) and its way back.
#pragma once

#include "platform/behaviour.h"
#include "platform/vector3.h"

class Camera;

class CameraController : public Behaviour {
  public:
    Camera* _camera = nullptr;  // the engine's camera when left unset
    float defaultOrthographicSize = 160.0f;
    Vector3 defaultPosition;
    bool isZoom = false;
    Vector3 zoomTowards;
    float amount = 0.0f;
    float time = 0.0f;
    float currentTime = 0.0f;
    float minZoom = 1.0f;
    float maxZoom = 200.0f;

    void awake() override;
    void update() override;
    // The camera is shared by every scene: the next one must not start zoomed in.
    void onDestroy() override { resetCamera(); }

    // At once: the target keeps its place on screen while the view closes in on it.
    void ZoomOrthoCamera(Vector3 target, float amount);
    // The same over `time` seconds of scaled frame time.
    void ZoomOrthoCamera(Vector3 target, float amount, float time);
    void resetCamera();

  private:
    Camera& cam();
    void zoomStep(Vector3 target, float amount, float fraction);
};
