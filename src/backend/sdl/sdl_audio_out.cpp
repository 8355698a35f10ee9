// SDL_mixer effects and music, with quiet failure when there is no device or no clip.
#include "backend/sdl/sdl_audio_out.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/debug_log.h"

namespace {
// Effects are loaded on first use and kept by clip name, while a single music track is held and
// replaced when another clip is asked for. Both find their files through findClip and report a
// failure through noteMissing. Without a device open_ stays false and nothing plays, though
// volumes and the pause flag are still stored. Volumes run from 0 to 1 and are clamped on the way
// to the mixer's scale, so 0.5 becomes 64 of 128.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioOut::SdlAudioOut(AssetFolder assets) : assets_(std::move(assets)) {
    // SDL's audio has to be started before this object is made, or it stays silent for good.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) return;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        debugLog(std::string("no sound: ") + Mix_GetError());
        // Undoes Mix_Init here, because the destructor returns early when open_ is false.
        Mix_Quit();
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kEffectChannels);
}

SdlAudioOut::~SdlAudioOut() {
    if (!open_) return;
    // Playback stops before the clips are freed, and the clips are freed before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
}

std::string SdlAudioOut::findClip(const std::string& clip) const {
    // The order decides: a clip that has both files plays the .wav.
    for (const char* ext : {".wav", ".ogg"}) {
        std::string path = "Sound/" + clip + ext;
        if (assets_.exists(path)) return path;
    }
    return {};
}

void SdlAudioOut::noteMissing(const std::string& clip) {
    // insert succeeds only the first time, so a clip played over and over is logged once.
    if (missing_.insert(clip).second) debugLog("sound \"" + clip + "\" is missing; playing nothing");
}

Mix_Chunk* SdlAudioOut::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    if (missing_.contains(clip)) return nullptr;
    std::string path = findClip(clip);
    SDL_RWops* rw = path.empty() ? nullptr : assets_.open(path);
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c) {
        noteMissing(clip);
        return nullptr;
    }
    chunks_.emplace(clip, c);
    return c;
}

void SdlAudioOut::applyEffectVolume(int channel) {
    // The range test guards the index into channelVolume_.
    if (channel < 0 || channel >= kEffectChannels) return;
    // The two volumes multiply: an effect at 0.5 under a setting of 0.5 plays at 0.25, or 32 of
    // 128.
    Mix_Volume(channel, mixVolume(channelVolume_[channel] * effectsVolume_));
}

void SdlAudioOut::playEffect(const std::string& clip, float volume) {
    if (!open_) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int channel = Mix_PlayChannel(-1, c, 0);
    if (channel < 0) {
        // Every channel busy: the oldest effect gives way, as a short click would anyway be over soon.
        int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) channel = Mix_PlayChannel(oldest, c, 0);
    }
    if (channel < 0) return;
    // The channel is known only once the effect has started, and it still has the volume of
    // whatever it played before.
    channelVolume_[channel] = volume;
    applyEffectVolume(channel);
    // A paused effects channel stays paused: what starts during the pause waits with the rest.
    if (effectsPaused_) Mix_Pause(channel);
}

void SdlAudioOut::stopEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudioOut::pauseEffects() {
    effectsPaused_ = true;
    if (open_) Mix_Pause(-1);
}

void SdlAudioOut::resumeEffects() {
    effectsPaused_ = false;
    if (open_) Mix_Resume(-1);
}

void SdlAudioOut::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!open_) return;
    // Effects already playing follow the new setting too; each channel's own volume is kept apart,
    // so it survives any number of changes.
    for (int i = 0; i < kEffectChannels; ++i) applyEffectVolume(i);
}

void SdlAudioOut::playMusic(const std::string& clip, bool loop) {
    if (!open_) return;
    Mix_HaltMusic();
    // The same clip starts again from the loaded track without reading the file. The second test
    // retries a clip whose last load failed.
    if (clip != musicClip_ || !music_) {
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        musicClip_ = clip;
        std::string path = findClip(clip);
        SDL_RWops* rw = path.empty() ? nullptr : assets_.open(path);
        music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music_) {
            noteMissing(clip);
            return;
        }
    }
    Mix_VolumeMusic(mixVolume(musicVolume_));
    // -1 repeats until stopped; 0 plays the track through once.
    Mix_PlayMusic(music_, loop ? -1 : 0);
}

void SdlAudioOut::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlAudioOut::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudioOut::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlAudioOut::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

int SdlAudioOut::effectsPlaying() const {
    // Mix_Playing counts paused channels as well, so effects held by pauseEffects are included.
    return open_ ? Mix_Playing(-1) : 0;
}

bool SdlAudioOut::isMusicPlaying() const {
    return open_ && Mix_PlayingMusic() != 0;
}

bool SdlAudioOut::isMusicPaused() const {
    return open_ && Mix_PausedMusic() != 0;
}

std::unique_ptr<AudioOut> openAudioOut(const AssetFolder& assets, bool allowDevice, std::string* note) {
    if (allowDevice) {
        auto out = std::make_unique<SdlAudioOut>(assets);
        if (out->isOpen()) {
            if (note) *note = "sound on";
            return out;
        }
    }
    // Reached when a device is not allowed as well as when opening one failed; the caller gets a
    // usable object, not null.
    if (note) *note = "sound off (no audio device)";
    return std::make_unique<NullAudioOut>();
}
