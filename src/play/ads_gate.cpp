// AdsGate: the installed gate, and the one that stands in while none is.
#include "play/ads_gate.h"

#include <utility>

namespace {

class NoAds final : public AdsGate {
  public:
    void runFullAdsAction(FullAdsAction, std::function<void()> action) override {
        if (action) action();
    }
    void recordFullAdsAction(FullAdsAction) override {}
    void requestReward(RewardReason, std::function<void(RewardReason)>) override {}
    bool canOfferVideo() const override { return false; }
};

NoAds noAds;
AdsGate* installed = nullptr;

}  // namespace

AdsGate& AdsGate::current() {
    return installed ? *installed : noAds;
}

void AdsGate::install(AdsGate* gate) {
    installed = gate;
}

bool AdsGate::isInstalled(const AdsGate* gate) {
    return gate && installed == gate;
}
