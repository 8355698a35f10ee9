// The coin counter of the menus: always the stored balance, redrawn when it changes.
#pragma once

#include "persistence/save.h"
#include "platform/behaviour.h"
#include "platform/node.h"

class ShopCoinCounter : public Behaviour {
  public:
    Node* numCoin = nullptr;

    void update() override {
        const int coins = Save::getPlayerCoin();
        if (coins == shown_ || !numCoin) return;
        shown_ = coins;
        numCoin->add<Text>().text = std::to_string(coins);
    }

  private:
    int shown_ = -1;
};
