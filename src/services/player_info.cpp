// PlayerInfo: the coin counter and the coin writer.
#include "services/player_info.h"

#include <string>

#include "persistence/custom_debug.h"
#include "persistence/key_table.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "platform/text.h"
#include "platform/ui_builder.h"
#include "play/game_static.h"

// Shows the stored coin count as text on a plate and writes new counts. build() makes the plate
// and its text, start() fills it and update() reads the store again each frame. saveCoin() is
// static and finds the scene's counter through GameStatic::playerInfo.
void PlayerInfo::updatePlayerCoin(int coin) {
    if (numCoin)
        if (Text* t = numCoin->get<Text>()) t->text = std::to_string(coin);
}

void PlayerInfo::saveCoin(int coin) {
    CustomDebug::Log("saveCoin :: " + std::to_string(coin));
    Save::setPlayerCoin(coin);
    PreferenceStore& s = Save::store();
    // Raised on each call, even when the count is the same as before.
    s.setInt(Keys::client_coin_version.name, Keys::read(s, Keys::client_coin_version) + 1);
    s.flush();
    // The count is read back from the store; without a counter in the scene the save still stands.
    if (Node* n = GameStatic::playerInfo.get())
        if (PlayerInfo* p = n->getBehaviour<PlayerInfo>()) p->updatePlayerCoin(Save::getPlayerCoin());
}

PlayerInfo* PlayerInfo::build(UiBuilder& ui, Node* parent, Vector3 at, float width) {
    // A light plate, set apart from the round buttons of the screen.
    Node* plate = ui.image("PlayerInfo", parent, "builtin/panel", at, {width, 52.0f, 0.0f}, Colour::white());
    ui.image("icon_coin", plate, "icon_coin", {-width / 2 + 28.0f, 0.0f, 0.0f}, {44.0f, 44.0f, 0.0f});
    PlayerInfo* p = plate->addBehaviour<PlayerInfo>();
    // Widths under 200 get size 26, as the play screen's 140 and 116 do; the default 200 gets 30.
    p->numCoin = ui.text("numCoin", plate, "0", {16.0f, 0.0f, 0.0f}, width < 200.0f ? 26 : 30,
                         Colour::fromBytes(60, 64, 82, 255));
    return p;
}

void PlayerInfo::start() {
    const int coin = Save::getPlayerCoin();
    CustomDebug::Log("PlayerCoin :: " + std::to_string(coin));
    updatePlayerCoin(coin);
}

void PlayerInfo::update() {
    updatePlayerCoin(Save::getPlayerCoin());
}
