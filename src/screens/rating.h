// Declares menuRate (the game's own name): the rating panel.
// The rating panel offered after every tenth win until the player picks a star; four or five stars
// open the game's store page.
#pragma once

#include <array>

#include "platform/behaviour.h"
#include "platform/node_ref.h"

class Popup;
struct UiBuilder;

class menuRate : public Behaviour {
  public:
    static inline Ref<menuRate> instance;
    static constexpr float kCloseDelay = 0.5f;

    Popup* panelRate = nullptr;
    std::array<Node*, 5> starYellow{};

    void awake() override { instance = this; }

    void show();
    void StarRate(int id);
    void ButtonCancel();
    // The stored choice makes the offer permanent history.
    static bool hasRated();

  private:
    bool choosing_ = false;
};

menuRate* buildRating(UiBuilder& ui, Node* canvas);
