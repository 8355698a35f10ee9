// An advertising network driven by the test: ads load, fail, reward and close on command.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ad_service.h"

namespace services_test {

class ScriptedFullScreenAd : public FullScreenAd {
  public:
    void load() override { ++loads; }
    bool isLoaded() const override { return loaded && !shown; }
    void show() override { shown = true; }
    // As a network does: the listener may free this ad while it is told.
    void close() {
        auto closed = onAdClosed;
        if (closed) closed();
    }
    bool loaded = false;
    bool shown = false;
    int loads = 0;
};

class ScriptedRewardedVideo : public RewardedVideo {
  public:
    void load(const std::string& unitId) override {
        ++loads;
        lastUnit = unitId;
    }
    bool isLoaded() const override { return loaded; }
    void show() override {
        ++shows;
        loaded = false;
    }
    // Watched to the end, then closed.
    void watch() {
        if (onAdRewarded) onAdRewarded();
        if (onAdClosed) onAdClosed();
    }
    void closeEarly() {
        if (onAdClosed) onAdClosed();
    }
    void failToLoad() {
        if (onAdFailedToLoad) onAdFailedToLoad("No fill");
    }
    bool loaded = false;
    int loads = 0;
    int shows = 0;
    std::string lastUnit;
};

class ScriptedAdService : public AdService {
  public:
    void initialize(const std::string& appId) override { initialisedWith.push_back(appId); }
    std::unique_ptr<FullScreenAd> createFullScreenAd(const std::string& unitId) override {
        auto ad = std::make_unique<ScriptedFullScreenAd>();
        current = ad.get();
        ++created;
        lastUnit = unitId;
        return ad;
    }
    RewardedVideo* rewardedVideo() override { return &video; }
    std::unique_ptr<BannerAd> createBanner(const std::string&, BannerPosition, int) override {
        return nullptr;
    }

    // The full-screen advertisement the manager holds now (the last one it asked for).
    ScriptedFullScreenAd* current = nullptr;
    int created = 0;
    std::string lastUnit;
    std::vector<std::string> initialisedWith;
    ScriptedRewardedVideo video;
};

}  // namespace services_test
