// The two online screens: a card that says there is no online service, and the way back.
#include "screens/online_scenes.h"

#include "persistence/string_utils.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/play_seams.h"
#include "screens/loading_scene.h"
#include "screens/popup_fade.h"
#include "screens/press_button.h"

namespace {
// Home through the scene's loader, as the back key does; without one, straight there.
void backToMain(Engine& e) {
    PlaySeams::buttonClick(e.audio());
    if (LoadingScene* loader = LoadingScene::loadingScreen.get())
        loader->loadMain();
    else if (e.scenes().activeScene() != StringUtils::scene_main)
        e.scenes().loadAsync(StringUtils::scene_main);
}
}  // namespace

void buildOnlineScene(Engine& e, Node& root, const std::string& title) {
    UiBuilder ui{e};
    ui.backdrop(root, "Bg/3");
    Node* canvas = ui.node("Canvas", &root, {});
    canvas->add<Canvas>();
    Node* card =
        ui.image("OnlineCard", canvas, "panel", {0.0f, 0.0f, 0.0f}, {640.0f, 360.0f, 0.0f}, ui_look::kPanel);
    ui.text("txt_Title", card, title, {0.0f, 120.0f, 0.0f}, 48);
    ui.image("icon", card, "icon_lock", {0.0f, 40.0f, 0.0f}, {72.0f, 72.0f, 0.0f});
    Node* message = ui.text("txt_Message", card, kNoOnlineService, {0.0f, -30.0f, 0.0f}, 26, ui_look::kMuted);
    message->get<Text>()->size = Vector3(560.0f, 70.0f, 0.0f);
    Engine* engine = &e;
    PressButton::bind(ui.button("btn_Back", card, "Main menu", {0.0f, -120.0f, 0.0f},
                                [engine] { backToMain(*engine); }, {240.0f, 72.0f, 0.0f}));
    // The card comes up softly over the backdrop, as the loading cover leaves.
    card->addBehaviour<PopupFade>()->fadeInOnStart = true;
}

void registerOnlineScenes(Engine& e) {
    e.scenes().registerScene(StringUtils::scene_online_menu,
                             [](Engine& engine, Node& root) { buildOnlineScene(engine, root, "Online"); });
    e.scenes().registerScene(StringUtils::scene_play_on, [](Engine& engine, Node& root) {
        buildOnlineScene(engine, root, "Online play");
    });
}
