// The sound system: effect cues, the music channel and the switches behind them.
#include "screens/sound_system.h"

#include "persistence/key_table.h"
#include "persistence/save.h"
#include "platform/audio_out.h"
#include "platform/engine.h"
#include "play/play_seams.h"
#include "screens/level_seams.h"
#include "screens/screen_calls.h"

// --- SoundChannel ---

void SoundChannel::setVolume(float volume) {
    // Kept even while unbound, but bind doesn't pass it on, so awake binds both channels before
    // setting a volume.
    volume_ = volume;
    if (!out_) return;
    if (kind_ == Kind::Effects)
        out_->setEffectsVolume(volume);
    else
        out_->setMusicVolume(volume);
}

void SoundChannel::playOneShot(const std::string& effect, float volumeScale) {
    // This is where the effects switch mutes cues: turn(false) sets the volume to 0 and the cue
    // never reaches the output.
    if (!out_ || volume_ <= 0.0f || effect.empty()) return;
    out_->playEffect(effect, volumeScale);
}

void SoundChannel::play() {
    if (!out_) return;
    if (kind_ == Kind::Effects) {
        out_->resumeEffects();
        return;
    }
    // With no clip, nothing starts and isPlaying keeps its value.
    if (clip.empty()) return;
    out_->playMusic(clip, loop);
    playing_ = true;
}

void SoundChannel::stop() {
    if (!out_) return;
    playing_ = false;
    if (kind_ == Kind::Effects)
        out_->stopEffects();
    else
        out_->stopMusic();
}

// Leaves playing_ alone, so paused music still counts as playing; stop clears it.
void SoundChannel::pause() {
    if (!out_) return;
    if (kind_ == Kind::Effects)
        out_->pauseEffects();
    else
        out_->pauseMusic();
}

void SoundChannel::unPause() {
    if (!out_) return;
    if (kind_ == Kind::Effects)
        out_->resumeEffects();
    else
        out_->resumeMusic();
}

// --- SoundSystem ---

bool SoundSystem::isMusicOn() {
    return Keys::read(Save::store(), Keys::isMusic) == 1;
}

void SoundSystem::awake() {
    // Must come first: an unbound channel ignores play and stop, and its volume reaches no output.
    audioSouceSound.bind(&engine().audio());
    audioSouceMusic.bind(&engine().audio());
    // A live holder keeps its place; one already destroyed but still referenced is replaced.
    if (!ins || ins->node().isDestroyed()) ins = this;
    // Reloads the static switch from the save and sets the effects volume from it.
    turn(Save::getSound());
    if (isMusicOn()) {
        play_music_back();
        ins->audioSouceMusic.setVolume(kMusicVolume);
        audioSouceMusic.loop = true;
    } else {
        // No clip is started, and a later time_tick on this channel starts at volume 0 too.
        audioSouceMusic.setVolume(0.0f);
    }
}

void SoundSystem::onDestroy() {
    // Only the holder clears the reference, so a second system going away doesn't disconnect the
    // first.
    if (ins == this) ins = nullptr;
}

void SoundSystem::playEat() {
    audioSouceSound.playOneShot(eat);
}
void SoundSystem::playSelect() {
    audioSouceSound.playOneShot(select);
}
void SoundSystem::playDeSelect() {
    audioSouceSound.playOneShot(deSelect);
}
void SoundSystem::playButtonClick() {
    audioSouceSound.playOneShot(sound_button_click);
}
void SoundSystem::play_sound_shuffle() {
    audioSouceSound.playOneShot(sound_shuffle);
}
void SoundSystem::play_sound_cant_move() {
    audioSouceSound.playOneShot(sound_cant_move);
}
void SoundSystem::play_sound_ice_break() {
    audioSouceSound.playOneShot(sound_ice_break);
}
void SoundSystem::play_sound_fall_down() {
    audioSouceSound.playOneShot(sound_fall_down);
}
void SoundSystem::play_sound_ice_add() {
    audioSouceSound.playOneShot(sound_ice_add);
}
void SoundSystem::playSoundGameWin() {
    audioSouceSound.playOneShot(sound_gamewin);
}

void SoundSystem::play_music_back() {
    audioSouceMusic.stop();
    audioSouceMusic.clip = music_back;
    audioSouceMusic.play();
}

// Restarts the current clip from its beginning; with no clip set, the music just stays stopped.
void SoundSystem::play_music_off() {
    audioSouceMusic.stop();
    audioSouceMusic.play();
}

// Takes over the music channel, so the background tune doesn't return until play_music_back sets
// its clip again.
void SoundSystem::play_time_over_in_1_min() {
    audioSouceMusic.stop();
    audioSouceMusic.clip = time_tick;
    audioSouceMusic.play();
}

// Holds the effects only; the music runs on.
void SoundSystem::pause() {
    audioSouceSound.pause();
}
void SoundSystem::play() {
    audioSouceSound.play();
}
void SoundSystem::stop() {
    audioSouceSound.stop();
}

void SoundSystem::turn(bool on) {
    isPlaySound = on;
    Save::turnSound(on);
    // A switch the player flipped should still be there after the app is killed.
    Save::store().flush();
    audioSouceSound.setVolume(on ? 1.0f : 0.0f);
}

// The click plays under the old volume, so switching off is still heard and switching on is not.
// Only the flag flips here; volume and save follow in turn.
void SoundSystem::onClick() {
    playButtonClick();
    isPlaySound = !isPlaySound;
}

void SoundSystem::click(AudioOut& fallback) {
    if (ins) {
        ins->playButtonClick();
        return;
    }
    // No channel volume applies here, so the static switch is checked directly.
    if (isPlaySound) fallback.playEffect(PlaySeams::kClickClip);
}

// --- The lower layers' sound calls ---

void installSoundSeams() {
    ScreenCalls::use(&ScreenCalls::Parts::sounds);
}
