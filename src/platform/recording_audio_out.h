// The tests' sound output: remembers every request in order, and the state the channels would be in.
#pragma once

#include <string>
#include <vector>

#include "platform/audio_out.h"

struct AudioRequest {
    enum class Kind {
        PlayEffect,
        StopEffects,
        PauseEffects,
        ResumeEffects,
        EffectsVolume,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
    };
    Kind kind;
    std::string clip;     // PlayEffect, PlayMusic
    float volume = 0.0f;  // PlayEffect, EffectsVolume, MusicVolume
    bool loop = false;    // PlayMusic
    bool operator==(const AudioRequest&) const = default;
};

class RecordingAudioOut : public AudioOut {
  public:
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

    const std::vector<AudioRequest>& requests() const { return requests_; }
    // The effect clips played, in order.
    std::vector<std::string> effects() const;
    int effectCount(const std::string& clip) const;
    void clear() { requests_.clear(); }

    // What the channels hold now.
    std::string musicClip;  // empty after stopMusic
    bool musicPlaying = false;
    bool musicLooping = false;
    float musicVolume = 1.0f;
    bool effectsPaused = false;
    float effectsVolume = 1.0f;

  private:
    std::vector<AudioRequest> requests_;
};
