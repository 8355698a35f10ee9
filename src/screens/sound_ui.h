// The effects and music toggle buttons, with the "off" marks drawn over them.
#pragma once

#include <functional>

#include "platform/behaviour.h"
#include "platform/vector3.h"

class Node;
struct UiBuilder;

class SoundUI : public Behaviour {
  public:
    Node* off_sound = nullptr;
    Node* off_music = nullptr;
    // Told after the music switch changed, with its new value (the play screen's mute mark).
    std::function<void(bool musicOn)> onMusicChanged;

    // The stored switches, applied when the buttons first come on screen.
    void start() override;

    void onClick();       // effects toggle button
    void onClickMusic();  // music toggle button
    void turn(bool on);
    void checkMusic();
};

// Two round buttons side by side around `at` under parent: effects, then music. The node they
// hang on carries the SoundUI.
SoundUI* buildSoundButtons(UiBuilder& ui, Node* parent, Vector3 at, float side = 88.0f, float gap = 130.0f);
