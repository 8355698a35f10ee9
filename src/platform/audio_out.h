// Sound output: one channel of short effects over each other, one channel of music; and a silent one.
#pragma once

#include <string>

class AudioOut {
  public:
    virtual ~AudioOut() = default;

    // Plays the clip once on the effects channel, over whatever is already playing there.
    virtual void playEffect(const std::string& clip, float volume = 1.0f) = 0;
    virtual void stopEffects() = 0;
    virtual void pauseEffects() = 0;
    virtual void resumeEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Starts the clip from its beginning on the music channel, replacing what played there.
    virtual void playMusic(const std::string& clip, bool loop = true) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
};

class NullAudioOut : public AudioOut {
  public:
    void playEffect(const std::string&, float) override {}
    void stopEffects() override {}
    void pauseEffects() override {}
    void resumeEffects() override {}
    void setEffectsVolume(float) override {}
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
};
