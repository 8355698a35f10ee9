// The play screen's score and level line: "Score: " + score and "Lv: " + level.
#pragma once

#include "platform/behaviour.h"

class Node;

class ScoreBar : public Behaviour {
  public:
    Node* scoreTxt = nullptr;  // each carries a Text
    Node* levelTxt = nullptr;
    int score = 0;
    int level = 1;

    void start() override;

    void setInfo(int level, int score);
    void SetScore(int score);
    void setLevel(int level);

  private:
    void draw();
};
