// The full-screen and rewarded advertisement hand-off of the play screen: reason codes and one seam.
#pragma once

#include <functional>

// As the advertising service names them; the play screen sets a reason, then asks for the
// advertisement, and the reason's action runs when it closes.
struct AdsManager {
    static inline int modeFullAds = 0;
    static inline int modeReward = 0;

    // The advertising service: show a full-screen advertisement, then call done. Unset (no service),
    // done runs at once.
    static inline std::function<void(std::function<void()> done)> showFullAds;
    // Ask for a rewarded video; rewarded(reason) when it was watched to the end. Unset: no video
    // can be had and nothing is paid.
    static inline std::function<void(int reason, std::function<void(int)> rewarded)> showRewardVideo;

    static void runFullAdsAction(int code, std::function<void()> action) {
        modeFullAds = code;
        if (showFullAds)
            showFullAds(std::move(action));
        else
            action();
    }
    static void requestReward(int reason, std::function<void(int)> rewarded) {
        modeReward = reason;
        if (showRewardVideo) showRewardVideo(reason, std::move(rewarded));
    }
};
