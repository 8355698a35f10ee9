// A second scripted walk over the tutorial board, with button steps of its own that lead through the
// coin shop: store button, coin tab, free coins, item tab, a hint purchase.
#pragma once

#include "platform/behaviour.h"
#include "screens/tutorial_steps.h"

class Map;
class Node;

class TutorialStore : public Behaviour {
  public:
    static constexpr int TYPE_UI = tutorial_steps::TYPE_UI;
    static constexpr int TYPE_GAME = tutorial_steps::TYPE_GAME;

    int step = 1;
    // The finger hangs under the top bar while it points at a button, under mapObject on a tile.
    Node* topBar = nullptr;
    Node* mapObject = nullptr;
    Map* map = nullptr;
    Node* finger = nullptr;
    bool showStep1 = false;

    // The board asks on every touch of a cell: true lets it take the touch.
    bool onClick(int row, int col);
    // Each advances only from its own step: store 1, coin tab 2, free coins 3, item tab 4, hint 5.
    void onClickToStore();
    void onClickToTabCoin();
    void onClickToBuyCoinFree();
    void onClickToTabItem();
    void onClickToBuyItemHint1();
    // Home, in background, from any step.
    void onClickToExit();
    void nextTutorial();

    void start() override;
    void update() override;

  private:
    void advanceFrom(int from);
    void showStep();
};
