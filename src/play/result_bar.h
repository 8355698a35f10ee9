// The win panels' result: stars, the counting score, level, best score, rewards and the next button.
#pragma once

#include <string>

#include "platform/behaviour.h"

class Map;
class Node;

class ResultBar : public Behaviour {
  public:
    // Coins given for every won level.
    static inline int numberCoinReward = 1;

    Map* map = nullptr;
    // The star row's Animator has the booleans "OneStar", "TwoStar", "ThreeStar" and the trigger "Reset".
    Node* starBar = nullptr;
    Node* txtTime = nullptr;  // each txt* carries a Text
    Node* txtLevel = nullptr;
    Node* txtBest = nullptr;
    Node* txt_life = nullptr;
    Node* txtRandom = nullptr;
    Node* txtHint = nullptr;
    Node* txt_coinsReward = nullptr;
    Node* btnNext = nullptr;
    Node* btnReplay = nullptr;
    Node* obj_life = nullptr;
    Node* gr_btn_win = nullptr;
    // The panel shown with the result (pn_win or pn_champion), hidden by hideParent.
    Node* shownPanel = nullptr;
    // True once the counting animation has shown the panel's buttons.
    bool countingDone = false;

    void showResult(int star, int score, int level, bool isVictory);
    void hideResult();
    void hideParent();

    static void setText(Node* node, const std::string& text);
    static std::string textOf(const Node* node);

  private:
    void setStars(int star);
    Routine counting(int score);
};
