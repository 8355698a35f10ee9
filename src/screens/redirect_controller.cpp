// Pending redirects.
#include "screens/redirect_controller.h"

#include "persistence/key_table.h"
#include "persistence/save.h"
#include "persistence/string_utils.h"
#include "platform/engine.h"
#include "screens/loading_scene.h"

// Carries out the redirect waiting in the shared REDIRECT_BY_EVENT and sets it back to none, so
// that a request runs once though update() calls this every frame. Only the message and event
// redirects load a scene, through the current loader if there is one.
void RedirectController::redirect() {
    std::string& r = REDIRECT_BY_EVENT;
    LoadingScene* loader = LoadingScene::loadingScreen.get();
    if (r == Const::REDIRECT_OPEN_STORE) {
        r = Const::REDIRECT_NONE;
    } else if (r == Const::REDIRECT_OPEN_MESSAGE) {
        if (loader) loader->loadMain();
        r = Const::REDIRECT_NONE;
    } else if (r == Const::REDIRECT_OPEN_EVENT) {
        r = Const::REDIRECT_NONE;
        // Asking for the event while its menu is already open neither reloads the scene nor writes
        // the flag.
        if (engine().scenes().activeScene() != StringUtils::scene_online_menu) {
            if (loader) loader->loadOnlineMenu();
            Save::store().setInt(Keys::isEvent.name, 1);
            Save::store().flush();
        }
    } else if (r == Const::REDIRECT_OPEN_EVENT_REWARD || r == Const::REDIRECT_OPEN_STORE_ITEM ||
               r == Const::REDIRECT_OPEN_STORE_UI || r == Const::REDIRECT_OPEN_STORE_COIN ||
               r == Const::REDIRECT_OPEN_STORE_OTHER) {
        r = Const::REDIRECT_NONE;
    }
}
