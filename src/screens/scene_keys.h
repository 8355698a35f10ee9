// The device back key outside play, and the developer keys M and T.
#pragma once

#include "platform/behaviour.h"

// One on every scene that needs it; the play scene handles its own back key.
class SceneKeys : public Behaviour {
  public:
    void update() override;
};
