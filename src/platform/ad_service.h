// The advertising network as the game sees it: a full-screen advertisement per request, one
// rewarded-video object for the whole run, an optional banner; each reports through its events.
#pragma once

#include <functional>
#include <memory>
#include <string>

enum class BannerPosition { Top, Bottom };

// One full-screen advertisement: asked for once, shown at most once, then thrown away.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    // The player dismissed it; the game goes on from here.
    std::function<void()> onAdClosed;
};

// The network's single rewarded video: loaded again after every show.
class RewardedVideo {
  public:
    virtual ~RewardedVideo() = default;
    virtual void load(const std::string& unitId) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    // Watched to the end; closing it comes after (or alone, when left early).
    std::function<void()> onAdRewarded;
    std::function<void()> onAdClosed;
    std::function<void(const std::string& why)> onAdFailedToLoad;
};

class BannerAd {
  public:
    virtual ~BannerAd() = default;
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    std::function<void()> onAdLoaded;
};

class AdService {
  public:
    virtual ~AdService() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<FullScreenAd> createFullScreenAd(const std::string& unitId) = 0;
    // Null when the network has no videos at all.
    virtual RewardedVideo* rewardedVideo() = 0;
    // widthUnits: the banner's width in device-independent units.
    virtual std::unique_ptr<BannerAd> createBanner(const std::string& unitId, BannerPosition position,
                                                   int widthUnits) = 0;
};
