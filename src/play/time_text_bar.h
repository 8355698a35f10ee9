// A plain text counting whole seconds up from 0.
#pragma once

#include "platform/behaviour.h"

class Node;

class TimeTextBar : public Behaviour {
  public:
    // Carries the Text that shows the seconds; the bar's own node when unset.
    Node* text = nullptr;
    float time = 0.0f;
    bool _isRunning = false;

    void awake() override;
    void update() override;

    void StartRun();
    void Stop() { _isRunning = false; }
    int GetTime() const { return static_cast<int>(time); }
};
