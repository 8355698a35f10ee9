// StoreController2: tabs, the booster purchase and the shop's layout.
#include "screens/shop.h"

#include <array>

#include "persistence/game_config.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/item_controller.h"
#include "play/item_move_random_to.h"
#include "play/play_seams.h"
#include "screens/popup.h"
#include "screens/press_button.h"

namespace {
// A missing node and a node without a Toggle both give null, so callers can treat an absent tab as
// one that is off.
Toggle* toggleOf(Node* n) {
    return n ? n->get<Toggle>() : nullptr;
}
void setToggle(Node* n, bool on) {
    if (Toggle* t = toggleOf(n)) t->set(on);
}
void setText(Node* n, const std::string& s) {
    if (n)
        if (Text* t = n->get<Text>()) t->text = s;
}
}  // namespace

void StoreController2::fillTexts() {
    setText(costHint, priceText(GameConfig::price_hint));
    setText(costMagic, priceText(GameConfig::price_magic));
    setText(costRandom, priceText(GameConfig::price_random));
    setText(txt_coins, std::to_string(Save::getPlayerCoin()));
}

// Without a coin tab this is false, which leaves the booster page as the default.
bool StoreController2::isCoinTab() const {
    Toggle* t = toggleOf(tgl_Coins);
    return t && t->isOn;
}

// Polled, because code elsewhere may flip the coin toggle directly without calling showPage.
void StoreController2::update() {
    showPage();
}

// The coin toggle alone decides the page; the booster toggle only affects the tab colours. With
// both off, the booster page shows and neither tab is lit.
void StoreController2::showPage() {
    const bool coins = isCoinTab();
    // Others switch the coin tab on alone (the board does when coins run short): the tabs stay a pair.
    if (coins) setToggle(tgl_Booster, false);
    if (panel_Coins) panel_Coins->setActive(coins);
    if (panel_Booster) panel_Booster->setActive(!coins);
    // The chosen tab stands out; the other rests.
    for (Node* tab : {tgl_Coins, tgl_Booster})
        if (tab)
            if (Image* i = tab->get<Image>()) {
                const bool on = toggleOf(tab) && toggleOf(tab)->isOn;
                // The colour is rewritten on each pass, so the tab's own alpha is carried over;
                // otherwise a fade applied to it would be lost.
                const float a = i->colour.a;
                i->colour = on ? ui_look::kButton : ui_look::kButtonAlt;
                i->colour.a = a;
            }
}

void StoreController2::selectCoinTab() {
    setToggle(tgl_Coins, true);
    setToggle(tgl_Booster, false);
    showPage();
}

// The coin toggle has to be off before showPage runs, since showPage switches the booster toggle
// off whenever the coin one is on.
void StoreController2::selectBoosterTab() {
    setToggle(tgl_Coins, false);
    setToggle(tgl_Booster, true);
    showPage();
}

// The item is the shop card itself, recognised by its node name, so the names given in
// buildBoosterPage and the constants compared here must stay the same. Each known name sets price,
// add and button together, and the rest of the method is common to all three.
void StoreController2::BuyItemBooster(Node* item) {
    PlaySeams::buttonClick(engine().audio());
    if (!item) return;
    int price = 0;
    void (*add)(int) = nullptr;
    const char* button = nullptr;  // the play screen's button of the item
    if (item->name == kItemMagicWand) {
        price = GameConfig::price_magic;
        add = ItemController::addMagicWandItem;
        button = "Canvas/objBottom/btn_MagicWand";
    } else if (item->name == kItemShuffle) {
        price = GameConfig::price_random;
        add = ItemController::addRandomItem;
        button = "Canvas/objBottom/btn_random";
    } else if (item->name == kItemHint) {
        price = GameConfig::price_hint;
        add = ItemController::addHintItem;
        button = "Canvas/objBottom/btn_hint";
    } else {
        // An unknown card leaves before any coins are read or spent.
        return;
    }
    // Read from the save, not from the label, which may show an older balance.
    const int coins = Save::getPlayerCoin();
    // A balance equal to the price is enough: 50 coins buy an item priced 50 and leave 0, while 49
    // store nothing and turn the shop to the coin tab.
    if (coins < price) {
        selectCoinTab();
        return;
    }
    // Lives until the method returns, so the coin write and the item grant both fall inside it.
    Save::EventScope purchase;
    Save::setPlayerCoin(coins - price);
    Save::store().flush();
    add(1);
    // On the play screen the bought item flies from its card to its button.
    Node* target = engine().sceneRoot().find(button);
    // The flight is decoration: the purchase is already done, so a scene without that button, or a
    // card without its picture, just skips it.
    Node* icon = item->find("icon");
    if (target && icon)
        if (const Image* picture = icon->get<Image>())
            ItemMoveRandomTo::spawn(engine().sceneRoot().find("Canvas"), picture->picture, picture->size,
                                    icon->position(), target);
}

namespace {

// The tabs stand on the cover beside the panel (which sits at the cover's centre), where the play
// screen's board looks for the coin tab when it opens the shop.
void buildTabs(UiBuilder& ui, Node* cover, StoreController2* shop) {
    auto tab = [&](const char* name, const char* label, float x) {
        // At 220 wide and centred on -125 and 125, the tabs leave a gap of 30 between them. The
        // callback is empty because each tab gets its own listener below.
        Node* t = ui.button(name, cover, label, {x, 128.0f, 0.0f}, {}, {220.0f, 60.0f, 0.0f});
        t->add<Toggle>();
        return t;
    };
    shop->tgl_Coins = tab("tgl_Coin", "Coins", -125.0f);
    shop->tgl_Booster = tab("tgl_Booster", "Boosters", 125.0f);
    // One tab is always chosen: the touched one comes on and switches the other off.
    shop->tgl_Coins->get<Button>()->addListener([shop] {
        PlaySeams::buttonClick(shop->engine().audio());
        shop->selectCoinTab();
    });
    shop->tgl_Booster->get<Button>()->addListener([shop] {
        PlaySeams::buttonClick(shop->engine().audio());
        shop->selectBoosterTab();
    });
}

// Fills the shop's cost fields with empty labels; fillTexts writes the prices into them later.
void buildBoosterPage(UiBuilder& ui, Node* panel, StoreController2* shop) {
    Node* page = ui.node("panel_Booster", panel, {0.0f, -75.0f, 0.0f});
    shop->panel_Booster = page;
    struct Row {
        const char* name;
        const char* icon;
        const char* label;
        // Points at the shop's own field, so the loop can store each new label where fillTexts
        // looks for it.
        Node** cost;
    };
    const std::array<Row, 3> rows{
        {{StoreController2::kItemHint, "icon_hint", "Hint", &shop->costHint},
         {StoreController2::kItemShuffle, "icon_shuffle", "Shuffle", &shop->costRandom},
         {StoreController2::kItemMagicWand, "icon_wand", "Magic Wand", &shop->costMagic}}};
    // Cards 200 wide at -225, 0 and 225 leave gaps of 25.
    float x = -225.0f;
    for (const Row& r : rows) {
        Node* card = ui.image(r.name, page, "builtin/panel", {x, 0.0f, 0.0f}, {200.0f, 250.0f, 0.0f},
                              Colour::fromBytes(238, 244, 241));
        // BuyItemBooster finds this child by the name "icon" to get the picture, size and starting
        // point of the flight.
        ui.image("icon", card, r.icon, {0.0f, 65.0f, 0.0f}, {80.0f, 80.0f, 0.0f});
        ui.text("name", card, r.label, {0.0f, 5.0f, 0.0f}, 26);
        Node* price = ui.node("price", card, {0.0f, -35.0f, 0.0f});
        *r.cost = ui.text("cost", price, "", {-8.0f, 0.0f, 0.0f}, 28);
        ui.image("coin", price, "icon_coin", {26.0f, 0.0f, 0.0f}, {32.0f, 32.0f, 0.0f});
        // Captures the card pointer and not r, which refers into a local array that is gone by the
        // time the button is pressed.
        Node* buy = ui.button("btnBuy", card, "Buy", {0.0f, -90.0f, 0.0f},
                              [shop, card] { shop->BuyItemBooster(card); }, {150.0f, 56.0f, 0.0f});
        PressButton::bind(buy);
        x += 225.0f;
    }
}

void buildCoinPage(UiBuilder& ui, Node* panel, StoreController2* shop) {
    Node* page = ui.node("panel_Coins", panel, {0.0f, -75.0f, 0.0f});
    shop->panel_Coins = page;
    const std::array<int, 5> packs{GameConfig::pack1, GameConfig::pack2, GameConfig::pack3, GameConfig::pack4,
                                   GameConfig::pack5};
    // Five cards 124 wide, 134 apart, run from -268 to 268 with the third at 0.
    float x = -268.0f;
    int k = 1;
    for (int amount : packs) {
        // k goes up here, before the icon size below uses it: pack1 gets an icon of 30 + 6 * 2 =
        // 42 and pack5 one of 30 + 6 * 6 = 66, so bigger packs show bigger coins.
        const std::string name = "pack" + std::to_string(k++);
        Node* card = ui.image(name.c_str(), page, "builtin/panel", {x, 20.0f, 0.0f}, {124.0f, 200.0f, 0.0f},
                              Colour::fromBytes(238, 241, 244));
        ui.image("icon", card, "icon_coin", {0.0f, 60.0f, 0.0f}, {30.0f + 6.0f * k, 30.0f + 6.0f * k, 0.0f});
        ui.text("amount", card, std::to_string(amount), {0.0f, 5.0f, 0.0f}, 28);
        // A resting, untouchable button: there is no way to pay in this build.
        Node* off =
            ui.button("btnBuy", card, "", {0.0f, -50.0f, 0.0f}, {}, {104.0f, 44.0f, 0.0f}, ui_look::kMuted);
        off->get<Button>()->interactable = false;
        ui.text("label", off, "Soon", {}, 22, Colour::white());
        x += 134.0f;
    }
    // kNotAvailable is a plain C string, so the other half must be a std::string for + to join
    // them.
    ui.text("note", page, StoreController2::kNotAvailable + std::string(": coin packs cannot be bought yet"),
            {0.0f, -120.0f, 0.0f}, 22, ui_look::kMuted);
}

}  // namespace

// Pages and tabs are built first, then a tab is chosen and the texts are filled, because those
// last steps work through the node pointers the builders store in the shop.
StoreController2* buildShop(UiBuilder& ui, Node* canvas, Node** cover) {
    Popup* popup = buildPopup<Popup>(ui, canvas, "pn_Shop", "Shop", "Shop", 860.0f, 600.0f);
    Node* panel = &popup->node();
    // Puts the title at the same height as the balance box.
    if (Node* title = panel->find("title")) title->localPosition.y = 205.0f;
    StoreController2* shop = panel->addBehaviour<StoreController2>();

    Node* balance = ui.image("balance", panel, "builtin/panel", {-235.0f, 205.0f, 0.0f},
                             {150.0f, 46.0f, 0.0f}, Colour::fromBytes(236, 240, 238));
    ui.image("coin", balance, "icon_coin", {-48.0f, 0.0f, 0.0f}, {32.0f, 32.0f, 0.0f});
    shop->txt_coins = ui.text("txt_coins", balance, "0", {12.0f, 0.0f, 0.0f}, 26);

    buildBoosterPage(ui, panel, shop);
    buildCoinPage(ui, panel, shop);
    Node* close = ui.iconButton(
        "btnClose", panel, "icon_close", {335.0f, 225.0f, 0.0f}, [popup] { popup->hidePopup(); }, 64.0f);
    PressButton::bind(close);
    buildTabs(ui, popup->cover(), shop);
    // Opens on the boosters and hides the coin page at once, without waiting for the first update.
    shop->selectBoosterTab();
    // Has to follow buildBoosterPage: setText skips null labels silently, so an earlier call would
    // leave the prices blank.
    shop->fillTexts();
    if (cover) *cover = popup->cover();
    return shop;
}
