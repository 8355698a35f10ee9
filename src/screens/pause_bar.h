// The play screen's pause panel: holds the board, the countdown and the effects while it is open.
#pragma once

#include "board/map_state.h"
#include "platform/behaviour.h"

class Animator;
class Map;
class Node;
struct UiBuilder;

class PauseBar : public Behaviour {
  public:
    Node* levelText = nullptr;
    Node* scoreText = nullptr;
    Node* cover = nullptr;  // the dimmed layer the panel sits in; the board's pn_Setting
    Map* map = nullptr;

    static constexpr float kHideDelay = 0.2f;

    void showResult();
    void hideResult();
    void hideParent();
    // The Resume button: what the board's own resume does, with the panel closing as it should.
    void resume();

    bool isHolding() const { return holding_; }

    // The cover may also be shown or hidden by the board itself (the pause button, leaving the
    // screen, the classic restart's Back): the panel holds and lets go of play with it.
    void onEnable() override;
    void onDisable() override;

  private:
    void hold();
    void release();

    bool holding_ = false;
    bool timerWasRunning_ = false;
    MapState stateBefore_ = MapState::playing;
};

// The "showpause" and "hidepause" states of a panel that opens while the game clock stands still.
void addPausePanelClips(Animator& animator);

// Builds the cover with its panel under canvas, hidden, and hands it to the board as pn_Setting.
PauseBar* buildPauseBar(UiBuilder& ui, Node* canvas, Map* map);
