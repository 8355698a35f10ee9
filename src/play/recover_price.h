// The price of the paid recovery after a loss, and the fixed price of the ice continue.
#pragma once

#include "persistence/game_config.h"
#include "persistence/save.h"
#include "play/game_static.h"

// GameStatic's recovery price rules; the price and the popup live in GameStatic.
struct RecoverPrice {
    static constexpr int kIceContinuePrice = 100;
    static constexpr const char* kNotEnoughRuby =
        "Not enough ruby to play again !\n(Bạn không còn đủ ngọc để chơi lại!)";

    // Rises with every recovery bought in the run; a first one never costs more than the player has.
    static int getCoinNeedToRecover(int countPlayAgain, int coins) {
        if (countPlayAgain > 0) return GameConfig::num_coin_recover_life_base * (countPlayAgain + 1);
        if (coins <= 0) return GameConfig::coin_revive_when_0;
        if (coins < GameConfig::num_coin_recover_life_base) return coins;
        return GameConfig::num_coin_recover_life_base;
    }
    static int getCoinNeedToRecover() {
        return getCoinNeedToRecover(GameStatic::countPlayAgain, Save::getPlayerCoin());
    }
    // What the recovery popup does when it opens.
    static void openPopup() { GameStatic::coin_need_to_recover = getCoinNeedToRecover(); }
    static bool checkEnoughCoinToRecover() {
        return Save::getPlayerCoin() >= GameStatic::coin_need_to_recover;
    }
};
