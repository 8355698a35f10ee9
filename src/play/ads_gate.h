// AdsGate: what the play screen asks of the advertising: the full-screen gate in front of leaving or
// restarting a level, the rewarded video, and whether one can be had. The services implement it.
#pragma once

#include <functional>

#include "persistence/full_ads_action.h"
#include "persistence/reward_reason.h"

class AdsGate {
  public:
    virtual ~AdsGate() = default;

    // Records the code and passes the gate: the action runs once the advertisement closes, or at
    // once when none is shown.
    virtual void runFullAdsAction(FullAdsAction code, std::function<void()> action) = 0;
    // Records a code with nothing behind it (the result panel, a continue bought with coins).
    virtual void recordFullAdsAction(FullAdsAction code) = 0;
    // Records the reason and asks for a video; `rewarded` is the asker's own payment where the
    // implementation uses one.
    virtual void requestReward(RewardReason reason, std::function<void(RewardReason)> rewarded) = 0;
    virtual bool canOfferVideo() const = 0;

    // The gate the game's start-up installed; with none, every action runs at once and no video can
    // be had (the developer tool, tests of the play screen alone).
    static AdsGate& current();
    // Null takes the installed gate away; an implementation going away takes itself away.
    static void install(AdsGate* gate);
    static bool isInstalled(const AdsGate* gate);
};
