// A random source whose every draw is the same: floats give `value` scaled into their range,
// integers their lowest.
#pragma once

#include "platform/random.h"

class ScaledRandom : public Random {
  public:
    explicit ScaledRandom(float value) : value(value) {}
    int range(int lo, int) override { return lo; }
    float range(float lo, float hi) override { return lo + (hi - lo) * value; }
    float value;
};
