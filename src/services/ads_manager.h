// The advertising manager: the full-screen gate in front of leaving or restarting a level, and the
// rewarded videos that pay for continues and coins. The play screen reaches it as its AdsGate.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/ad_service.h"
#include "platform/behaviour.h"
#include "platform/node_ref.h"
#include "play/ads_gate.h"

class Engine;
class Map;

class AdsManager : public Behaviour, public AdsGate {
  public:
    // The one manager of the run; null until it is installed (tests of the play screen run without).
    static inline Ref<AdsManager> _instance;
    // What the full-screen gate runs when it lets the player through, and what the next video pays.
    static inline FullAdsAction modeFullAds = FullAdsAction::none;
    static inline RewardReason modeReward = RewardReason::none;

    // --- The play screen's calls (its AdsGate) ---
    // Records the code and passes the gate: the action runs once the advertisement closes, or at
    // once when none is shown.
    void runFullAdsAction(FullAdsAction code, std::function<void()> action) override;
    void recordFullAdsAction(FullAdsAction code) override { modeFullAds = code; }
    // Records the reason and asks for a video. The reward goes by modeReward to the board on screen;
    // only the daily gift panel's video pays through `rewarded`.
    void requestReward(RewardReason reason, std::function<void(RewardReason)> rewarded) override;
    bool canOfferVideo() const override { return true; }

    // Puts a manager on its own node on the persistent root; a second install destroys its copy.
    // The start-up then installs it as the play screen's gate.
    static AdsManager* install(Engine& engine);

    // --- Settings, as authored on the manager ---
    bool isTesting = true;
    bool isHasFull = true;
    bool isHasBanner = false;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    bool isHasReward = true;
    int timeBetweenShowAds = 120;
    std::string idAppAndroid = "pairvale-app";
    std::string idBannerAndroid = "pairvale-banner";
    std::string idFullAndroid = "pairvale-full";
    std::string idRewardAndroid = "pairvale-reward";
    std::string idApp;
    std::string idBanner = "test-banner";
    std::string idFull = "test-full";
    std::string idReward = "test-reward";

    // --- State ---
    // The menu's gift panel pays its own coins and shows its own panels: its callback, kept for the
    // daily gift's video.
    std::function<void(RewardReason)> pendingRewarded_;
    std::unique_ptr<FullScreenAd> interstitial;
    RewardedVideo* rewardBasedVideo = nullptr;
    std::unique_ptr<BannerAd> bannerView;
    // UTC seconds; the smallest value lets the first gate of the run show an advertisement.
    std::int64_t lastTimeShowAds = std::numeric_limits<std::int64_t>::min();
    bool isBannerLoaded = false;

    // --- Operations ---
    void showFullAds();
    void showRewardAdsVideo();
    void ShowUIFullAds();
    void RequestInterstitial();
    void RequestBanner();
    void RequestRewardBasedVideo();

    // --- Events from the advertising service ---
    void Interstitial_OnAdClosed();
    void BannerView_OnAdLoaded();
    void RewardBasedVideo_OnAdRewarded();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoFailedToLoad(const std::string& why);

    // What a video that fails to show puts on screen, and for how long (real seconds: the
    // continue panels hold the game clock at 0).
    static constexpr const char* kNotLoadedLog = "Ad not loaded. Click load to request an ad.";
    static constexpr float kErrorSeconds = 1.0f;

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void showVideoError();
    void grantReward(RewardReason reason);
    std::function<void()> pendingAction_;
    // The board the pending action belongs to: a board freed meanwhile takes its action with it.
    Ref<Behaviour> pendingOwner_;
    bool hasPendingOwner_ = false;
    bool started_ = false;
};
