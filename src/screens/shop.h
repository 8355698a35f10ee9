// Declares StoreController2 (the game's own name): the shop.
// The shop popup: a coin tab with the coin packs and a booster tab where coins buy items.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/node_ref.h"

class Node;
class Popup;
struct UiBuilder;

class StoreController2 : public Behaviour {
  public:
    // The shop of the current scene.
    static inline Ref<StoreController2> instance;

    Node* tgl_Coins = nullptr;
    Node* tgl_Booster = nullptr;
    Node* panel_Coins = nullptr;
    Node* panel_Booster = nullptr;
    Node* costHint = nullptr;
    Node* costMagic = nullptr;
    Node* costRandom = nullptr;
    Node* txt_coins = nullptr;

    static constexpr const char* kItemHint = "Item Hint";
    static constexpr const char* kItemShuffle = "Item Shuffle";
    static constexpr const char* kItemMagicWand = "Item Magic Wand";
    // No payment service here: the packs are shown but cannot be bought.
    static constexpr const char* kNotAvailable = "Not available";

    static std::string priceText(int price) { return std::to_string(price) + "   "; }

    void awake() override { instance = this; }
    // The prices and the balance as they are when the shop is made; the balance is not redrawn later.
    void fillTexts();
    // The page follows the coin toggle (whoever switched it).
    void update() override;
    void showPage();

    void BuyItemBooster(Node* item);
    void selectCoinTab();
    void selectBoosterTab();
    bool isCoinTab() const;
};

// The shop under the canvas: its cover is returned in *cover (what the play screen calls pn_Shop).
StoreController2* buildShop(UiBuilder& ui, Node* canvas, Node** cover = nullptr);
