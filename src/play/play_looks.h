// Small looks of the play screen's controls: a pulsing glow, the armed magic wand, the counter's icon.
#pragma once

#include "persistence/play_modes.h"
#include "platform/behaviour.h"

class Map;
class Node;

// Breathes the node's scale and its picture's opacity, so a ring or glow draws the eye.
class Pulse : public Behaviour {
  public:
    float period = 0.9f;  // seconds
    float grow = 0.12f;   // share of the scale added at the top of a breath
    float fade = 0.35f;   // share of the opacity taken at the bottom of a breath

    void update() override;

  private:
    float age_ = 0.0f;
};

// The wand button while the wand is armed: a glow around it and a pressed look, until the wand pair is
// removed or the board drops the wand.
class WandArmedLook : public Behaviour {
  public:
    static constexpr float kPressedScale = 0.9f;
    Map* map = nullptr;
    Node* glow = nullptr;

    void update() override;
    bool isShowingArmed() const { return armed_; }

  private:
    bool armed_ = false;
};

// The glow node under the button (hidden until armed) and the look that drives it.
WandArmedLook* addWandArmedLook(Node& button, Map* map);

// The top bar's counter of automatic reshuffles: in classic play they are the run's lives.
const char* reshuffleCounterIcon(PlayMode modePlay);

// The time bonus of a cleared board rising beside the result panel's score ("+30"); nothing for 0.
void popTimeBonus(Map& map, int bonus);
