// AdsManager: one full-screen advertisement and one rewarded video kept loaded, the 60-second gate,
// the deferred actions and the rewards by reason.
#include "services/ads_manager.h"

#include <string>
#include <utility>

#include "board/map.h"
#include "persistence/custom_debug.h"
#include "persistence/game_config.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/text.h"
#include "play/map_play.h"

namespace {
void show(Node* n, bool on) {
    // Accepts null, so a lookup that found nothing can be passed straight in.
    if (n) n->setActive(on);
}

// The first node of that name in the scene, hidden ones included (the gift panel's parts are
// hidden until they are needed).
Node* findIn(Node& at, const std::string& name) {
    // Depth first: a child's whole subtree is searched before its next sibling. A destroyed node
    // is skipped together with everything under it.
    for (Node* c : at.children()) {
        if (c->isDestroyed()) continue;
        if (c->name == name) return c;
        if (Node* found = findIn(*c, name)) return found;
    }
    return nullptr;
}
Node* findInScene(Engine& e, const std::string& name) {
    return findIn(e.sceneRoot(), name);
}
}  // namespace

// --- The play screen's calls ---

void AdsManager::runFullAdsAction(FullAdsAction code, std::function<void()> action) {
    modeFullAds = code;
    pendingAction_ = std::move(action);
    // Kept apart from the reference because an empty reference alone can't tell "no board asked"
    // from "the board that asked is gone". Only the second case drops the action.
    hasPendingOwner_ = Map::ins != nullptr;
    pendingOwner_ = Ref<Behaviour>(Map::ins.get());
    // Must come last: the gate may run the action before it returns, and it reads the fields set
    // above. A new call replaces an action still waiting.
    showFullAds();
}

void AdsManager::requestReward(RewardReason reason, std::function<void(RewardReason)> rewarded) {
    modeReward = reason;
    // Any other reason clears the callback, so one left from an earlier gift request can't be used
    // by a later video.
    pendingRewarded_ = reason == RewardReason::dailyGift ? std::move(rewarded) : nullptr;
    showRewardAdsVideo();
}

AdsManager* AdsManager::install(Engine& engine) {
    Node* n = engine.createNode("AdsManager", &engine.persistentRoot());
    AdsManager* m = n->addBehaviour<AdsManager>();
    // A second copy destroys its own node in awake(), so the caller gets the existing manager
    // instead of the dying one.
    return n->isDestroyed() ? _instance.get() : m;
}

// --- Life ---

void AdsManager::awake() {
    if (_instance && _instance != this) {
        node().destroy();
        return;
    }
    _instance = this;
    if (!node().isPersistent()) engine().dontDestroyOnLoad(&node());
}

void AdsManager::start() {
    // Keeps a duplicate from making requests of its own, and keeps the handlers and first loads
    // from being set up twice.
    if (_instance != this || started_) return;
    started_ = true;
    // Replaces the 120 authored in the header, so the gate works with 60 seconds.
    timeBetweenShowAds = 60;
    if (!isTesting) {
        // The ids have to be settled here, before the initialization and the requests below use
        // them.
        idApp = idAppAndroid;
        idBanner = idBannerAndroid;
        idFull = idFullAndroid;
        idReward = idRewardAndroid;
    }
    AdService* service = GameServices::ads;
    if (service && !idApp.empty()) service->initialize(idApp);
    lastTimeShowAds = std::numeric_limits<std::int64_t>::min();
    if (isHasFull) RequestInterstitial();
    if (isHasBanner) {
        RequestBanner();
        // Covers a banner that is ready at once; one that loads later is shown by
        // BannerView_OnAdLoaded.
        if (bannerView && bannerView->isLoaded()) bannerView->show();
    }
    if (isHasReward && service) {
        rewardBasedVideo = service->rewardedVideo();
        if (rewardBasedVideo) {
            // The handlers are attached before the first request, so no result of that load can be
            // missed.
            rewardBasedVideo->onAdRewarded = [this] { RewardBasedVideo_OnAdRewarded(); };
            rewardBasedVideo->onAdClosed = [this] { HandleRewardBasedVideoClosed(); };
            rewardBasedVideo->onAdFailedToLoad = [this](const std::string& why) {
                HandleRewardBasedVideoFailedToLoad(why);
            };
            RequestRewardBasedVideo();
        }
    }
}

void AdsManager::onDestroy() {
    // A duplicate destroyed in awake() also comes through here; without this check it would clear
    // the live manager's instance and gate.
    if (_instance != this) return;
    // Detached first, so dropping the advertisement can't lead back into this manager.
    if (interstitial) interstitial->onAdClosed = nullptr;
    interstitial.reset();
    bannerView.reset();
    // The service outlives the manager: its video must not call back into a freed one.
    if (rewardBasedVideo) {
        rewardBasedVideo->onAdRewarded = nullptr;
        rewardBasedVideo->onAdClosed = nullptr;
        rewardBasedVideo->onAdFailedToLoad = nullptr;
    }
    _instance = nullptr;
    // The play screen must not call into a freed manager.
    if (AdsGate::isInstalled(this)) AdsGate::install(nullptr);
    CustomDebug::Log("InterstitialAdTest was destroyed!");
}

// --- Requests ---

void AdsManager::RequestInterstitial() {
    // A full-screen advertisement is used once, so each request throws away the old object and its
    // handler and creates a new one.
    if (interstitial) {
        interstitial->onAdClosed = nullptr;
        interstitial.reset();
    }
    AdService* service = GameServices::ads;
    if (!service) return;
    interstitial = service->createFullScreenAd(idFull);
    if (!interstitial) return;
    interstitial->onAdClosed = [this] { Interstitial_OnAdClosed(); };
    interstitial->load();
}

void AdsManager::RequestBanner() {
    AdService* service = GameServices::ads;
    if (!service) return;
    const Screen& screen = engine().screen();
    // Falls back to the full screen width when no safe area is reported.
    const float width =
        screen.safeArea.width > 0.0f ? screen.safeArea.width : static_cast<float>(screen.width);
    // The desktop has no device scale: one unit is one pixel.
    bannerView = service->createBanner(idBanner, bannerPosition, static_cast<int>(width));
    if (!bannerView) return;
    bannerView->onAdLoaded = [this] { BannerView_OnAdLoaded(); };
    bannerView->load();
}

void AdsManager::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->load(idReward);
}

// --- The full-screen gate ---

void AdsManager::showFullAds() {
    const std::int64_t now = engine().wallClock().nowUtcSeconds();
    // Compared so that the smallest start value cannot overflow.
    const bool tooSoon = lastTimeShowAds != std::numeric_limits<std::int64_t>::min() &&
                         now - lastTimeShowAds <= timeBetweenShowAds;
    if (tooSoon) {
        ShowUIFullAds();
        return;
    }
    if (interstitial && interstitial->isLoaded()) {
        // Timed from the showing, not the closing. The action stays pending until
        // Interstitial_OnAdClosed runs it.
        lastTimeShowAds = now;
        interstitial->show();
        return;
    }
    // Nothing is ready, so the player isn't kept waiting: the action runs now and a fresh load
    // starts for next time. lastTimeShowAds stays as it was, so this pass doesn't start a new gap.
    ShowUIFullAds();
    RequestInterstitial();
}

void AdsManager::ShowUIFullAds() {
    // The action is taken out and the pending state cleared before it runs, so an action that
    // calls runFullAdsAction again keeps its new request.
    std::function<void()> action = std::move(pendingAction_);
    pendingAction_ = nullptr;
    const bool ownerGone = hasPendingOwner_ && !pendingOwner_;
    hasPendingOwner_ = false;
    pendingOwner_.reset();
    if (ownerGone) return;  // the screen that asked is gone; its action has nothing left to act on
    if (action) action();
}

void AdsManager::Interstitial_OnAdClosed() {
    // The waiting action goes first. The request after it destroys the advertisement whose close
    // event is being handled, so nothing here may use that object afterwards.
    ShowUIFullAds();
    RequestInterstitial();
}

void AdsManager::BannerView_OnAdLoaded() {
    isBannerLoaded = true;
    if (bannerView) bannerView->show();
}

// --- Rewarded videos ---

void AdsManager::showRewardAdsVideo() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
        return;
    }
    // The new load serves a later attempt; the player sees the error now and has to ask again.
    RequestRewardBasedVideo();
    CustomDebug::Log(kNotLoadedLog);
    showVideoError();
}

void AdsManager::showVideoError() {
    const std::string& scene = engine().scenes().activeScene();
    if (scene == "Main") {
        Node* error = findInScene(engine(), "error_load_video");
        if (!error) return;
        error->setActive(true);
        // The scene may change during the wait, so the node is looked up again through the
        // reference, and nothing is hidden if it is gone.
        NodeRef ref(error);
        startRoutine([ref]() -> Routine {
            co_await WaitRealtime{kErrorSeconds};
            if (Node* n = ref.get()) n->setActive(false);
        });
        return;
    }
    if (scene == "GamePlay" && Map::ins) {
        Map* map = Map::ins.get();
        show(map->error_load_video_1, true);
        show(map->error_load_video_2, true);
        // Started on the map rather than on this manager, which outlives the board.
        map->startRoutine(map->DisableError());
    }
}

void AdsManager::RewardBasedVideo_OnAdRewarded() {
    CustomDebug::Log("RewardedVideo ad complete.");
    // Pays by the reason recorded with the latest request, since the service's event carries none.
    grantReward(modeReward);
    RequestRewardBasedVideo();
}

void AdsManager::HandleRewardBasedVideoClosed() {
    // Needed for a video left early, which brings no reward event. After a full one it is a second
    // request, which the desktop video ignores while the first is still loading.
    RequestRewardBasedVideo();
}

void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string&) {}

void AdsManager::grantReward(RewardReason reason) {
    const std::string& scene = engine().scenes().activeScene();
    switch (reason) {
        case RewardReason::oneLife:
        case RewardReason::moreTime:
            // Without a board, or without its MapPlay, the reward is dropped silently.
            if (MapPlay* play = Map::ins ? MapPlay::of(*Map::ins) : nullptr) play->onRewardVideo(reason);
            break;
        case RewardReason::dailyGift: {
            // The daily gift panel of the main menu; watched elsewhere, the video pays nothing.
            if (scene != "Main") break;
            if (pendingRewarded_) {
                // Emptied before the call, so the callback pays once and may itself store a new
                // one through requestReward.
                std::exchange(pendingRewarded_, nullptr)(RewardReason::dailyGift);
                break;
            }
            // Used when no callback was given: the manager pays the configured coins itself and
            // swaps the offer panel for the confirmation. A panel missing from the scene doesn't
            // stop the payment.
            const int coins = GameConfig::number_reward_ads;
            if (Node* txt = findInScene(engine(), "txt_reward"))
                txt->add<Text>().text = "You have recived " + std::to_string(coins) + " coins";
            Save::addPlayerCoin(coins);
            show(findInScene(engine(), "pn_wantWatchVideo"), false);
            show(findInScene(engine(), "pn_okReward"), true);
            break;
        }
        case RewardReason::iceContinue:
            // Pays only on a classic board that is still on screen; in another mode or scene the
            // video gives nothing.
            if (scene == "GamePlay" && PlayModes::modePlay == PlayMode::classic && Map::ins)
                if (MapPlay* play = MapPlay::of(*Map::ins)) play->onRewardVideo(RewardReason::iceContinue);
            break;
        default:
            break;
    }
}
