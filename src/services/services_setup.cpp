// The services' start-up and scene extensions.
#include "services/services_setup.h"

#include "board/map.h"
#include "persistence/string_utils.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/game_static.h"
#include "play/play_seams.h"
#include "services/ads_manager.h"
#include "services/fb_manager.h"
#include "services/notifications_manager.h"
#include "services/player_info.h"

namespace {
const Colour kErrorInk = Colour::fromBytes(196, 84, 72, 255);

bool hasNode(const Node& at, const std::string& name) {
    for (const Node* c : at.children())
        if (c->name == name || hasNode(*c, name)) return true;
    return false;
}

// Under the video buttons of the two offer panels, hidden until a video fails to show.
void addVideoErrors(Engine& e, Node& root) {
    Map* map = nullptr;
    if (Node* n = root.find("Map")) map = n->getBehaviour<Map>();
    if (!map) return;
    UiBuilder ui{e};
    auto add = [&](const char* panel, const char* name, float y) -> Node* {
        Node* p = root.find(std::string("Canvas/") + panel);
        if (!p) return nullptr;
        Node* t = ui.text(name, p, StringUtils::video_not_ready, {0.0f, y, 0.0f}, 24, kErrorInk);
        t->setActive(false);
        return t;
    };
    // Each in the free line between the price and the buttons.
    map->error_load_video_1 = add("pn_1LifeOr30s", "error_load_video_1", -4.0f);
    map->error_load_video_2 = add("pn_continue_die_froze", "error_load_video_2", 20.0f);
}

// Top right of the menu, unless the menu or the shop brought one.
void addCoinCounter(Engine& e, Node& root) {
    Node* canvas = root.find("Canvas");
    if (!canvas || hasNode(root, "PlayerInfo") || hasNode(root, "PlayerCoin")) return;
    UiBuilder ui{e};
    PlayerInfo::build(ui, canvas, {520.0f, 320.0f, 0.0f});
}
// On the play screen's top bar, in the gap between the sound mark and the countdown, so a player
// offered a paid continue sees what they hold.
void addPlayCoinCounter(Engine& e, Node& root) {
    Node* top = root.find("Canvas/TopBar");
    Node* items = root.find("Canvas/objBottom");
    if (!top || hasNode(*top, "PlayerInfo") || (items && hasNode(*items, "PlayerInfo"))) return;
    UiBuilder ui{e};
    // The play screen keeps a slot for it, placed with the rest of its bars: on the top bar, or on
    // the item bar when the top bar is narrow.
    const Node* slot = top->find("coin_slot");
    if (!slot && items) slot = items->find("coin_slot");
    Node* parent = slot ? slot->parent() : top;
    // Narrower on the item bar, whose column is 124 wide.
    PlayerInfo* counter =
        PlayerInfo::build(ui, parent, slot ? slot->localPosition : Vector3(-393.0f, 0.0f, 0.0f),
                          parent == top ? 140.0f : 116.0f);
    // As on the menu, the coins lead to the shop's coin tab.
    Engine* engine = &e;
    counter->node().add<Button>().addListener([engine] {
        PlaySeams::buttonClick(engine->audio());
        PlaySeams::storePopup();
    });
    // Only this reference: publishing the whole set again would drop what the popups put there.
    if (Node* n = root.find("GameStatic"))
        if (GameStatic* state = n->getBehaviour<GameStatic>()) state->objects.playerInfo = &counter->node();
    GameStatic::playerInfo = &counter->node();
}
}  // namespace

void registerServiceExtensions(Engine& engine) {
    engine.scenes().addExtension("GamePlay", addVideoErrors);
    engine.scenes().addExtension("GamePlay", addPlayCoinCounter);
    engine.scenes().addExtension("Main", addCoinCounter);
}

void installServiceManagers(Engine& engine) {
    AdsGate::install(AdsManager::install(engine));
    NotificationsManager::install(engine);
    FBManager::install(engine);
}
