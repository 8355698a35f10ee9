// A second scripted walk over the tutorial board, with button steps of its own that lead through the
// coin shop: store button, coin tab, free coins, item tab, a hint purchase.
#pragma once

#include "screens/tutorial_walk.h"

class Map;
class Node;

class TutorialStore : public TutorialWalk {
  public:
    // The finger hangs under the top bar while it points at a button, under mapObject on a tile.
    Node* topBar = nullptr;

    // Each advances only from its own step: store 1, coin tab 2, free coins 3, item tab 4, hint 5.
    void onClickToStore();
    void onClickToTabCoin();
    void onClickToBuyCoinFree();
    void onClickToTabItem();
    void onClickToBuyItemHint1();
    // Home, in background, from any step.
    void onClickToExit();

    void start() override;
    void update() override;

  protected:
    void showStep() override;

  private:
    void advanceFrom(int from);
};
