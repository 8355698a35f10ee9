// The sound cues the board asks for; the sound system of the screens answers them.
#pragma once

#include "platform/audio_out.h"

class BoardSounds {
  public:
    virtual ~BoardSounds() = default;
    virtual void playSelect() = 0;
    virtual void playDeSelect() = 0;
    virtual void playEat() = 0;
    virtual void play_sound_cant_move() = 0;
    virtual void play_sound_shuffle() = 0;
    virtual void play_sound_ice_break() = 0;
    virtual void play_sound_fall_down() = 0;
    virtual void play_sound_ice_add() = 0;
};

// Plays each cue's clip straight on an audio output, with no switches of its own.
class DirectBoardSounds : public BoardSounds {
  public:
    explicit DirectBoardSounds(AudioOut& out) : out_(out) {}
    void playSelect() override { out_.playEffect("select"); }
    void playDeSelect() override { out_.playEffect("deSelect"); }
    void playEat() override { out_.playEffect("eat"); }
    void play_sound_cant_move() override { out_.playEffect("sound_cant_move"); }
    void play_sound_shuffle() override { out_.playEffect("sound_shuffle"); }
    void play_sound_ice_break() override { out_.playEffect("sound_ice_break"); }
    void play_sound_fall_down() override { out_.playEffect("sound_fall_down"); }
    void play_sound_ice_add() override { out_.playEffect("sound_ice_add"); }

  private:
    AudioOut& out_;
};
