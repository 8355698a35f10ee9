// What a rewarded video pays for once it has been watched.
#pragma once

// The numbers are the ones `AdsManager::modeReward` and the continue offers have always used.
enum class RewardReason : int {
    none = 0,
    oneLife = 1,
    moreTime = 2,
    dailyGift = 3,
    // The classic run's continue after ice has frozen the board.
    iceContinue = 4,
};
