// The leave-the-level panel and its way out through the loading screen.
#include "screens/play_off_ui.h"

#include "persistence/game_calls.h"
#include "persistence/key_table.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/game_static.h"
#include "play/play_seams.h"
#include "screens/loading_scene.h"

// Asking for the scene that is already active does nothing, so it is not loaded a second time.
void PlayOffLoader::loadMainDirect(Engine& e) {
    if (e.scenes().activeScene() == "Main") return;
    e.scenes().loadAsync("Main");
}

// The saved tutorial key picks the destination: any value but 0 leads to the level list, while 0
// sends the player to "Help" first.
void PlayOffLoader::loadLevelModeDirect(Engine& e) {
    if (e.scenes().activeScene() == "LevelSence") return;
    if (Keys::read(Save::store(), Keys::tutorial) != 0)
        e.scenes().loadAsync("LevelSence");
    else {
        // Set before the load, so the mode is already in place when "Help" is built.
        PlayModes::tutorialMode = 0;
        e.scenes().load("Help");
    }
}

// Three routes are tried in order: the gameCalls hook, the loading screen, then a direct load. The
// clock is restarted ahead of them all, because the hook can end the method early.
void PlayOffUI::BackToLevelSelect() {
    PlaySeams::buttonClick(engine().audio());
    // The pause panel stopped the clock; the next screen must not inherit that.
    engine().setTimeScale(1.0);
    // A true result ends the method here, with no scene load requested by this class.
    if (gameCalls().leaveToLevelList()) return;
    if (LoadingScene* loader = LoadingScene::loadingScreen.get())
        loader->loadLevelMode();
    else
        PlayOffLoader::loadLevelModeDirect(engine());
}

// Takes the same steps as BackToLevelSelect, with the main menu as the destination.
void PlayOffUI::BackToMainMenu() {
    PlaySeams::buttonClick(engine().audio());
    engine().setTimeScale(1.0);
    if (gameCalls().leaveToMenu()) return;
    if (LoadingScene* loader = LoadingScene::loadingScreen.get())
        loader->loadMain();
    else
        PlayOffLoader::loadMainDirect(engine());
}

void PlayOffUI::saveGameWithoutMap() {
    GameStatic::saveGameWithoutMap();
}

// The panel is active inside a hidden cover, so activating the cover, the returned behaviour's
// parent node, is what brings it up.
PlayOffUI* buildPlayOffUI(UiBuilder& ui, Node* canvas) {
    // Its own dimmed layer, so the pause panel under it steps back.
    Node* cover =
        ui.image("pn_PlayOff", canvas, "", {}, {6000.0f, 6000.0f, 0.0f}, Colour::fromBytes(34, 40, 56, 110));
    // The oversized cover takes the touches that miss the panel, keeping them from the screen
    // beneath.
    cover->get<Image>()->raycastTarget = true;
    cover->setActive(false);
    Node* panel = ui.panel("PlayOffUI", cover, "Leave this level?", {540.0f, 300.0f, 0.0f});
    panel->setActive(true);
    PlayOffUI* off = panel->addBehaviour<PlayOffUI>();
    ui.button("btnLevelSelect", panel, "Level list", {-125.0f, 4.0f, 0.0f},
              [off] { off->BackToLevelSelect(); }, {226.0f, 72.0f, 0.0f});
    ui.button("btnMainMenu", panel, "Main menu", {125.0f, 4.0f, 0.0f}, [off] { off->BackToMainMenu(); },
              {226.0f, 72.0f, 0.0f});
    // Stay hides only this layer and leaves the time scale alone, so a clock stopped by the pause
    // panel stays stopped.
    ui.button("btnStay", panel, "Stay", {0.0f, -84.0f, 0.0f},
              [cover] {
                  PlaySeams::buttonClick(cover->engine().audio());
                  cover->setActive(false);
              },
              {200.0f, 64.0f, 0.0f});
    return off;
}
