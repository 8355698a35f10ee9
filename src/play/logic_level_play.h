// LogicLevelPlay: the level operations of the play screen on its LogicLevel: choosing the level and
// starting its countdown, the score on the bars, the time bonus and the rewards of a won level.
#pragma once

#include "platform/behaviour.h"

class LogicLevel;

class LogicLevelPlay : public Behaviour {
  public:
    // The level's rules object these operations act on; the play screen sets it (its map with it).
    LogicLevel* logic = nullptr;

    void setLevel(int level);
    void nextLevel();
    void replay();
    void setLevelForTutorial();
    void setScore(int score);
    void updateScore(int delta);
    // The time bonus of the countdown's remaining seconds.
    int getScoreBonus() const;
    // Draws the level's rewards: hints and reshuffles shown on the result panel and added to the
    // counts, energy added.
    void collectReward();
};
