// The game's effects and music: two channels on the engine's sound output and the player's switches.
#pragma once

#include <string>

#include "board/board_sounds.h"
#include "platform/behaviour.h"
#include "platform/node_ref.h"

class AudioOut;

// One channel of the engine's output as a scene's sound system holds it: its clip, volume and loop.
class SoundChannel {
  public:
    enum class Kind { Effects, Music };

    SoundChannel(Kind kind) : kind_(kind) {}
    void bind(AudioOut* out) { out_ = out; }

    std::string clip;
    bool loop = true;  // only the music channel uses it

    float volume() const { return volume_; }
    void setVolume(float volume);
    // Once, over whatever the channel already plays; a silent channel does not bother the output.
    void playOneShot(const std::string& effect, float volumeScale = 1.0f);
    // Music: starts the current clip from its beginning. Effects: resumes what was paused.
    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const { return playing_; }

  private:
    Kind kind_;
    AudioOut* out_ = nullptr;
    float volume_ = 1.0f;
    bool playing_ = false;
};

class SoundSystem : public Behaviour, public BoardSounds {
  public:
    // The first live sound system; the next one created takes over when it goes with its scene.
    static inline Ref<SoundSystem> ins;
    // The effects switch, reloaded from "sound" whenever a sound system or toggle button is created.
    static inline bool isPlaySound = true;

    static constexpr float kMusicVolume = 0.3f;

    SoundChannel audioSouceSound{SoundChannel::Kind::Effects};
    SoundChannel audioSouceMusic{SoundChannel::Kind::Music};

    std::string eat = "eat";
    std::string select = "select";
    std::string deSelect = "deSelect";
    std::string sound_gamewin = "sound_gamewin";
    std::string sound_button_click = "sound_button_click";
    std::string sound_shuffle = "sound_shuffle";
    std::string sound_cant_move = "sound_cant_move";
    std::string sound_ice_break = "sound_ice_break";
    std::string sound_fall_down = "sound_fall_down";
    std::string sound_ice_add = "sound_ice_add";
    std::string music_back = "music_back";
    std::string time_tick = "time_tick";

    void awake() override;
    void onDestroy() override;

    // --- Effects ---
    void playEat() override;
    void playSelect() override;
    void playDeSelect() override;
    void playButtonClick();
    void play_sound_shuffle() override;
    void play_sound_cant_move() override;
    void play_sound_ice_break() override;
    void play_sound_fall_down() override;
    void play_sound_ice_add() override;
    void playSoundGameWin();

    // --- Music ---
    void play_music_back();
    void play_music_off();
    void play_time_over_in_1_min();

    // --- The effects channel: the pause panel holds it, the result panel silences it ---
    void pause();
    void play();
    void stop();

    // --- The effects switch ---
    // Stores it in "sound" and sets the effects volume to match.
    void turn(bool on);
    // The click, then the flip; the toggle button stores it right after.
    void onClick();

    // The button click from code that may run without any sound system in its scene: still
    // honours the effects switch.
    static void click(AudioOut& fallback);
    // Whether the stored music switch is on ("isMusic" is 1; absent counts as on).
    static bool isMusicOn();
};

// Routes the lower layers' sound calls through SoundSystem::ins.
void installSoundSeams();
