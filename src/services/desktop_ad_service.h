// The advertising network of the desktop game: house advertisements drawn by the game, loads that
// take a moment and sometimes fail, and a switch that turns advertising off.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "platform/ad_service.h"

class Engine;
class PreferenceStore;

class DesktopAdService : public AdService {
  public:
    // isEnabled is asked at every load, so switching advertising off takes effect at once: nothing
    // loads any more, every gate lets the player through and videos are "not loaded".
    DesktopAdService(Engine& engine, std::function<bool()> isEnabled, std::uint32_t seed = 1);

    // The player's switch: "ads_off" 1 in the store turns advertising off.
    static constexpr const char* kAdsOffKey = "ads_off";
    static bool isSwitchedOn(const PreferenceStore& store);
    ~DesktopAdService() override;

    void initialize(const std::string& appId) override;
    std::unique_ptr<FullScreenAd> createFullScreenAd(const std::string& unitId) override;
    RewardedVideo* rewardedVideo() override;
    // The desktop window has no room set aside for a banner.
    std::unique_ptr<BannerAd> createBanner(const std::string& unitId, BannerPosition position,
                                           int widthUnits) override;

    // Real seconds a load takes, and the share of loads that fail.
    float loadSeconds = 1.5f;
    float failShare = 0.1f;
    float fullScreenSeconds;
    float videoSeconds;

    // Shared with the loads still on their way, which must not outlive the service.
    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<RewardedVideo> video_;
};
