// Defaults of the play screen's service seams.
#include "play/play_seams.h"

#include "persistence/custom_debug.h"
#include "persistence/key_table.h"
#include "persistence/save.h"
#include "platform/audio_out.h"

void PlaySeams::buttonClick(AudioOut& out) {
    if (playButtonClick)
        playButtonClick(out);
    else
        out.playEffect(kClickClip);
}

void PlaySeams::winSound(AudioOut& out) {
    if (playWinSound)
        playWinSound(out);
    else
        out.playEffect(kWinClip);
}

void PlaySeams::stopAll(AudioOut& out) {
    if (stopSounds)
        stopSounds(out);
    else
        out.stopEffects();
}

void PlaySeams::music(AudioOut& out, float volume) {
    if (playMusic) {
        playMusic(out, volume);
        return;
    }
    out.setMusicVolume(volume);
    if (volume > 0.0f) out.playMusic(kMusicClip, true);
}

void PlaySeams::event(const std::string& name, const std::string& key1, int value1, const std::string& key2,
                      int value2) {
    if (logEvent) {
        logEvent(name, key1, value1, key2, value2);
        return;
    }
    CustomDebug::Log("event " + name + " " + key1 + "=" + std::to_string(value1));
}

void PlaySeams::rating() {
    if (openRatingPanel)
        openRatingPanel();
    else
        CustomDebug::Log("rating panel");
}

void PlaySeams::storePopup() {
    if (openStorePopup)
        openStorePopup();
    else
        CustomDebug::Log("store popup");
}

void PlaySeams::coins(int n) {
    if (setPlayerCoin) {
        setPlayerCoin(n);
        return;
    }
    Save::setPlayerCoin(n);
    PreferenceStore& s = Save::store();
    s.setInt(Keys::client_coin_version.name, Keys::read(s, Keys::client_coin_version) + 1);
}
