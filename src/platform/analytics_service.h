// The social network kit: started once, told the game is active, and handed named events.
#pragma once

#include <functional>
#include <map>
#include <string>

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual bool isInitialized() const = 0;
    // onInit: the kit finished starting (it may still have failed: ask isInitialized).
    // onHideGame(isGameShown): the kit covered the game (false) or handed it back (true).
    virtual void init(std::function<void()> onInit, std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual void activateApp() = 0;
    virtual void logAppEvent(const std::string& name, const std::map<std::string, int>& parameters = {}) = 0;
};
