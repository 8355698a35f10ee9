// The shop: buying boosters with coins at the price boundary, the tabs, and the places that open it
// in the menu and on the play screen.
#include "screens/shop.h"

#include "screens/popup.h"
#include "screens/toast.h"
#include "screens_fixture.h"

namespace {

using play_test::onePairLevel;
using screens_test::ScreensFixture;

class ShopTest : public ScreensFixture {
  protected:
    StoreController2* shop() const { return StoreController2::instance.get(); }
    Node* item(const std::string& name) const { return shop()->panel_Booster->find(name); }
    int items(ItemController::ItemType t) const { return ItemController::getCount(t); }
};

TEST_F(ShopTest, ABoosterCostsTwelveCoinsAndAShortfallOpensTheCoinTab) {
    using T = ItemController::ItemType;
    struct Case {
        const char* item;
        T type;
        int coins;
        bool bought;
    };
    const Case cases[] = {
        {StoreController2::kItemHint, T::hint, 12, true},
        {StoreController2::kItemHint, T::hint, 11, false},
        {StoreController2::kItemShuffle, T::random, 12, true},
        {StoreController2::kItemShuffle, T::random, 11, false},
        {StoreController2::kItemMagicWand, T::magicWand, 40, true},
        {StoreController2::kItemMagicWand, T::magicWand, 0, false},
    };
    for (const Case& c : cases) {
        store.setInt("player_coin", c.coins);
        openMain();
        ASSERT_NE(shop(), nullptr);
        EXPECT_FALSE(shop()->isCoinTab());
        const int before = items(c.type);
        Node* card = item(c.item);
        ASSERT_NE(card, nullptr) << c.item;
        card->find("btnBuy")->get<Button>()->click();
        step();
        const std::string what = std::string(c.item) + " with " + std::to_string(c.coins);
        EXPECT_EQ(stored("player_coin"), c.bought ? c.coins - 12 : c.coins) << what;
        EXPECT_EQ(items(c.type), before + (c.bought ? 1 : 0)) << what;
        EXPECT_EQ(shop()->isCoinTab(), !c.bought) << what;
        EXPECT_EQ(shop()->panel_Coins->activeSelf(), !c.bought) << what;
        EXPECT_EQ(shop()->panel_Booster->activeSelf(), c.bought) << what;
        // The shop's own balance is the one it was made with.
        EXPECT_EQ(textOf(shop()->txt_coins), std::to_string(c.coins)) << what;
    }
}

TEST_F(ShopTest, AnUnknownItemDoesNothingAtAll) {
    store.setInt("player_coin", 5);
    openMain();
    Node* stray = engine.createNode("Item Energy", find("Canvas"));
    shop()->BuyItemBooster(stray);
    shop()->BuyItemBooster(nullptr);
    EXPECT_EQ(stored("player_coin"), 5);
    EXPECT_FALSE(shop()->isCoinTab());
}

TEST_F(ShopTest, PricesCarryThreeBlanksAndCoinPacksCannotBeBought) {
    openMain();
    for (Node* cost : {shop()->costHint, shop()->costRandom, shop()->costMagic})
        EXPECT_EQ(textOf(cost), "12   ");
    int packs = 0;
    for (Node* card : shop()->panel_Coins->children()) {
        Node* buy = card->find("btnBuy");
        if (!buy) continue;
        ++packs;
        EXPECT_FALSE(buy->get<Button>()->interactable) << card->name;
    }
    EXPECT_EQ(packs, 5);
    EXPECT_EQ(textOf(shop()->panel_Coins->find("pack5/amount")), "1200");
}

TEST_F(ShopTest, TheMenuOpensItFromTheShopButtonAndTheCoinCounter) {
    store.setInt("player_coin", 30);
    openMain();
    Popup* popup = shop()->node().getBehaviour<Popup>();
    EXPECT_EQ(textOf(find("Canvas/PlayerCoin/numCoin")), "30");
    find("Canvas/PlayerCoin")->get<Button>()->click();
    EXPECT_TRUE(popup->show);
    EXPECT_TRUE(shop()->isCoinTab());
    popup->hidePopup();
    stepSeconds(0.3);
    find("Canvas/btn_Shop")->get<Button>()->click();
    EXPECT_TRUE(popup->show);
    EXPECT_FALSE(shop()->isCoinTab());
    // A purchase shows on the counter the next frame.
    item(StoreController2::kItemHint)->find("btnBuy")->get<Button>()->click();
    step();
    EXPECT_EQ(textOf(find("Canvas/PlayerCoin/numCoin")), "18");
}

TEST_F(ShopTest, ThePlayScreenOpensItWhenCoinsOrItemsRunShort) {
    putLevel("Misson", 1, onePairLevel(3.0f));
    open();
    Node* cover = map->pn_Shop;
    ASSERT_NE(cover, nullptr);
    ASSERT_EQ(shop()->node().parent(), cover);
    Popup* popup = shop()->node().getBehaviour<Popup>();

    // An item ran out: the booster tab, with the notice.
    store.setInt("num_item_type_0", 0);
    EXPECT_FALSE(ItemController::useHintItem());
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_FALSE(shop()->isCoinTab());
    ASSERT_EQ(floatingToasts().size(), 1u);
    EXPECT_EQ(floatingToasts()[0]->infoText, ItemController::kNotEnoughItem);
    popup->hidePopup();
    stepSeconds(0.3);

    // A continue the player cannot pay for: the coin tab.
    stepSeconds(2.0);
    map->Button30s();
    map->ButtonBuyCoin();
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_TRUE(shop()->isCoinTab());
}

TEST_F(ShopTest, ARefusedRecoveryOpensTheCoinTabWithItsNotice) {
    putLevel("Misson", 1, onePairLevel());
    open();
    GameStatic::coin_need_to_recover = 5;
    map->recoverLifeOnClick();
    EXPECT_TRUE(map->pn_Shop->activeSelf());
    EXPECT_TRUE(shop()->isCoinTab());
    ASSERT_EQ(floatingToasts().size(), 1u);
    EXPECT_EQ(floatingToasts()[0]->infoText, RecoverPrice::kNotEnoughRuby);
    ASSERT_NE(GameStatic::recoverLifePopup.get(), nullptr);
}

}  // namespace
