// Back and developer keys.
#include "screens/scene_keys.h"

#include "persistence/const.h"
#include "persistence/game_config.h"
#include "persistence/save.h"
#include "persistence/string_utils.h"
#include "platform/engine.h"
#include "screens/loading_scene.h"
#include "screens/redirect_controller.h"

// Polls the keys every frame and picks the back key's action by the active scene: the level list
// and tutorial load the main scene directly, while the online menu goes through the loader and
// stays put without one.
void SceneKeys::update() {
    const Input& in = engine().input();
    if (in.backHeld()) {
        const std::string& scene = engine().scenes().activeScene();
        if (scene == StringUtils::scene_level || scene == StringUtils::scene_play_tutorial)
            engine().scenes().load(StringUtils::scene_main);
        if (scene == StringUtils::scene_online_menu) {
            if (LoadingScene* loader = LoadingScene::loadingScreen.get()) loader->loadMain();
        }
    }
    if (GameConfig::DEBUG_KEY) {
        // Only leaves a request; the scene change happens when RedirectController next updates.
        if (in.keyHeld("M")) RedirectController::REDIRECT_BY_EVENT = Const::REDIRECT_OPEN_MESSAGE;
        if (in.keyHeld("T")) Save::saveHighScore(100);
    }
}
