// Panels that pop out of a dimming cover and sink back into it: shop, gift, rating, message boxes.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/routine.h"

class Animator;
class Node;
struct UiBuilder;

class Popup : public Behaviour {
  public:
    // The cover stays up this long after closing starts, so the closing clip can be seen.
    static constexpr float kHideDelay = 0.2f;

    bool show = false;

    void awake() override;

    // The cover is the panel's parent.
    Node* cover() const;
    // The node the open and close clips move.
    Node& animated() const;
    void showPopup();
    // With the click sound; for the panel's own close button.
    void hidePopup();
    void hideParent();
    // Open the shop on its coin tab / booster tab (this node must carry the shop).
    void ButtonAddCoin();
    void ButtonShopItem();

    // The pop-out and sink-back clips; they run on real time because panels open over a paused game.
    static void addClips(Animator& animator);

    // Closing without the click sound.
    void hideQuietly();

  private:
    Routine hideLater();
    RoutineHandle pendingHide_;
};

// A full-screen dimming cover (hidden) holding a rounded panel that carries a T (a Popup).
template <class T>
T* buildPopup(UiBuilder& ui, Node* canvas, const char* coverName, const char* panelName,
              const std::string& title, float width, float height);

#include "screens/popup_build.h"
