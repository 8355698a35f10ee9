// Map: the continue offers after a loss — a life or 30 seconds for coins or a video, the ice continue,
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
#include "play/play_seams.h"
#include "play/recover_price.h"
#include "play/time_bar.h"

namespace {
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

void Map::ButtonCancel() {
    PlaySeams::buttonClick(engine().audio());
    show(pn_OutOfTime, false);
    show(pn_OutOfLife, false);
    show(pn_1LifeOr30s, false);
    show(pn_LeveFail, true);
}

void Map::ButtonCancelContinueClassic() {
    PlaySeams::buttonClick(engine().audio());
    show(pn_LeveFail, true);
    show(pn_continue_die_froze, false);
}

void Map::Button1Life() {
    PlaySeams::buttonClick(engine().audio());
    show(pn_1LifeOr30s, true);
    setText(txt_offer_title, "+1 Life");
    setText(txt_offer_price, std::to_string(GameConfig::number_coin_life));
    modeLifeOrTime = 1;
}

void Map::Button30s() {
    PlaySeams::buttonClick(engine().audio());
    show(pn_1LifeOr30s, true);
    setText(txt_offer_title, "+30s");
    setText(txt_offer_price, std::to_string(GameConfig::number_coin_time));
    modeLifeOrTime = 2;
}

namespace {
void spendContinue(Map& m) {
    m.numberContinueGame -= 1;
    Save::store().setInt(Keys::numberContinueGame.name, m.numberContinueGame);
    Save::store().flush();
}
}  // namespace

void Map::onRewardVideo(int reason) {
    if (reason == 4) {
        if (PlayModes::modePlay != 1) return;
        engine().setTimeScale(1.0);
        mapState = MapState::playing;
        engine().scenes().load("GamePlay");
        return;
    }
    if (reason != 1 && reason != 2) return;
    Save::EventScope event;
    spendContinue(*this);
    engine().setTimeScale(1.0);
    isGameOver = false;
    show(pn_OutOfTime, false);
    show(pn_OutOfLife, false);
    show(pn_1LifeOr30s, false);
    if (reason == 2) {
        if (timeBar && logicLevel) timeBar->startBar(logicLevel->levelData.time_dead, 30.0f);
        mapState = MapState::playing;
        return;
    }
    startRoutine([this]() -> Routine {
        co_await Wait{0.5f};
        _numberResetMap = 0;
        _resetMap(indexMap);
        mapState = MapState::playing;
    });
}

void Map::ButtonBuyCoin() {
    PlaySeams::buttonClick(engine().audio());
    const int price = modeLifeOrTime == 2 ? GameConfig::number_coin_time : GameConfig::number_coin_life;
    if (modeLifeOrTime != 1 && modeLifeOrTime != 2) return;
    if (Save::getPlayerCoin() < price) {
        openCoinShop(pn_Shop);
        return;
    }
    if (modeLifeOrTime == 2) AdsManager::modeFullAds = 6;
    // The coins and the continue they buy: one commit.
    Save::EventScope purchase;
    Save::setPlayerCoin(Save::getPlayerCoin() - price);
    onRewardVideo(modeLifeOrTime);
}

void Map::ButtonShowAdsReward() {
    PlaySeams::buttonClick(engine().audio());
    AdsManager::requestReward(modeLifeOrTime, [this](int reason) { onRewardVideo(reason); });
}

void Map::ButtonContinueClassic() {
    PlaySeams::buttonClick(engine().audio());
    AdsManager::requestReward(4, [this](int reason) { onRewardVideo(reason); });
}

void Map::ButtonBuyCoinContinueClassic() {
    if (Save::getPlayerCoin() < RecoverPrice::kIceContinuePrice) {
        openCoinShop(pn_Shop);
        return;
    }
    Save::EventScope purchase;
    Save::setPlayerCoin(Save::getPlayerCoin() - RecoverPrice::kIceContinuePrice);
    engine().setTimeScale(1.0);
    mapState = MapState::playing;
    engine().scenes().load("GamePlay");
}

void Map::recoverLifeOnClick() {
    const int price = GameStatic::coin_need_to_recover;
    if (!RecoverPrice::checkEnoughCoinToRecover()) {
        showToast(RecoverPrice::kNotEnoughRuby, false, 2.5f);
        PlaySeams::storePopup();
        return;
    }
    show(GameStatic::recoverLifePopup.get(), false);
    Save::EventScope purchase;
    Replay();
    const int left = Save::getPlayerCoin() - price;
    PlaySeams::coins(left);
    PlayLog::logUseCoin(PlayModes::currentMode, PlayModes::currentLevel, price, left, true);
    saveGameForReplay();
}
