// A short-lived effect object (a line, a burst): it removes its node when its time runs out.
#pragma once

#include "platform/behaviour.h"

class PathItem : public Behaviour {
  public:
    float timeToLive = 0.15f;
    bool isLive = false;

    void live(float time) {
        isLive = true;
        timeToLive = time;
    }
    void update() override;
};
