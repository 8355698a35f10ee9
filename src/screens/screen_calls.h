// The screens' and services' answers to the lower layers' calls (GameCalls), in parts: each part is
// switched on by the setup of the screens it needs, and a part left off leaves its calls to the
// stand-ins.
#pragma once

#include "persistence/game_calls.h"

class ScreenCalls : public GameCalls {
  public:
    struct Parts {
        bool sounds = false;       // the sound system (registerSoundScreens)
        bool popups = false;       // toasts, shop, rating, the level popup (registerPopupScreens)
        bool levelLoader = false;  // the loader's mission play load (registerMainScene)
        bool services = false;     // analytics and the player panel's coins (the program)
    };
    Parts parts;

    // The one set of the run. Switching a part on makes it the game's calls unless a test has set its
    // own (which hand on to these what they do not take).
    static ScreenCalls& screens();
    static void use(bool Parts::*part);

    void saveFailed(const std::string& notice) override;
    void boardNotice(const std::string& text, bool useLastToast, float seconds) override;
    void itemNotice(const std::string& text, float seconds) override;
    void openItemShop() override;

    void buttonClick(AudioOut& out) override;
    void winSound(AudioOut& out) override;
    void stopSounds(AudioOut& out) override;
    void music(AudioOut& out, float volume) override;
    void musicBack(Engine& engine) override;
    void musicFromStart(Engine& engine) override;

    void openRatingPanel() override;
    bool openCoinShop() override;
    void loadMissionPlay(Engine& engine) override;
    void showPopup(Node& popup) override;
    void hidePopup(Node& popup) override;

    void event(const std::string& name, const std::string& key1, int value1, const std::string& key2,
               int value2) override;
    void coins(int coins) override;
};
