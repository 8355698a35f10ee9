// Every game-wide static, listed once. The values they start with stay where each is declared; this
// list only notes them at start and puts them back.
#include "app/game_statics.h"

#include <functional>
#include <vector>

#include "board/kobble.h"
#include "board/map.h"
#include "persistence/change_counters.h"
#include "persistence/custom_debug.h"
#include "persistence/game_calls.h"
#include "persistence/game_config.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/game_services.h"
#include "play/ads_gate.h"
#include "play/game_static.h"
#include "play/item_controller.h"
#include "play/map_play.h"
#include "play/result_bar.h"
#include "screens/daily_gift.h"
#include "screens/dont_destroy.h"
#include "screens/level_controller.h"
#include "screens/level_list.h"
#include "screens/loading_scene.h"
#include "screens/main_scene_ui.h"
#include "screens/rating.h"
#include "screens/redirect_controller.h"
#include "screens/screen_calls.h"
#include "screens/shop.h"
#include "screens/sound_system.h"
#include "screens/toast.h"
#include "screens/tutorial.h"
#include "services/ads_manager.h"
#include "services/fb_manager.h"
#include "services/notifications_manager.h"

namespace {

std::vector<std::function<void()>>& restorers() {
    static std::vector<std::function<void()>> list;
    return list;
}

template <class T>
void own(T& slot) {
    restorers().push_back([&slot, fresh = slot] { slot = fresh; });
}

template <class... T>
void own(T&... slots) {
    (own<T>(slots), ...);
}

void noteAll() {
    // The board.
    own(Map::ins, Map::CELL_WIDH, Map::CELL_HEIGHT, Map::MAP_WIDTH, Map::MAP_HEIGHT, Map::MIN_X, Map::MIN_Y);
    own(Map::dieFrozens, Kobble::sprites);
    // The store layer: modes, counters, configuration, the debug document.
    own(PlayModes::modePlay, PlayModes::currentMode, PlayModes::levelCurrent, PlayModes::currentLevel,
        PlayModes::currentScore, PlayModes::numberMap, PlayModes::maxLevel, PlayModes::tutorialMode);
    own(ChangeCounters::itemUpdateVersion, ChangeCounters::saveInfoVersion, CustomDebug::pDocument);
    own(GameConfig::num_level, GameConfig::store_page_url);
    // The outside services.
    own(GameServices::ads, GameServices::notifications, GameServices::analytics, GameServices::urlOpener,
        GameServices::dataFolder);
    // The run in progress.
    own(GameStatic::currentHint, GameStatic::currentRandom, GameStatic::currentMagicWand,
        GameStatic::countPlayAgain, GameStatic::coin_need_to_recover, GameStatic::canShowRatePopup,
        GameStatic::mapData);
    own(GameStatic::map, GameStatic::logicLevel, GameStatic::timeBar, GameStatic::energyBar,
        GameStatic::itemHint, GameStatic::itemRandom, GameStatic::itemEnergy);
    own(GameStatic::pauseBar, GameStatic::messagePopup, GameStatic::recoverLifePopup, GameStatic::store,
        GameStatic::toastPool, GameStatic::playerInfo, GameStatic::mainMenu, GameStatic::canvas,
        GameStatic::firstObiUI, GameStatic::txtAddingScore, GameStatic::inputName);
    own(AdsManager::_instance, AdsManager::modeFullAds, AdsManager::modeReward, MapPlay::modeLifeOrTime);
    own(ItemController::updateTimeEnergy, ResultBar::numberCoinReward);
    // The services' managers.
    own(FBManager::instance, NotificationsManager::instance);
    // The screens.
    own(ListLevel::CurrentLevel, ListLevel::level_lock, LevelRank::ins, LevelController::instance);
    own(TimeDailyGifl::instance, DontDestroy::collection, LoadingScene::loadingScreen, MainSceneUI::timeLive,
        menuRate::instance, RedirectController::REDIRECT_BY_EVENT, StoreController2::instance);
    own(SoundSystem::ins, SoundSystem::isPlaySound, Tutorial::instance, ToastManager::instance,
        ToastManager::engine);
    // Not copied: a fresh run has no pool, no bound store, the debug log on stderr and the
    // stand-ins answering the lower layers' calls until the screens switch their parts on.
    restorers().push_back([] {
        ToastManager::pool.reset();
        Save::bind(nullptr);
        setDebugLogSink({});
        ScreenCalls::screens().parts = {};
        setGameCalls(nullptr);
        AdsGate::install(nullptr);
    });
}

}  // namespace

void GameStatics::remember() {
    if (restorers().empty()) noteAll();
}

void GameStatics::resetToFresh() {
    remember();
    for (const std::function<void()>& restore : restorers()) restore();
}
