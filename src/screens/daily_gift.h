// Declares TimeDailyGifl (the game's own name, spelling included): the daily gift panel.
// The main menu's gift box (one random item, then a four-hour wait after the first opening) and its
// video offer for coins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "persistence/reward_reason.h"
#include "platform/behaviour.h"
#include "platform/node_ref.h"

class Popup;
struct UiBuilder;

class TimeDailyGifl : public Behaviour {
  public:
    static inline Ref<TimeDailyGifl> instance;

    static constexpr std::int64_t kWaitSeconds = 4 * 3600;
    static constexpr const char* kScene = "Main";

    Node* btnGetDaily = nullptr;
    Node* textTimeDaily = nullptr;
    Popup* pn_okReward = nullptr;
    Node* txt_reward = nullptr;
    Node* ic_coin = nullptr;
    std::string spr_coin = "icon_coin";
    std::string spr_hint = "icon_hint";
    std::string spr_magic = "icon_wand";
    std::string spr_shuffle = "icon_shuffle";
    Node* btn_watAds = nullptr;
    Popup* pn_wantWatchVideo = nullptr;
    Node* error_load_video = nullptr;

    std::int64_t time = 0;  // now, at the last countdown update (UTC seconds)
    std::string startTime;
    std::string _mm, _ss;

    void awake() override { instance = this; }
    void update() override;

    void ButtonGetDaily();
    void ButtonOkReward();
    void ButtonWantShowAdsReward();
    void ButtonCancel();
    void ButtonShowAdsReward();
    // What a watched video pays (the advertising manager's reason 3).
    void onRewardVideo(RewardReason reason);
    // Shows the error text for a second (no video had loaded).
    void showErrorLoadVideo();
    void DisableError();

    // The countdown as shown, "03:59:59" down to "00:00:00"; empty while the gift is open.
    std::string countdownText() const { return countdown_; }
    bool isGiftLocked() const;

    // The stored start's text form and back, in UTC; nothing for a text that does not parse.
    static std::string formatTime(std::int64_t utcSeconds);
    static std::optional<std::int64_t> parseTime(const std::string& text);

  private:
    void runCountdown();
    std::string countdown_;
};

// The gift button, its countdown, the video button and their two panels under the menu's canvas.
TimeDailyGifl* buildDailyGift(UiBuilder& ui, Node* canvas);
