// The desktop's social kit: ready as soon as it is started, it writes every event as one JSON line
// in a file of the game's data folder (nowhere when there is no folder).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/analytics_service.h"

class WallClock;

class DesktopAnalyticsService : public AnalyticsService {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    DesktopAnalyticsService(std::string folder, const WallClock& clock);

    bool isInitialized() const override { return initialized_; }
    void init(std::function<void()> onInit, std::function<void(bool isGameShown)> onHideGame) override;
    void activateApp() override;
    void logAppEvent(const std::string& name, const std::map<std::string, int>& parameters = {}) override;

    std::string path() const;

  private:
    void append(const std::string& name, const std::map<std::string, int>& parameters);
    std::string folder_;
    const WallClock& clock_;
    bool initialized_ = false;
};
