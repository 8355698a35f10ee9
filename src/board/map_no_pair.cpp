// Map: the step taken when no pair is left, whether a pair or new ice left the board so.
#include "board/map.h"

void Map::stepWhenNoPairLeft(int pairs, const std::function<void()>& showLoss) {
    if (pairs != 0 || isReseting) return;
    if (numberKobbleRemain > 3) {
        startRoutine(StartResetMap());
        return;
    }
    isGameOver = true;
    logLevelLost();
    if (showLoss) showLoss();
}
