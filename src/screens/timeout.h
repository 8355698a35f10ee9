// Objects that go by themselves: destroyed, or hidden, a moment after they are made.
#pragma once

#include "platform/behaviour.h"

class Timeout : public Behaviour {
  public:
    float TIME_OUT = 1.5f;
    void start() override;
};

// Hidden once, TIME_OUT seconds after it is made; showing it again later does not restart the count.
class TimeoutDisable : public Behaviour {
  public:
    float TIME_OUT = 1.5f;
    void start() override;

  private:
    bool counted_ = false;
};
