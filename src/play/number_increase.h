// A number text that counts towards a target in a fixed number of jumps.
#pragma once

#include <functional>

#include "platform/behaviour.h"

class NumberIncrease : public Behaviour {
  public:
    float valueTo = 0.0f;
    float value = 0.0f;
    int countJump = 20;
    float timeJump = 0.2f;  // seconds between jumps
    float deltaJump = 0.0f;
    float currentTime = 0.0f;
    std::function<void()> action_done;

    void update() override;

    // Counts from the number now shown to valueEnd; done is called once the target is shown.
    void changeTo(float valueEnd, std::function<void()> done);
    // The number on the Text of this node; 0 when it shows none.
    int getValue() const;

  private:
    void show();
    void finish();
};
