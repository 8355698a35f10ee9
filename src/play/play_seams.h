// The play screen's calls into the services above it (sounds, analytics, rating, store popup, coins),
// made through the one set of calls the program sets (persistence/game_calls.h).
#pragma once

#include <string>

#include "persistence/game_calls.h"

class AudioOut;

struct PlaySeams {
    static void buttonClick(AudioOut& out);
    static void winSound(AudioOut& out);
    static void stopAll(AudioOut& out);
    static void music(AudioOut& out, float volume);
    static void event(const std::string& name, const std::string& key1, int value1,
                      const std::string& key2 = {}, int value2 = 0);
    static void rating();
    static void storePopup();
    static void coins(int coins);

    static constexpr const char* kClickClip = GameCalls::kClickClip;
    static constexpr const char* kWinClip = GameCalls::kWinClip;
    static constexpr const char* kMusicClip = GameCalls::kMusicClip;
};
