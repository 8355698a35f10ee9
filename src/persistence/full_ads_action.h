// What a button waiting behind the full-screen advertisement gate asks for once it is let through.
#pragma once

// The numbers are the ones the gate has always carried in `AdsManager::modeFullAds`.
enum class FullAdsAction : int {
    none = 0,
    setting = 1,
    nextLevel = 2,
    levelList = 3,
    replay = 4,
    // Recorded by the coin-paid extra time and the result panel; the gate runs nothing for them.
    buyTime = 6,
    replayAfterFail = 7,
    result = 8,
};
