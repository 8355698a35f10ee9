// A stand-in for the advertising behind the play screen's AdsGate: it records the codes it is given,
// lets every action through at once, and pays a video only when a test says how.
#pragma once

#include <functional>
#include <utility>

#include "play/ads_gate.h"

namespace support {

class RecordingAdsGate : public AdsGate {
  public:
    FullAdsAction modeFullAds = FullAdsAction::none;
    RewardReason modeReward = RewardReason::none;
    // Unset: no video can be had.
    std::function<void(RewardReason reason, std::function<void(RewardReason)> rewarded)> showRewardVideo;

    void runFullAdsAction(FullAdsAction code, std::function<void()> action) override {
        modeFullAds = code;
        if (action) action();
    }
    void recordFullAdsAction(FullAdsAction code) override { modeFullAds = code; }
    void requestReward(RewardReason reason, std::function<void(RewardReason)> rewarded) override {
        modeReward = reason;
        if (showRewardVideo) showRewardVideo(reason, std::move(rewarded));
    }
    bool canOfferVideo() const override { return static_cast<bool>(showRewardVideo); }
};

// Installs the gate for one test and takes it away again.
class InstalledAdsGate {
  public:
    explicit InstalledAdsGate(AdsGate& gate) : gate_(gate) { AdsGate::install(&gate_); }
    ~InstalledAdsGate() {
        if (AdsGate::isInstalled(&gate_)) AdsGate::install(nullptr);
    }
    InstalledAdsGate(const InstalledAdsGate&) = delete;
    InstalledAdsGate& operator=(const InstalledAdsGate&) = delete;

  private:
    AdsGate& gate_;
};

}  // namespace support
