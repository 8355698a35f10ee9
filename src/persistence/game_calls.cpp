// The stand-ins behind the lower layers' calls: direct clips on the engine's audio, log lines, the
// scenes loaded without a cover.
#include "persistence/game_calls.h"

#include "persistence/custom_debug.h"
#include "persistence/key_table.h"
#include "persistence/save.h"
#include "platform/audio_out.h"
#include "platform/engine.h"

namespace {
GameCalls standIns;
GameCalls* current = nullptr;
}  // namespace

GameCalls& gameCalls() {
    return current ? *current : standIns;
}

void setGameCalls(GameCalls* calls) {
    current = calls;
}

bool gameCallsSet() {
    return current != nullptr;
}

void GameCalls::saveFailed(const std::string&) {}

void GameCalls::boardNotice(const std::string&, bool, float) {}

// Until the screens plug in, a refused spend still leaves a trace in the developer log.
void GameCalls::itemNotice(const std::string& text, float) {
    CustomDebug::Log("toast: " + text);
}

void GameCalls::openItemShop() {
    CustomDebug::Log("open shop: items");
}

void GameCalls::buttonClick(AudioOut& out) {
    out.playEffect(kClickClip);
}

void GameCalls::winSound(AudioOut& out) {
    out.playEffect(kWinClip);
}

void GameCalls::stopSounds(AudioOut& out) {
    out.stopEffects();
}

void GameCalls::music(AudioOut& out, float volume) {
    out.setMusicVolume(volume);
    if (volume > 0.0f) out.playMusic(kMusicClip, true);
}

// The play screen's loop when the music setting is on.
void GameCalls::musicBack(Engine& engine) {
    if (Keys::read(Save::store(), Keys::isMusic) == 1) music(engine.audio(), 0.3f);
}

void GameCalls::musicFromStart(Engine& engine) {
    engine.audio().stopMusic();
    musicBack(engine);
}

void GameCalls::openRatingPanel() {
    CustomDebug::Log("rating panel");
}

bool GameCalls::openCoinShop() {
    return false;
}

// Without a cover, and nothing when "GamePlay" is already on.
void GameCalls::loadMissionPlay(Engine& engine) {
    if (engine.scenes().activeScene() == "GamePlay") return;
    engine.scenes().loadAsync("GamePlay");
}

// The popup's parent cover switched on and off at once.
void GameCalls::showPopup(Node& popup) {
    popup.setActive(true);
    if (Node* cover = popup.parent()) cover->setActive(true);
}

void GameCalls::hidePopup(Node& popup) {
    buttonClick(popup.engine().audio());
    if (Node* cover = popup.parent()) cover->setActive(false);
}

bool GameCalls::leaveToLevelList() {
    return false;
}

bool GameCalls::leaveToMenu() {
    return false;
}

void GameCalls::event(const std::string& name, const std::string& key1, int value1, const std::string&, int) {
    CustomDebug::Log("event " + name + " " + key1 + "=" + std::to_string(value1));
}

void GameCalls::coins(int n) {
    Save::setPlayerCoin(n);
    PreferenceStore& s = Save::store();
    s.setInt(Keys::client_coin_version.name, Keys::read(s, Keys::client_coin_version) + 1);
}
