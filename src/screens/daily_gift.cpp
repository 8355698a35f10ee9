// TimeDailyGifl: the gift's draw, the countdown from the stored start, and the video's coins.
#include "screens/daily_gift.h"

#include <cstdio>
#include <ctime>

#include "persistence/game_config.h"
#include "persistence/key_table.h"
#include "persistence/save.h"
#include "persistence/string_utils.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/ads_gate.h"
#include "play/item_controller.h"
#include "play/play_seams.h"
#include "screens/popup.h"
#include "screens/press_button.h"
#include "screens/turn_around_ui.h"
#include "services/ads_manager.h"

namespace {
// Does nothing when the node is null or carries no Text, so callers need not check.
void setText(Node* n, const std::string& s) {
    if (n)
        if (Text* t = n->get<Text>()) t->text = s;
}
std::string twoDigits(long v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}
}  // namespace

// Writes UTC, which parseTime() reads back as UTC, so a change of time zone does not shift the
// stored start. 0 gives "1970-01-01 00:00:00".
std::string TimeDailyGifl::formatTime(std::int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::optional<std::int64_t> TimeDailyGifl::parseTime(const std::string& text) {
    std::tm tm{};
    // Catches anything left after the seconds: a clean text fills six fields, trailing characters
    // make it seven, and a missing field gives fewer. Both cases are refused.
    char rest = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &rest) != 6)
        return std::nullopt;
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 60)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2. The range
    // checks above work on the numbers as written.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return static_cast<std::int64_t>(timegm(&tm));
}

// The lock is read from the button itself, which update() sets every frame. Without a button the
// gift counts as not locked.
bool TimeDailyGifl::isGiftLocked() const {
    const Button* b = btnGetDaily ? btnGetDaily->get<Button>() : nullptr;
    return b && !b->interactable;
}

// Runs every frame and derives the whole look from the store. While openGiftStart is 0 the box is
// simply open; once a gift has been taken, runCountdown() decides.
void TimeDailyGifl::update() {
    if (btn_watAds) btn_watAds->setActive(AdsGate::current().canOfferVideo());
    if (Keys::read(Save::store(), Keys::openGiftStart) == 0) {
        countdown_.clear();
        if (textTimeDaily) textTimeDaily->setActive(false);
        if (btnGetDaily) btnGetDaily->add<Button>().interactable = true;
    } else {
        runCountdown();
    }
    // A locked box rests in grey; an open one wears its sparkle.
    if (btnGetDaily)
        if (Image* i = btnGetDaily->get<Image>()) {
            // Only the tint changes; the alpha the image already had is carried over.
            const float a = i->colour.a;
            i->colour = isGiftLocked() ? ui_look::kMuted : ui_look::kButton;
            i->colour.a = a;
        }
    if (Node* spark = btnGetDaily ? btnGetDaily->find("sparkle") : nullptr) spark->setActive(!isGiftLocked());
}

// Works out the wait from the stored start and the wall clock, not from frame time, so time spent
// with the game closed counts too.
void TimeDailyGifl::runCountdown() {
    PreferenceStore& s = Save::store();
    time = engine().wallClock().nowUtcSeconds();
    // A flag of 0 asks for a new start: the present time is stored and the flag raised, so later
    // frames keep that start instead of moving it along. The flush keeps the pair for the next
    // run.
    if (Keys::read(s, Keys::hashResetTimeDailyGifl) == 0) {
        s.setString(Keys::timeStart.name, formatTime(time));
        s.setInt(Keys::hashResetTimeDailyGifl.name, 1);
        s.flush();
    }
    // Read back from the store even when just written, so the first frame and later ones take the
    // same path.
    startTime = s.getString(Keys::timeStart.name, "");
    std::optional<std::int64_t> start = parseTime(startTime);
    // A start in the future (the clock was set back) counts as a start now, and is kept as now so the
    // countdown moves and the wait is never longer than the full one.
    if (start && *start > time) {
        startTime = formatTime(time);
        s.setString(Keys::timeStart.name, startTime);
        s.flush();
        start = time;
    }
    // A start that cannot be read must not lock the box for good: it opens it.
    std::int64_t elapsed = start ? time - *start : kWaitSeconds;
    auto clickable = [this](bool on) {
        if (btnGetDaily) btnGetDaily->add<Button>().interactable = on;
    };
    if (elapsed < kWaitSeconds) {
        // The parts count down from 59 and the hours from 3, so the text begins at 03:59:59. After
        // 3725 seconds (1 h 2 min 5 s) it gives 59 - 2 = 57, 59 - 5 = 54 and 3 - 1 = 2:
        // "02:57:54". The leading "0" is fixed because the hour has one digit.
        _mm = twoDigits(59 - (elapsed / 60) % 60);
        _ss = twoDigits(59 - elapsed % 60);
        countdown_ = "0" + std::to_string(3 - elapsed / 3600) + ":" + _mm + ":" + _ss;
        setText(textTimeDaily, countdown_);
        clickable(false);
        if (textTimeDaily) textTimeDaily->setActive(true);
    } else {
        countdown_.clear();
        if (textTimeDaily) textTimeDaily->setActive(false);
        clickable(true);
    }
}

// Draws one of three helpers with r: 1 adds a hint, 2 a magic wand, anything else a shuffle. The
// panel's text and picture are filled in the same call that shows it.
void TimeDailyGifl::ButtonGetDaily() {
    PlaySeams::buttonClick(engine().audio());
    if (pn_okReward) pn_okReward->showPopup();
    const int r = engine().random().range(1, 4);
    // Lives until the method returns, so both the flag and the added item fall within it.
    Save::EventScope reward;
    // From the next frame update() goes through runCountdown() instead of leaving the box open
    // outright.
    Save::store().setInt(Keys::openGiftStart.name, 1);
    Save::store().flush();
    // Points at one of the member names and starts on the hint, which is why the first branch does
    // not set it.
    const std::string* picture = &spr_hint;
    if (r == 1) {
        ItemController::addHintItem(1);
        setText(txt_reward, "You have recived 1 Hint");
    } else if (r == 2) {
        picture = &spr_magic;
        ItemController::addMagicWandItem(1);
        setText(txt_reward, "You have recived 1 Magic Wand");
    } else {
        picture = &spr_shuffle;
        ItemController::addRandomItem(1);
        setText(txt_reward, "You have recived 1 Shuffle");
    }
    if (ic_coin) ic_coin->add<Image>().picture = *picture;
}

// Closes the panel for both rewards, the drawn item and the video's coins. They were added before
// it could be pressed, so nothing is granted here.
void TimeDailyGifl::ButtonOkReward() {
    if (pn_okReward) pn_okReward->hidePopup();
}

// Only asks; the video is requested by ButtonShowAdsReward(). The error line is hidden first so
// that a message from an earlier try does not greet the player.
void TimeDailyGifl::ButtonWantShowAdsReward() {
    PlaySeams::buttonClick(engine().audio());
    if (error_load_video) error_load_video->setActive(false);
    if (pn_wantWatchVideo) pn_wantWatchVideo->showPopup();
}

void TimeDailyGifl::ButtonCancel() {
    if (pn_wantWatchVideo) pn_wantWatchVideo->hidePopup();
}

void TimeDailyGifl::ButtonShowAdsReward() {
    PlaySeams::buttonClick(engine().audio());
    // Asked again here because the offer may have gone since update() last showed the button.
    if (!AdsGate::current().canOfferVideo()) {
        showErrorLoadVideo();
        return;
    }
    // The answer can come long after the request, when this object may be gone; the callback then
    // gets null and does nothing.
    Ref<TimeDailyGifl> self(this);
    AdsGate::current().requestReward(RewardReason::dailyGift, [self](RewardReason reason) {
        if (TimeDailyGifl* g = self.get()) g->onRewardVideo(reason);
    });
    AdsManager::modeReward = RewardReason::dailyGift;
}

void TimeDailyGifl::onRewardVideo(RewardReason reason) {
    // A video that ends after the player has left the menu pays nothing.
    if (reason != RewardReason::dailyGift || engine().scenes().activeScene() != kScene) return;
    setText(txt_reward, "You have recived " + std::to_string(GameConfig::number_reward_ads) + " coins");
    // The picture and text are shared with the daily draw, so both are set anew for each reward.
    if (ic_coin) ic_coin->add<Image>().picture = spr_coin;
    Save::EventScope reward;
    Save::addPlayerCoin(GameConfig::number_reward_ads);
    Save::store().flush();
    // The question makes way before the reward panel opens.
    if (pn_wantWatchVideo) pn_wantWatchVideo->hideParent();
    if (pn_okReward) pn_okReward->showPopup();
}

void TimeDailyGifl::showErrorLoadVideo() {
    if (!error_load_video) return;
    error_load_video->setActive(true);
    DisableError();
}

// Hides the message after one second of real time, so a time scale of 0 cannot leave it standing.
// The node is held by reference and checked after the wait, since it may have been destroyed
// meanwhile.
void TimeDailyGifl::DisableError() {
    NodeRef err(error_load_video);
    startRoutine([err]() -> Routine {
        co_await WaitRealtime{1.0f};
        if (Node* n = err.get()) n->setActive(false);
    });
}

// The behaviour is created first because every button's callback captures it. The gift's own
// controls hang under its root, while the two panels hang directly under the canvas.
TimeDailyGifl* buildDailyGift(UiBuilder& ui, Node* canvas) {
    Node* root = ui.node("TimeDailyGifl", canvas, {});
    TimeDailyGifl* gift = root->addBehaviour<TimeDailyGifl>();

    gift->btnGetDaily = ui.iconButton("btnGetDaily", root, "icon_gift", {-560.0f, 60.0f, 0.0f},
                                      [gift] { gift->ButtonGetDaily(); });
    gift->btnGetDaily->get<Image>()->picture = "button_round";
    PressButton::bind(gift->btnGetDaily);
    // update() finds this child by the name "sparkle" to show it while the box is open, so the two
    // names must stay the same.
    Node* spark = ui.image("sparkle", gift->btnGetDaily, "builtin/dot", {0.0f, 0.0f, 0.0f},
                           {22.0f, 22.0f, 0.0f}, Colour::fromBytes(255, 236, 170));
    TurnAroundUI* turn = spark->addBehaviour<TurnAroundUI>();
    turn->width = turn->height = 40.0f;
    // One node carries both the backing picture and the Text, so hiding it hides both. It stays
    // hidden until runCountdown() has a wait to show.
    Node* pill = ui.image("textTimeDaily", root, "builtin/panel", {-560.0f, 2.0f, 0.0f},
                          {112.0f, 28.0f, 0.0f}, Colour::fromBytes(60, 64, 82, 210));
    Text& t = pill->add<Text>();
    t.fontSize = 20;
    t.colour = Colour::fromBytes(250, 247, 240);
    gift->textTimeDaily = pill;
    pill->setActive(false);

    gift->btn_watAds = ui.iconButton(
        "btn_watAds", root, "icon_video", {-466.0f, 60.0f, 0.0f}, [gift] { gift->ButtonWantShowAdsReward(); },
        64.0f);
    gift->btn_watAds->get<Image>()->picture = "button_round";
    PressButton::bind(gift->btn_watAds);
    // Hidden until update() finds that a video can be offered.
    gift->btn_watAds->setActive(false);

    // The reward panel.
    Popup* ok = buildPopup<Popup>(ui, canvas, "pn_okReward", "okReward", "Daily gift", 640.0f, 440.0f);
    Node* okPanel = &ok->node();
    // The picture and the empty text below are only a starting state; ButtonGetDaily() and
    // onRewardVideo() fill them.
    gift->ic_coin = ui.image("ic_coin", okPanel, "icon_hint", {0.0f, 30.0f, 0.0f}, {100.0f, 100.0f, 0.0f});
    gift->txt_reward = ui.text("txt_reward", okPanel, "", {0.0f, -50.0f, 0.0f}, 28);
    PressButton::bind(
        ui.button("btnOk", okPanel, "OK", {0.0f, -130.0f, 0.0f}, [gift] { gift->ButtonOkReward(); }));
    gift->pn_okReward = ok;

    // The ask-to-watch panel.
    Popup* ask =
        buildPopup<Popup>(ui, canvas, "pn_wantWatchVideo", "wantWatchVideo", "Free coins", 640.0f, 440.0f);
    Node* askPanel = &ask->node();
    ui.image("icon", askPanel, "icon_video", {-150.0f, 40.0f, 0.0f}, {80.0f, 80.0f, 0.0f});
    // The amount is put into the text once, when the panel is built, while onRewardVideo() reads
    // the same setting at payment.
    ui.text("text", askPanel,
            "Watch a short video\nand get " + std::to_string(GameConfig::number_reward_ads) + " coins?",
            {40.0f, 40.0f, 0.0f}, 28);
    PressButton::bind(ui.button("btnWatch", askPanel, "Watch", {-125.0f, -110.0f, 0.0f},
                                [gift] { gift->ButtonShowAdsReward(); }));
    PressButton::bind(ui.button(
        "btnCancel", askPanel, "Later", {125.0f, -110.0f, 0.0f}, [gift] { gift->ButtonCancel(); },
        {220.0f, 72.0f, 0.0f}, ui_look::kButtonAlt));
    gift->error_load_video = ui.text("error_load_video", askPanel, StringUtils::video_not_ready,
                                     {0.0f, -40.0f, 0.0f}, 24, Colour::fromBytes(196, 84, 72));
    // Shown only by showErrorLoadVideo(), for a second at a time.
    gift->error_load_video->setActive(false);
    gift->pn_wantWatchVideo = ask;
    return gift;
}
