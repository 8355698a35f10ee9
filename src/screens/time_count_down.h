// A text that counts seconds down on real time and calls back when it has run out.
#pragma once

#include <functional>
#include <string>

#include "platform/behaviour.h"

class TimeCountDown : public Behaviour {
  public:
    Node* text = nullptr;  // this node's Text when unset
    bool isTimeFormat = false;
    std::string prefixTxt;
    std::string endTxt;
    float time = 0.0f;
    bool _isRunning = false;
    std::function<void(bool)> callback;
    float updateInterval = 1.0f;
    double lastInterval = 0.0;

    // An authored count above 0 starts on its own.
    void start() override;
    void update() override;
    void StartRun(float seconds, std::function<void(bool)> done = {});
    std::string shownText() const;

  private:
    void refresh();
};
