// MapPlay: the continue offers after a loss — a life or 30 seconds for coins or a video, the ice continue,
// and the paid recovery that replays the level.
#include <string>

#include "board/map.h"
#include "levels/logic_level.h"
#include "persistence/key_table.h"
#include "persistence/play_log.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "play/ads_gate.h"
#include "play/game_static.h"
#include "play/map_play.h"
#include "play/play_seams.h"
#include "play/recover_price.h"
#include "play/time_bar.h"

namespace {
// Panel pointers start as null in MapPlay and are set by the screen's builder, so a screen built
// without some of them can still run these handlers.
void show(Node* n, bool on) {
    if (n) n->setActive(on);
}
void setText(Node* n, const std::string& text) {
    if (n) n->add<Text>().text = text;
}
// The shop on its coin tab, through the shop's own popup (its clips, its open flag) when the screens
// are there; a bare screen just shows the panel.
void openCoinShop(Node* pn_Shop) {
    if (gameCalls().openCoinShop()) return;
    show(pn_Shop, true);
    if (pn_Shop)
        if (Node* tab = pn_Shop->find("tgl_Coin"))
            if (Toggle* t = tab->get<Toggle>()) t->set(true);
}
}  // namespace

// Declining leaves mapState alone: while it is dialog_recover, neither showRecoverLifePopup nor
// the frame step brings the offer back over the failure panel.
void MapPlay::ButtonCancel() {
    PlaySeams::buttonClick(map.engine().audio());
    show(pn_OutOfTime, false);
    show(pn_OutOfLife, false);
    show(pn_1LifeOr30s, false);
    show(pn_LeveFail, true);
}

void MapPlay::ButtonCancelContinueClassic() {
    PlaySeams::buttonClick(map.engine().audio());
    show(pn_LeveFail, true);
    show(pn_continue_die_froze, false);
}

// Nothing is charged here. The choice is kept in modeLifeOrTime, which ButtonBuyCoin and
// ButtonShowAdsReward read to know what to deliver.
void MapPlay::Button1Life() {
    PlaySeams::buttonClick(map.engine().audio());
    show(pn_1LifeOr30s, true);
    setText(txt_offer_title, "+1 Life");
    setText(txt_offer_price, std::to_string(GameConfig::number_coin_life));
    modeLifeOrTime = RewardReason::oneLife;
}

void MapPlay::Button30s() {
    PlaySeams::buttonClick(map.engine().audio());
    show(pn_1LifeOr30s, true);
    setText(txt_offer_title, "+30s");
    setText(txt_offer_price, std::to_string(GameConfig::number_coin_time));
    modeLifeOrTime = RewardReason::moreTime;
}

namespace {
// Takes one continue and stores it at once, because startPlay reads the count back from the store.
// There is no check for zero here: showRecoverLifePopup shows the plain failure panel instead of
// an offer once the count is 0 or less.
void spendContinue(Map& m) {
    m.numberContinueGame -= 1;
    Save::store().setInt(Keys::numberContinueGame.name, m.numberContinueGame);
    Save::store().flush();
}
}  // namespace

// Delivers a continue however it was paid for: the video callbacks end here, and ButtonBuyCoin
// calls it directly after taking the coins.
void MapPlay::onRewardVideo(RewardReason reason) {
    // The ice continue reloads the screen instead of repairing the board, and startPlay then
    // clears dieFrozens. It does not use up numberContinueGame.
    if (reason == RewardReason::iceContinue) {
        if (PlayModes::modePlay != PlayMode::classic) return;
        map.engine().setTimeScale(1.0);
        map.changeState(MapState::playing);
        map.engine().scenes().load("GamePlay");
        return;
    }
    // Any other reason must leave before spendContinue, or a continue would be used up for
    // nothing.
    if (reason != RewardReason::oneLife && reason != RewardReason::moreTime) return;
    Save::EventScope event;
    spendContinue(map);
    map.engine().setTimeScale(1.0);
    map.isGameOver = false;
    show(pn_OutOfTime, false);
    show(pn_OutOfLife, false);
    show(pn_1LifeOr30s, false);
    // More time keeps the board as it stands and resumes at once, while a life goes on to
    // reshuffle it below.
    if (reason == RewardReason::moreTime) {
        if (timeBar && map.logicLevel) timeBar->startBar(map.logicLevel->levelData.time_dead, 30.0f);
        map.changeState(MapState::playing);
        return;
    }
    // The time scale is restored before this wait, which runs on game time. The state becomes
    // playing only after the reset, so the automatic generators do not update on the old board
    // meanwhile.
    map.startRoutine([this]() -> Routine {
        co_await Wait{0.5f};
        map._numberResetMap = 0;
        map._resetMap(map.indexMap);
        map.changeState(MapState::playing);
    });
}

void MapPlay::ButtonBuyCoin() {
    PlaySeams::buttonClick(map.engine().audio());
    const int price = modeLifeOrTime == RewardReason::moreTime ? GameConfig::number_coin_time
                                                               : GameConfig::number_coin_life;
    // With no offer chosen, onRewardVideo would deliver nothing, so this return has to come before
    // any coins are taken.
    if (modeLifeOrTime != RewardReason::oneLife && modeLifeOrTime != RewardReason::moreTime) return;
    // A balance equal to the price is enough: with a price of 50, 50 coins buy the continue and
    // leave 0, while 49 open the shop.
    if (Save::getPlayerCoin() < price) {
        openCoinShop(pn_Shop);
        return;
    }
    if (modeLifeOrTime == RewardReason::moreTime)
        AdsGate::current().recordFullAdsAction(FullAdsAction::buyTime);
    // The coins and the continue they buy: one commit.
    Save::EventScope purchase;
    Save::setPlayerCoin(Save::getPlayerCoin() - price);
    onRewardVideo(modeLifeOrTime);
}

void MapPlay::ButtonShowAdsReward() {
    PlaySeams::buttonClick(map.engine().audio());
    AdsGate::current().requestReward(modeLifeOrTime, [this](RewardReason reason) { onRewardVideo(reason); });
}

void MapPlay::ButtonContinueClassic() {
    PlaySeams::buttonClick(map.engine().audio());
    // The reason is passed outright, since modeLifeOrTime may still hold an earlier life or time
    // offer.
    AdsGate::current().requestReward(RewardReason::iceContinue,
                                     [this](RewardReason reason) { onRewardVideo(reason); });
}

void MapPlay::ButtonBuyCoinContinueClassic() {
    if (Save::getPlayerCoin() < RecoverPrice::kIceContinuePrice) {
        openCoinShop(pn_Shop);
        return;
    }
    Save::EventScope purchase;
    Save::setPlayerCoin(Save::getPlayerCoin() - RecoverPrice::kIceContinuePrice);
    map.engine().setTimeScale(1.0);
    map.changeState(MapState::playing);
    map.engine().scenes().load("GamePlay");
}

void MapPlay::recoverLifeOnClick() {
    const int price = GameStatic::coin_need_to_recover;
    if (!RecoverPrice::checkEnoughCoinToRecover()) {
        map.showToast(RecoverPrice::kNotEnoughRuby, false, 2.5f);
        PlaySeams::storePopup();
        return;
    }
    show(GameStatic::recoverLifePopup.get(), false);
    Save::EventScope purchase;
    // Replay sets the same level again, deals fresh boards and clears isGameOver.
    Replay();
    const int left = Save::getPlayerCoin() - price;
    PlaySeams::coins(left);
    PlayLog::logUseCoin(PlayModes::currentMode, PlayModes::currentLevel, price, left, true);
    saveGameForReplay();
}
