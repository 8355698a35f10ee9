// PlayerInfo: the coin counter that is always on screen, and the one coin writer that counts the
// changes made on this device.
#pragma once

#include "platform/behaviour.h"
#include "platform/vector3.h"

class Node;
struct UiBuilder;

class PlayerInfo : public Behaviour {
  public:
    // The counter's text.
    Node* numCoin = nullptr;

    void updatePlayerCoin(int coin);
    // Stores the coin count, raises "client_coin_version" and refreshes the scene's counter.
    static void saveCoin(int coin);

    // A counter in the game's look: a rounded plate of that width with the coin picture and the count.
    static PlayerInfo* build(UiBuilder& ui, Node* parent, Vector3 at, float width = 200.0f);

    void start() override;
    // Every change made anywhere shows on the next frame.
    void update() override;
};
