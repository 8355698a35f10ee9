// A button that spends energy: usable only when there was energy at the moment it appeared.
#pragma once

#include "platform/behaviour.h"

class EnergyUsing : public Behaviour {
  public:
    // Decided once: a screen that opens without energy keeps the button off until it is rebuilt.
    void awake() override;
};
