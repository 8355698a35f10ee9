// The scene loader.
#include "screens/loading_scene.h"

#include <cmath>

#include "persistence/custom_debug.h"
#include "persistence/game_config.h"
#include "persistence/key_table.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "persistence/string_utils.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/game_static.h"

void LoadingScene::awake() {
    loadingScreen = this;
}

void LoadingScene::update() {
    // Stays null until a background load has been accepted. After that the finished load is still
    // read each frame, which keeps the text and bar at its last progress.
    if (!async) return;
    const float p = async->progress();
    if (Node* t = loadingText.get()) {
        if (Text* text = t->get<Text>()) text->text = progressText(p);
    }
    if (Node* f = fill.get()) {
        if (Image* image = f->get<Image>()) image->fillAmount = p;
    }
}

// Rounds down, so 0.996 reads 99 and the text does not claim 100 before the load is practically
// there.
std::string LoadingScene::progressText(float progress) {
    // A hair of slack so that 0.9 in single precision (0.8999999...) still reads 90.
    const int percent = static_cast<int>(std::floor(progress * 100.0f + 1e-3f));
    return StringUtils::loading + std::to_string(percent) + "%";
}

bool LoadingScene::isActive(const std::string& scene) const {
    return engine().scenes().activeScene() == scene;
}

void LoadingScene::showCover() {
    if (Node* b = background.get()) b->setActive(true);
}

// Checks run from cheapest to final: the guard scene, then a matching load still under way, then
// the request itself. A background request for a different target passes the second check and
// replaces async.
void LoadingScene::loadScene(const std::string& guard, const std::string& target, LoadMode mode, bool cover) {
    if (isActive(guard)) return;
    // Already on its way there: a second request would restart the load and hold it back.
    if (mode == LoadMode::Background && async && async->sceneName() == target && !async->isDone() &&
        engine().scenes().isLoading())
        return;
    // Shown before the request, so the failure branch below has to hide it again.
    if (cover) showCover();
    auto op = engine().scenes().load(target, mode);
    // A load that cannot start would leave the cover up for good.
    if (op && op->failed()) {
        if (Node* b = background.get()) b->setActive(false);
        return;
    }
    if (mode == LoadMode::Background) async = op;
}

// The one request here that goes without a cover; its progress is still written to the hidden text
// and bar.
void LoadingScene::loadMain() {
    loadScene(StringUtils::scene_main, StringUtils::scene_main, LoadMode::Background, false);
}

void LoadingScene::loadLevelMode() {
    // Any stored value but 0 counts as having seen the tutorial.
    if (Keys::read(Save::store(), Keys::tutorial) != 0) {
        loadScene(StringUtils::scene_level, StringUtils::scene_level, LoadMode::Background, true);
        return;
    }
    // A player who never saw the tutorial is shown it before the level list.
    if (isActive(StringUtils::scene_level)) return;
    showCover();
    // Set before the load is requested, so the value is in place when the tutorial scene is built.
    PlayModes::tutorialMode = 0;
    // Bypasses loadScene and does not store the result in async, so update() does not move the
    // text or bar for this load.
    engine().scenes().load(StringUtils::scene_play_tutorial);
}

void LoadingScene::loadLevelGamplayNormal() {
    loadScene(StringUtils::scene_play_off, StringUtils::scene_play_off, LoadMode::Background, true);
}

// The same request as loadLevelGamplayNormal. No difficulty is passed on here, so a caller that
// needs one must have set it elsewhere beforehand.
void LoadingScene::loadLevelGamplayHard1() {
    loadScene(StringUtils::scene_play_off, StringUtils::scene_play_off, LoadMode::Background, true);
}

void LoadingScene::loadLevelGamplayHard2() {
    loadScene(StringUtils::scene_play_off, StringUtils::scene_play_off, LoadMode::Background, true);
}

void LoadingScene::loadOnlineMenu() {
    CustomDebug::Log("Version app current: " + std::to_string(GameConfig::APP_VERSION));
    loadScene(StringUtils::scene_online_menu, StringUtils::scene_online_menu, LoadMode::Background, true);
}

void LoadingScene::loadOnlineMode() {
    loadScene(StringUtils::scene_play_on, StringUtils::scene_play_on, LoadMode::Background, true);
}

void LoadingScene::loadLevelGamplayEvent() {
    // Prepares the game before the play scene is requested. It stands outside loadScene's guard,
    // so it runs even when the play scene is already active and no load follows.
    GameStatic::loadNewGameEvent();
    loadScene(StringUtils::scene_play_off, StringUtils::scene_play_off, LoadMode::Background, true);
}

void LoadingScene::loadOldGame() {
    // Same order as for the event game: the saved state comes first, then the scene that uses it.
    GameStatic::loadOldGameRegular();
    loadScene(StringUtils::scene_play_off, StringUtils::scene_play_off, LoadMode::Background, true);
}

void LoadingScene::loadOldGameEvent() {
    GameStatic::loadOldGameEvent();
    loadScene(StringUtils::scene_play_off, StringUtils::scene_play_off, LoadMode::Background, true);
}

LoadingScene* LoadingScene::build(Engine& e, Node* canvas) {
    UiBuilder ui{e};
    // Far larger than any window, so no edge of the scene behind peeks out on a tall phone.
    Node* cover =
        ui.image("LoadingCover", canvas, "", {}, {6000.0f, 6000.0f, 0.0f}, Colour::fromBytes(236, 244, 240));
    // The cover takes touches itself, so the screen below it is not pressed during a load.
    cover->get<Image>()->raycastTarget = true;
    Node* card =
        ui.image("card", cover, "panel", {0.0f, -10.0f, 0.0f}, {520.0f, 220.0f, 0.0f}, ui_look::kPanel);
    Node* text = ui.text("txt_Loading", card, StringUtils::loading + "0%", {0.0f, 40.0f, 0.0f}, 40);
    Node* bar = ui.image("bar", card, "bar_back", {0.0f, -40.0f, 0.0f}, {400.0f, 34.0f, 0.0f});
    Node* fillNode = ui.image("fill", bar, "bar_fill", {}, {390.0f, 26.0f, 0.0f});
    Image& f = *fillNode->get<Image>();
    f.fillMethod = FillMethod::Horizontal;
    // Matches the "0%" the text starts with, until update() has a load to read.
    f.fillAmount = 0.0f;
    // Three of the menu's creatures peeking over the card, so the wait feels like the same game.
    const char* friends[] = {"Images/item/item3", "Images/item/item12", "Images/item/item21"};
    // The offsets give x = -90, 0 and 90, with the middle creature 12 units higher than its
    // neighbours.
    for (int i = 0; i < 3; ++i)
        ui.image("friend", cover, friends[i], {(i - 1) * 90.0f, 130.0f + (i == 1 ? 12.0f : 0.0f), 0.0f},
                 {76.0f, 72.0f, 0.0f});
    cover->setActive(false);

    // The loader sits beside the cover, not inside it: switching the cover off must not stop the
    // loader's own updates.
    Node* host = ui.node("LoadingScene", canvas, {});
    LoadingScene* loader = host->addBehaviour<LoadingScene>();
    loader->background = cover;
    loader->loadingText = text;
    loader->fill = fillNode;
    return loader;
}
