// The message box of the play screen: the paid recovery offer, a plain message, or a yes/no question.
#pragma once

#include <string>

#include "screens/popup.h"

class MessagePopup : public Popup {
  public:
    Node* text = nullptr;
    Node* yes = nullptr;
    Node* no = nullptr;
    Node* confirm = nullptr;
    Node* numHint = nullptr;
    Node* numRandom = nullptr;
    Node* numCoin = nullptr;
    // The row of bonus items and the price, shown with the recovery offer only.
    Node* offer = nullptr;

    static constexpr const char* kRecoverTitle = "Try again";
    static constexpr const char* kRecoverText = "Play this level again from the start?";

    // The recovery offer, priced now.
    void showPopup();
    void showPopup(const std::string& mes);
    void showYesNo(const std::string& mes);
    // Without the click sound: the buttons that close it play their own.
    void hidePopup();

  private:
    void open(const std::string& mes, bool question, bool withOffer);
};

class Map;
struct UiBuilder;
// The recovery offer over the play screen; yes pays through the board's recovery.
MessagePopup* buildMessagePopup(UiBuilder& ui, Node* canvas, Map* map);
