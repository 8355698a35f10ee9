// What the screens and services answer, part by part; a part switched off hands its calls back to
// the stand-ins of GameCalls.
#include "screens/screen_calls.h"

#include "persistence/string_utils.h"
#include "platform/audio_out.h"
#include "platform/engine.h"
#include "screens/loading_scene.h"
#include "screens/popup.h"
#include "screens/popup_screens.h"
#include "screens/rating.h"
#include "screens/shop.h"
#include "screens/sound_system.h"
#include "screens/toast.h"
#include "services/fb_manager.h"
#include "services/player_info.h"

namespace {

// The list builds its popup without one; it gets its clips on first use.
Popup& levelPopup(Node& panel) {
    if (Popup* p = panel.getBehaviour<Popup>()) return *p;
    return *panel.addBehaviour<Popup>();
}

}  // namespace

ScreenCalls& ScreenCalls::screens() {
    static ScreenCalls calls;
    return calls;
}

void ScreenCalls::use(bool Parts::*part) {
    screens().parts.*part = true;
    if (!gameCallsSet()) setGameCalls(&screens());
}

// --- Notices, the shop, the rating panel and the level popup ---

void ScreenCalls::saveFailed(const std::string& notice) {
    if (!parts.popups) return GameCalls::saveFailed(notice);
    ToastManager::showToast(notice, false, 4.0f);
}

void ScreenCalls::boardNotice(const std::string& text, bool useLastToast, float seconds) {
    if (!parts.popups) return GameCalls::boardNotice(text, useLastToast, seconds);
    ToastManager::showToast(text, useLastToast, seconds);
}

void ScreenCalls::itemNotice(const std::string& text, float seconds) {
    if (!parts.popups) return GameCalls::itemNotice(text, seconds);
    ToastManager::showToast(text, false, seconds);
}

// An item ran out: the shop on its booster tab. Coins ran short: the shop on its coin tab.
void ScreenCalls::openItemShop() {
    if (!parts.popups) return GameCalls::openItemShop();
    if (Popup* p = shopPopup()) {
        p->showPopup();
        StoreController2::instance->selectBoosterTab();
    }
}

bool ScreenCalls::openCoinShop() {
    if (!parts.popups) return GameCalls::openCoinShop();
    if (Popup* p = shopPopup()) {
        p->showPopup();
        StoreController2::instance->selectCoinTab();
    }
    return true;
}

void ScreenCalls::openRatingPanel() {
    if (!parts.popups) return GameCalls::openRatingPanel();
    if (menuRate* r = menuRate::instance.get()) r->show();
}

// The second level list's popup opens and closes as every other popup does.
void ScreenCalls::showPopup(Node& popup) {
    if (!parts.popups) return GameCalls::showPopup(popup);
    levelPopup(popup).showPopup();
}

void ScreenCalls::hidePopup(Node& popup) {
    if (!parts.popups) return GameCalls::hidePopup(popup);
    levelPopup(popup).hidePopup();
}

// --- The loader ---

// Through the list's own loader, behind its cover.
void ScreenCalls::loadMissionPlay(Engine& engine) {
    if (!parts.levelLoader) return GameCalls::loadMissionPlay(engine);
    if (LoadingScene* loader = LoadingScene::loadingScreen.get())
        loader->loadLevelGamplayNormal();
    else if (engine.scenes().activeScene() != StringUtils::scene_play_off)
        engine.scenes().loadAsync(StringUtils::scene_play_off);
}

// --- Sounds, through SoundSystem::ins when there is one ---

void ScreenCalls::buttonClick(AudioOut& out) {
    if (!parts.sounds) return GameCalls::buttonClick(out);
    SoundSystem::click(out);
}

void ScreenCalls::winSound(AudioOut& out) {
    if (!parts.sounds) return GameCalls::winSound(out);
    if (SoundSystem::ins)
        SoundSystem::ins->playSoundGameWin();
    else if (SoundSystem::isPlaySound)
        out.playEffect(kWinClip);
}

void ScreenCalls::stopSounds(AudioOut& out) {
    if (!parts.sounds) return GameCalls::stopSounds(out);
    if (SoundSystem::ins)
        SoundSystem::ins->stop();
    else
        out.stopEffects();
}

void ScreenCalls::music(AudioOut& out, float volume) {
    if (!parts.sounds || !SoundSystem::ins) return GameCalls::music(out, volume);
    SoundChannel& channel = SoundSystem::ins->audioSouceMusic;
    channel.setVolume(volume);
    channel.loop = true;
    SoundSystem::ins->play_music_back();
}

// The level lists' music: the background loop on their start, from its beginning on Play.
void ScreenCalls::musicBack(Engine& e) {
    if (!parts.sounds) return GameCalls::musicBack(e);
    if (SoundSystem::ins)
        SoundSystem::ins->play_music_back();
    else if (SoundSystem::isMusicOn())
        music(e.audio(), SoundSystem::kMusicVolume);
}

void ScreenCalls::musicFromStart(Engine& e) {
    if (!parts.sounds) return GameCalls::musicFromStart(e);
    if (SoundSystem::ins) {
        SoundSystem::ins->play_music_off();
        return;
    }
    e.audio().stopMusic();
    if (SoundSystem::isMusicOn()) music(e.audio(), SoundSystem::kMusicVolume);
}

// --- Services ---

void ScreenCalls::event(const std::string& name, const std::string& key1, int value1, const std::string& key2,
                        int value2) {
    if (!parts.services) return GameCalls::event(name, key1, value1, key2, value2);
    FBManager* m = FBManager::instance.get();
    if (!m) return;
    if (name == "level")
        m->logEventLevel(value1);
    else if (name == "level_classic")
        m->logEventLevelClassic(value1);
    else if (name == "gameOver")
        m->logGameOver(value1, value2);
    // Major levels were never reported.
}

void ScreenCalls::coins(int n) {
    if (!parts.services) return GameCalls::coins(n);
    PlayerInfo::saveCoin(n);
}
