// The services the play screen reaches before they exist: sounds, analytics, rating, store popup.
#pragma once

#include <functional>
#include <string>

class AudioOut;

// Each seam has a default that keeps a headless game working; the service layers replace them.
struct PlaySeams {
    // The sound system: the button click, the win jingle, stopping every effect, the music loop.
    static inline std::function<void(AudioOut&)> playButtonClick;
    static inline std::function<void(AudioOut&)> playWinSound;
    static inline std::function<void(AudioOut&)> stopSounds;
    static inline std::function<void(AudioOut&, float volume)> playMusic;
    // Analytics: an event with one or two named integers (level, score).
    static inline std::function<void(const std::string& name, const std::string& key1, int value1,
                                     const std::string& key2, int value2)>
        logEvent;
    // The rating panel (every 10th win while the player has not rated).
    static inline std::function<void()> openRatingPanel;
    // The store popup opened when a paid recovery is refused.
    static inline std::function<void()> openStorePopup;
    // The player panel's coin write (which also raises the client coin version).
    static inline std::function<void(int coins)> setPlayerCoin;

    // Wrappers with the defaults: direct clips on the engine's audio, nothing else.
    static void buttonClick(AudioOut& out);
    static void winSound(AudioOut& out);
    static void stopAll(AudioOut& out);
    static void music(AudioOut& out, float volume);
    static void event(const std::string& name, const std::string& key1, int value1,
                      const std::string& key2 = {}, int value2 = 0);
    static void rating();
    static void storePopup();
    static void coins(int coins);

    static constexpr const char* kClickClip = "sound_button_click";
    static constexpr const char* kWinClip = "sound_gamewin";
    static constexpr const char* kMusicClip = "music_back";
};
