// The lower layers' calls as a test takes them over one by one; a call left unset goes on to the
// screens' answers (the stand-ins while no screen has switched its part on).
#pragma once

#include <functional>
#include <string>

#include "persistence/game_calls.h"
#include "screens/screen_calls.h"

class TestCalls : public GameCalls {
  public:
    std::function<void(const std::string&)> saveFailedTo;
    std::function<void()> itemShopTo;
    std::function<void(const std::string&, bool, float)> boardNoticeTo;
    std::function<void(const std::string&, float)> itemNoticeTo;
    std::function<void()> ratingPanelTo;
    std::function<void(Engine&)> missionPlayTo;
    std::function<void(Node&)> showPopupTo;
    std::function<void(Node&)> hidePopupTo;
    std::function<void()> levelListTo;
    std::function<void()> menuTo;

    // Makes these the game's calls until the test ends (the shared reset takes them away).
    void install() { setGameCalls(this); }
    // The popups' screens answer the shop, notice and rating calls from here on, as they do once
    // registered in the game.
    void leavePopupsToScreens() {
        itemShopTo = nullptr;
        itemNoticeTo = nullptr;
        ratingPanelTo = nullptr;
    }

    void saveFailed(const std::string& notice) override {
        saveFailedTo ? saveFailedTo(notice) : next().saveFailed(notice);
    }
    void boardNotice(const std::string& text, bool useLastToast, float seconds) override {
        boardNoticeTo ? boardNoticeTo(text, useLastToast, seconds)
                      : next().boardNotice(text, useLastToast, seconds);
    }
    void itemNotice(const std::string& text, float seconds) override {
        itemNoticeTo ? itemNoticeTo(text, seconds) : next().itemNotice(text, seconds);
    }
    void openItemShop() override { itemShopTo ? itemShopTo() : next().openItemShop(); }
    void buttonClick(AudioOut& out) override { next().buttonClick(out); }
    void winSound(AudioOut& out) override { next().winSound(out); }
    void stopSounds(AudioOut& out) override { next().stopSounds(out); }
    void music(AudioOut& out, float volume) override { next().music(out, volume); }
    void musicBack(Engine& engine) override { next().musicBack(engine); }
    void musicFromStart(Engine& engine) override { next().musicFromStart(engine); }
    void openRatingPanel() override { ratingPanelTo ? ratingPanelTo() : next().openRatingPanel(); }
    bool openCoinShop() override { return next().openCoinShop(); }
    void loadMissionPlay(Engine& engine) override {
        missionPlayTo ? missionPlayTo(engine) : next().loadMissionPlay(engine);
    }
    void showPopup(Node& popup) override { showPopupTo ? showPopupTo(popup) : next().showPopup(popup); }
    void hidePopup(Node& popup) override { hidePopupTo ? hidePopupTo(popup) : next().hidePopup(popup); }
    bool leaveToLevelList() override {
        if (!levelListTo) return next().leaveToLevelList();
        levelListTo();
        return true;
    }
    bool leaveToMenu() override {
        if (!menuTo) return next().leaveToMenu();
        menuTo();
        return true;
    }
    void event(const std::string& name, const std::string& key1, int value1, const std::string& key2,
               int value2) override {
        next().event(name, key1, value1, key2, value2);
    }
    void coins(int n) override { next().coins(n); }

  private:
    static GameCalls& next() { return ScreenCalls::screens(); }
};
