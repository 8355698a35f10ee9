// The popups' places in "Main" and "GamePlay", and the seams they answer.
#include "screens/popup_screens.h"

#include "board/map.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/game_static.h"
#include "play/item_controller.h"
#include "play/map_play.h"
#include "play/play_scene.h"
#include "play/play_seams.h"
#include "screens/daily_gift.h"
#include "screens/input_name.h"
#include "screens/level_seams.h"
#include "screens/menu_energy_bar.h"
#include "screens/message_popup.h"
#include "screens/popup.h"
#include "screens/press_button.h"
#include "screens/rating.h"
#include "screens/screen_calls.h"
#include "screens/shop.h"
#include "screens/shop_coin_counter.h"
#include "screens/toast.h"

Popup* shopPopup() {
    StoreController2* shop = StoreController2::instance.get();
    return shop ? shop->node().getBehaviour<Popup>() : nullptr;
}

namespace {

Node* toastContainer(UiBuilder& ui, Node* canvas) {
    Node* box = ui.node("ToastPool", canvas, {});
    GameStatic::toastPool = box;
    return box;
}

void buildMainExtras(Engine& e, Node& root) {
    Node* canvas = root.find("Canvas");
    if (!canvas) return;
    UiBuilder ui{e};
    // The left column's shop button and the coin counter at the top right, both into the shop.
    Node* shopButton = ui.iconButton("btn_Shop", canvas, "icon_cart", {-560.0f, 180.0f, 0.0f}, [] {
        if (Popup* p = shopPopup()) p->ButtonShopItem();
    });
    shopButton->get<Image>()->picture = "button_round";
    PressButton::bind(shopButton);
    Node* counter = ui.image("PlayerCoin", canvas, "builtin/panel", {520.0f, 320.0f, 0.0f},
                             {200.0f, 40.0f, 0.0f}, Colour::fromBytes(250, 247, 240, 235));
    counter->add<Button>().addListener([] {
        if (Popup* p = shopPopup()) p->ButtonAddCoin();
    });
    ui.image("icon", counter, "icon_coin", {-72.0f, 0.0f, 0.0f}, {34.0f, 34.0f, 0.0f});
    ShopCoinCounter* coins = counter->addBehaviour<ShopCoinCounter>();
    coins->numCoin = ui.text("numCoin", counter, "0", {12.0f, 0.0f, 0.0f}, 26);
    // Beside the coins and carried by their plate, so the two stay together wherever the bar goes.
    buildMenuEnergyBar(ui, counter, {-230.0f, 0.0f, 0.0f});

    buildDailyGift(ui, canvas);
    Node* cover = nullptr;
    buildShop(ui, canvas, &cover);
    GameStatic::store = cover;
    InputName* nameBox = buildInputName(ui, canvas);
    GameStatic::inputName = nameBox->cover();
    // The player's name at the top left, opening the box that changes it.
    buildNamePlate(ui, canvas, {-510.0f, 320.0f, 0.0f}, nameBox);
    toastContainer(ui, canvas);
}

void buildPlayExtras(Engine& e, Node& root) {
    Node* canvas = root.find("Canvas");
    Node* mapNode = root.find("Map");
    Map* map = mapNode ? mapNode->getBehaviour<Map>() : nullptr;
    if (!canvas) return;
    UiBuilder ui{e};
    MessagePopup* message = buildMessagePopup(ui, canvas, map);
    GameStatic::recoverLifePopup = message->cover();
    GameStatic::messagePopup = message->cover();
    Node* cover = nullptr;
    buildShop(ui, canvas, &cover);
    GameStatic::store = cover;
    if (MapPlay* play = map ? MapPlay::of(*map) : nullptr) play->pn_Shop = cover;
    buildRating(ui, canvas);
    toastContainer(ui, canvas);
}

}  // namespace

void registerPopupScreens(Engine& engine) {
    ToastManager::engine = &engine;
    ToastManager::reset();
    registerToastPrefab(engine.prefabs());
    // The notices, the shop, the rating panel and the level popup answer the lower layers' calls.
    ScreenCalls::use(&ScreenCalls::Parts::popups);

    engine.scenes().addExtension("Main", buildMainExtras);
    engine.scenes().addExtension(kPlaySceneName, buildPlayExtras);
}
