// The shop: buying boosters with coins at the price boundary, the tabs, and the places that open it
// in the menu and on the play screen.
#include "screens/shop.h"

#include "play/item_move_random_to.h"
#include "screens/message_popup.h"
#include "screens/popup.h"
#include "screens/toast.h"
#include "screens_fixture.h"

namespace {

using play_test::onePairLevel;
using screens_test::ScreensFixture;

// Presses the shop's buttons on the menu and the play screen and compares the preference store,
// the visible tab and the toasts with what a purchase should leave. A test writes coins and item
// counts to the store first, then opens a screen, since the shop takes its displayed balance when
// it is built. Purchases go through a card's buy button or straight to `BuyItemBooster`; a
// shortfall shows as the coin tab becoming active. Helpers look up the shop on each call because
// reopening a screen builds a new one.
class ShopTest : public ScreensFixture {
  protected:
    StoreController2* shop() const { return StoreController2::instance.get(); }
    Node* item(const std::string& name) const { return shop()->panel_Booster->find(name); }
    int items(ItemController::ItemType t) const { return ItemController::getCount(t); }
};

// What the store held at each flush: coins and hints together, or the purchase was split.
class FlushRecorder : public MemoryPreferenceStore {
  public:
    // The default of -1 tells a missing key from a stored 0.
    void flush() override { seen.emplace_back(getInt("player_coin", -1), getInt("num_item_type_0", -1)); }
    std::vector<std::pair<int, int>> seen;
};

// Coins go from 30 to 18 and hints from 5 to 6 in a single flush. If each value were flushed on
// its own, a second entry would appear, and the first would show only one of the two changes.
TEST_F(ShopTest, APurchaseReachesTheStoreInOneFlush) {
    store.setInt("player_coin", 30);
    store.setInt("num_item_type_0", 5);
    openMain();
    ASSERT_NE(shop(), nullptr);
    FlushRecorder recorder;
    // Copies the whole-number preferences so the purchase sees the same balance through the
    // recorder; entries of other types are skipped.
    for (const PrefEntry& e : store.entries())
        if (const int* i = std::get_if<int>(&e.value)) recorder.setInt(e.key, *i);
    // Bound only after the menu is open, so nothing flushed while opening is counted.
    Save::bind(&recorder);
    item(StoreController2::kItemHint)->find("btnBuy")->get<Button>()->click();
    // Put back before the recorder, a local object, goes out of scope.
    Save::bind(&store);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0], std::make_pair(18, 6));
}

// Tests both sides of the price: with 12 coins a hint leaves 0 coins and one more hint, while with
// 11 both numbers stay and the coin tab opens instead.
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
        // Set before opening the menu, because the balance label checked at the end is filled when
        // the shop is built.
        store.setInt("player_coin", c.coins);
        openMain();
        ASSERT_NE(shop(), nullptr);
        EXPECT_FALSE(shop()->isCoinTab());
        // Item counts carry over from one case to the next, so the check is relative to the count
        // just before the click.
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

// Five coins are too few for a booster, so if the stray node or the null reached the price check,
// the coin tab would open and the last check would fail.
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
    // Counting the cards with a buy button proves that the loop really checked some packs;
    // children without one are skipped.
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
    store.setInt("num_item_type_0", 5);
    openMain();
    Popup* popup = shop()->node().getBehaviour<Popup>();
    EXPECT_EQ(textOf(find("Canvas/PlayerCoin/numCoin")), "30");
    find("Canvas/PlayerCoin")->get<Button>()->click();
    EXPECT_TRUE(popup->show);
    EXPECT_TRUE(shop()->isCoinTab());
    popup->hidePopup();
    // Gives the popup time to finish closing before it is opened again from the other button.
    stepSeconds(0.3);
    find("Canvas/btn_Shop")->get<Button>()->click();
    EXPECT_TRUE(popup->show);
    // The coin tab was open last, so this shows that the shop button selects the booster tab
    // itself.
    EXPECT_FALSE(shop()->isCoinTab());
    // A purchase shows on the counter the next frame.
    item(StoreController2::kItemHint)->find("btnBuy")->get<Button>()->click();
    step();
    EXPECT_EQ(textOf(find("Canvas/PlayerCoin/numCoin")), "18");
}

// Opens the shop twice for different reasons and checks the tab each time: a missing item leads to
// the boosters, missing coins to the coin packs.
TEST_F(ShopTest, ThePlayScreenOpensItWhenCoinsOrItemsRunShort) {
    putLevel("Misson", 1, onePairLevel(3.0f));
    open();
    Node* cover = play->pn_Shop;
    ASSERT_NE(cover, nullptr);
    // The shop sits inside the cover, so the cover's own active flag tells whether the shop is on
    // screen.
    ASSERT_EQ(shop()->node().parent(), cover);
    Popup* popup = shop()->node().getBehaviour<Popup>();

    // An item ran out: the booster tab, with the notice.
    store.setInt("num_item_type_0", 0);
    // The failed use reports false and opens the shop itself; the test presses no shop button.
    EXPECT_FALSE(ItemController::useHintItem());
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_FALSE(shop()->isCoinTab());
    // Stops the test if there is no toast, since the next line reads the first one.
    ASSERT_EQ(floatingToasts().size(), 1u);
    EXPECT_EQ(floatingToasts()[0]->infoText, ItemController::kNotEnoughItem);
    popup->hidePopup();
    stepSeconds(0.3);

    // A continue the player cannot pay for: the coin tab.
    stepSeconds(2.0);
    play->Button30s();
    play->ButtonBuyCoin();
    EXPECT_TRUE(cover->activeSelf());
    EXPECT_TRUE(shop()->isCoinTab());
}

// Both coin-short continues open the shop as every other place does: popped out in full, each time.
TEST_F(ShopTest, TheContinuesShortOfCoinsPopTheShopOutEveryTime) {
    putLevel("Misson", 1, onePairLevel(3.0f));
    store.setInt("player_coin", 0);
    open();
    Popup* popup = shop()->node().getBehaviour<Popup>();
    // Lambdas without captures convert to plain function pointers. The comma in the first two
    // makes both presses run in order: choose the continue, then try to buy it.
    struct Case {
        const char* name;
        void (*press)(MapPlay*);
    };
    const Case cases[] = {
        {"30 seconds", [](MapPlay* m) { m->Button30s(), m->ButtonBuyCoin(); }},
        {"one life", [](MapPlay* m) { m->Button1Life(), m->ButtonBuyCoin(); }},
        {"ice continue", [](MapPlay* m) { m->ButtonBuyCoinContinueClassic(); }},
    };
    // The second round reopens a popup that has already been closed once, which would expose state
    // left by the first closing.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.name) + " round " + std::to_string(round);
            c.press(play);
            stepSeconds(0.6);
            EXPECT_TRUE(play->pn_Shop->activeSelf()) << what;
            EXPECT_TRUE(popup->show) << what;
            EXPECT_TRUE(shop()->isCoinTab()) << what;
            // The scale is checked as well as the flags, because a popup can be marked as shown
            // and still be shrunk to nothing.
            EXPECT_NEAR(popup->animated().localScale.x, 1.0f, 0.01f) << what;
            popup->hidePopup();
            stepSeconds(0.6);
            // Closing must also switch off the cover, or it would remain over the play screen.
            EXPECT_FALSE(play->pn_Shop->activeSelf()) << what;
        }
    }
}

// On the play screen a bought item flies from its card to its button.
TEST_F(ShopTest, ABoughtItemFliesToItsButtonOnThePlayScreen) {
    putLevel("Misson", 1, onePairLevel());
    // Three boosters at 12 coins cost 36, so the balance never stops a purchase in this loop.
    store.setInt("player_coin", 100);
    open();
    for (const char* card : {"Item Hint", "Item Shuffle", "Item Magic Wand"}) {
        SCOPED_TRACE(card);
        shop()->BuyItemBooster(item(card));
        Node* canvas = find("Canvas");
        ItemMoveRandomTo* fly = nullptr;
        // The flying icon is found by its behaviour among the canvas children; nodes already
        // marked destroyed are passed over so an earlier icon is not picked up.
        for (Node* c : canvas->children())
            if (auto* f = c->getBehaviour<ItemMoveRandomTo>(); f && !c->isDestroyed()) fly = f;
        ASSERT_NE(fly, nullptr);
        Node* target = fly->targetObj.get();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->parent(), find("Canvas/objBottom"));
        EXPECT_EQ(fly->node().get<Image>()->picture, item(card)->find("icon")->get<Image>()->picture);
        // A checked reference, because the node is expected to be gone after the flight and a raw
        // pointer could not show that.
        NodeRef icon(&fly->node());
        stepSeconds(1.5);
        EXPECT_FALSE(icon.get()) << "arrived and gone";
    }
}

TEST_F(ShopTest, TheRecoveryOfferPaysOrSendsThePlayerToTheCoinTab) {
    struct Case {
        int coins;
        bool paid;
    };
    // A first recovery costs 5 with 5 or more coins; a later one 5 x (recoveries + 1).
    const Case cases[] = {{10, true}, {5, true}, {4, true}, {0, false}};
    for (const Case& c : cases) {
        store.setInt("player_coin", c.coins);
        // Only the case with no coins counts as a later recovery, with a price of 5 x (1 + 1) =
        // 10. The others are first recoveries: 10 coins become 5, and 5 become 0.
        GameStatic::countPlayAgain = c.coins == 0 ? 1 : 0;
        putLevel("Misson", 1, onePairLevel());
        open();
        Node* offer = GameStatic::recoverLifePopup.get();
        ASSERT_NE(offer, nullptr);
        MessagePopup* box = offer->child(0)->getBehaviour<MessagePopup>();
        box->showPopup();
        // Read after the popup is shown and then used for both the label and the payment, so the
        // player must be charged exactly the price displayed.
        const int price = GameStatic::coin_need_to_recover;
        EXPECT_EQ(textOf(box->numCoin), std::to_string(price));
        box->yes->get<Button>()->click();
        const std::string what = "coins " + std::to_string(c.coins);
        if (c.paid) {
            EXPECT_FALSE(offer->activeSelf()) << what;
            EXPECT_EQ(stored("player_coin"), c.coins - price) << what;
            EXPECT_FALSE(play->pn_Shop->activeSelf()) << what;
        } else {
            // A refused payment keeps the offer open and takes no coins, so the player can return
            // to it from the shop.
            EXPECT_TRUE(offer->activeSelf()) << what;
            EXPECT_EQ(stored("player_coin"), c.coins) << what;
            EXPECT_TRUE(play->pn_Shop->activeSelf()) << what;
            EXPECT_TRUE(shop()->isCoinTab()) << what;
            ASSERT_EQ(floatingToasts().size(), 1u);
            EXPECT_EQ(floatingToasts()[0]->infoText, RecoverPrice::kNotEnoughRuby);
        }
    }
}

}  // namespace
