// The game's sound through SDL_mixer: overlapping effects on a group of channels, one music stream.
// Clips are read by name from the asset folder, "Sound/<name>.wav" (else ".ogg"), once each.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "backend/sdl/asset_folder.h"
#include "platform/audio_out.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class SdlAudioOut : public AudioOut {
  public:
    static constexpr int kEffectChannels = 16;

    // Opens the audio device; check isOpen(). A closed output plays nothing and never fails.
    explicit SdlAudioOut(AssetFolder assets);
    ~SdlAudioOut() override;
    SdlAudioOut(const SdlAudioOut&) = delete;
    SdlAudioOut& operator=(const SdlAudioOut&) = delete;

    bool isOpen() const { return open_; }

    void playEffect(const std::string& clip, float volume = 1.0f) override;
    void stopEffects() override;
    void pauseEffects() override;
    void resumeEffects() override;
    void setEffectsVolume(float volume) override;

    void playMusic(const std::string& clip, bool loop = true) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    // For the start-up log and tests.
    int effectsPlaying() const;
    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    const std::string& musicClip() const { return musicClip_; }

  private:
    Mix_Chunk* chunk(const std::string& clip);
    std::string findClip(const std::string& clip) const;
    void applyEffectVolume(int channel);
    void noteMissing(const std::string& clip);

    AssetFolder assets_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> missing_;
    Mix_Music* music_ = nullptr;
    std::string musicClip_;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    float channelVolume_[kEffectChannels] = {};
    bool effectsPaused_ = false;
};

// The output the game should use: SDL_mixer when a device opens, else silence.
std::unique_ptr<AudioOut> openAudioOut(const AssetFolder& assets, bool allowDevice,
                                       std::string* note = nullptr);
