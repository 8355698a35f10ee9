// The calls the lower layers make into the screens and services above them: notices, sounds, the
// shop and rating panels, the level lists' loader and popup, analytics, the coin write. Declared here,
// in the lowest layer that makes one (the store's failed-save notice); the screens implement it and
// the program (or a test) sets it.
#pragma once

#include <functional>
#include <string>

class AudioOut;
class Engine;
class Node;

class GameCalls {
  public:
    virtual ~GameCalls() = default;

    // --- Notices ---
    // A flush of the store failed (told once until a flush succeeds again).
    virtual void saveFailed(const std::string& notice);
    // The board's floating notice; the board has logged it already.
    virtual void boardNotice(const std::string& text, bool useLastToast, float seconds);
    // An item ran out: its notice, and the shop on its booster tab.
    virtual void itemNotice(const std::string& text, float seconds);
    virtual void openItemShop();

    // --- Sounds ---
    virtual void buttonClick(AudioOut& out);
    virtual void winSound(AudioOut& out);
    virtual void stopSounds(AudioOut& out);
    // The level start: the background music again from its beginning, at the given volume.
    virtual void music(AudioOut& out, float volume);
    // The level lists' background music: keep it playing / start it again from its beginning.
    virtual void musicBack(Engine& engine);
    virtual void musicFromStart(Engine& engine);

    // --- Panels and scenes ---
    // The rating panel (every 10th win while the player has not rated).
    virtual void openRatingPanel();
    // The shop on its coin tab; false when no shop screen is there to open (the caller shows its own).
    virtual bool openCoinShop();
    // The level list's Play: "GamePlay" in background behind the loader's cover.
    virtual void loadMissionPlay(Engine& engine);
    // The level list's popup shown and hidden inside its cover.
    virtual void showPopup(Node& popup);
    virtual void hidePopup(Node& popup);
    // The leave panel's ways out; false when the panel should use the scene's loader itself.
    virtual bool leaveToLevelList();
    virtual bool leaveToMenu();

    // --- Services ---
    // Analytics: an event with one or two named integers (level, score).
    virtual void event(const std::string& name, const std::string& key1, int value1, const std::string& key2,
                       int value2);
    // The player panel's coin write (which also raises the client coin version).
    virtual void coins(int coins);

    static constexpr const char* kClickClip = "sound_button_click";
    static constexpr const char* kWinClip = "sound_gamewin";
    static constexpr const char* kMusicClip = "music_back";
};

// The calls set by the program or a test; until then (and after a null) the stand-ins above, which
// keep a headless game working.
GameCalls& gameCalls();
void setGameCalls(GameCalls* calls);
// Whether the program or a test has set calls of its own.
bool gameCallsSet();
