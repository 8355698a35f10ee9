// DesktopAdService: loads on real time, failures now and then, the overlays for showing.
#include "services/desktop_ad_service.h"

#include "persistence/custom_debug.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "services/ad_overlay.h"

struct DesktopAdService::Shared {
    Engine& engine;
    std::function<bool()> isEnabled;
    std::mt19937 random;
    DesktopAdService* owner;

    bool enabled() const { return owner && (!isEnabled || isEnabled()); }
    bool nextLoadFails() {
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(random) < owner->failShare;
    }
};

namespace {

using Shared = DesktopAdService::Shared;

// One load on its way: it ends with done(ok) unless the thing that asked is gone by then.
void startLoad(const std::shared_ptr<Shared>& shared, std::weak_ptr<bool> alive,
               std::function<void(bool ok, const std::string& why)> done) {
    if (!shared->enabled()) {
        // Switched off: the load never arrives, so the ad simply is not there.
        return;
    }
    const float seconds = shared->owner->loadSeconds;
    const bool fails = shared->nextLoadFails();
    std::weak_ptr<Shared> weak = shared;
    shared->engine.startDetached([weak, alive, done, seconds, fails]() -> Routine {
        co_await WaitRealtime{seconds};
        auto s = weak.lock();
        if (!s || alive.expired()) co_return;
        if (!s->enabled()) co_return;
        done(!fails, fails ? "No fill" : "");
    });
}

class DesktopFullScreenAd : public FullScreenAd {
  public:
    explicit DesktopFullScreenAd(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    void load() override {
        loaded_ = false;
        startLoad(shared_, alive_, [this](bool ok, const std::string&) { loaded_ = ok; });
    }
    bool isLoaded() const override { return loaded_ && !shown_ && shared_->enabled(); }
    void show() override {
        if (!isLoaded() || !shared_->owner) return;
        shown_ = true;
        std::weak_ptr<bool> alive = alive_;
        AdOverlay::open(shared_->engine, AdOverlay::Kind::FullScreen, shared_->owner->fullScreenSeconds,
                        [this, alive](bool) {
                            if (alive.expired()) return;
                            // The listener may drop this very ad to ask for the next one.
                            auto closed = onAdClosed;
                            if (closed) closed();
                        });
    }

  private:
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool loaded_ = false;
    bool shown_ = false;
};

class DesktopRewardedVideo : public RewardedVideo {
  public:
    explicit DesktopRewardedVideo(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    void load(const std::string&) override {
        if (loading_ || loaded_ || showing_) return;  // one video at a time, as a network keeps it
        loading_ = true;
        startLoad(shared_, alive_, [this](bool ok, const std::string& why) {
            loading_ = false;
            loaded_ = ok;
            if (!ok && onAdFailedToLoad) onAdFailedToLoad(why);
        });
        // A switched-off network never answers: let the next request try again.
        if (!shared_->enabled()) loading_ = false;
    }
    bool isLoaded() const override { return loaded_ && shared_->enabled(); }
    void show() override {
        if (!isLoaded() || !shared_->owner) return;
        loaded_ = false;
        showing_ = true;
        std::weak_ptr<bool> alive = alive_;
        AdOverlay::open(shared_->engine, AdOverlay::Kind::Video, shared_->owner->videoSeconds,
                        [this, alive](bool completed) {
                            if (alive.expired()) return;
                            showing_ = false;
                            // Left early, the video pays nothing.
                            auto rewarded = onAdRewarded;
                            auto closed = onAdClosed;
                            if (completed && rewarded) rewarded();
                            if (closed) closed();
                        });
    }

  private:
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
};

}  // namespace

DesktopAdService::DesktopAdService(Engine& engine, std::function<bool()> isEnabled, std::uint32_t seed)
    : fullScreenSeconds(AdOverlay::kFullScreenSeconds),
      videoSeconds(AdOverlay::kVideoSeconds),
      shared_(std::make_shared<Shared>(Shared{engine, std::move(isEnabled), std::mt19937(seed), this})),
      video_(std::make_unique<DesktopRewardedVideo>(shared_)) {}

bool DesktopAdService::isSwitchedOn(const PreferenceStore& store) {
    return store.getInt(kAdsOffKey, 0) == 0;
}

DesktopAdService::~DesktopAdService() {
    // Ads still held elsewhere go quiet: nothing loads or shows once the network is gone.
    shared_->owner = nullptr;
}

void DesktopAdService::initialize(const std::string& appId) {
    CustomDebug::Log("house advertisements for " + appId);
}

std::unique_ptr<FullScreenAd> DesktopAdService::createFullScreenAd(const std::string&) {
    return std::make_unique<DesktopFullScreenAd>(shared_);
}

RewardedVideo* DesktopAdService::rewardedVideo() {
    return video_.get();
}

std::unique_ptr<BannerAd> DesktopAdService::createBanner(const std::string&, BannerPosition, int) {
    return nullptr;
}
