// LogicLevel: choosing the level, starting its countdown, the score and the rewards of a won level.
#include <algorithm>
#include <string>

#include "board/map.h"
#include "levels/logic_level.h"
#include "persistence/const.h"
#include "persistence/custom_debug.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "play/game_static.h"
#include "play/info_bar.h"
#include "play/item_controller.h"
#include "play/item_move_random_to.h"
#include "play/map_play.h"
#include "play/result_bar.h"
#include "play/score_bar.h"
#include "play/score_rules.h"
#include "play/time_bar.h"

namespace {
// The result panel has popped out by then.
constexpr float kRewardFlightDelay = 0.5f;
// The bars and panels of the board's play screen, none on a board of the tools.
MapPlay* playOf(Map* map) {
    return map ? MapPlay::of(*map) : nullptr;
}
}  // namespace

void LogicLevel::loadLevelData(int n) {
    levelLoadFailed = false;
    if (!resources) {
        levelData = LevelData();
        levelLoadFailed = true;
        CustomDebug::Log("no level resources for level " + std::to_string(n));
        return;
    }
    levelData = LevelData(n, *resources);
    if (!levelData.isValid()) {
        levelLoadFailed = true;
        CustomDebug::Log(levelData.error());
    } else if (levelData.numberMap() == 0) {
        // Reads fine, but play always happens on board 0: an empty screen waiting for its countdown.
        levelLoadFailed = true;
        CustomDebug::Log("level " + std::to_string(n) + ": no board in \"list_map\"");
    }
    // The board takes the largest cells its outline allows in the room the play screen leaves.
    if (map && !levelLoadFailed) map->fitToOutline(levelData.outline());
}

void LogicLevel::setLevel(int level_) {
    max_level = GameStatic::maxLevel;
    score = GameStatic::currentScore;
    list_pos_need_update.clear();
    if (map) map->changeState(MapState::playing);
    // Below the first level there is nothing to read: a damaged store starts the run at its start.
    level = std::max(1, std::min(level_, max_level));
    loadLevelData(level);
    // A level that cannot be set up has no countdown: running out of a zero-second one would log a
    // loss for a level that was never played.
    MapPlay* play = playOf(map);
    if (play && play->timeBar && !levelLoadFailed) {
        float resumed = PlayModes::modePlay == 1 ? play->loadedSnapshotTime() : -1.0f;
        if (resumed >= 0.0f)
            play->timeBar->startBar(levelData.time_dead, resumed);
        else
            play->timeBar->startBar(levelData.time_dead);
        play->timeBar->setTarget(levelData.time_star3, levelData.time_star2, levelData.time_star1);
    }
    GameStatic::currentLevel = level;
    if (play && play->infoBar) {
        play->infoBar->SetLevel(level);
        play->infoBar->SetScore(score);
    }
    if (play && play->scoreBar) play->scoreBar->setInfo(level, score);
}

void LogicLevel::setLevelForTutorial() {
    GameStatic::currentMode = Const::GAME_MODE_NORMAL;
    GameStatic::maxLevel = 1;
    if (map) map->changeState(MapState::playing);
    // The tutorial board has its own definition past the run's numbers; no countdown runs on it.
    loadLevelData(9001);
    level = 9001;
}

void LogicLevel::setScore(int score_) {
    score = score_;
    GameStatic::currentScore = score_;
    MapPlay* play = playOf(map);
    if (!play) return;
    if (play->infoBar) play->infoBar->SetScore(score_);
    if (play->scoreBar) play->scoreBar->SetScore(score_);
}

int LogicLevel::getScoreBonus() const {
    MapPlay* play = playOf(map);
    int remaining = play && play->timeBar ? play->timeBar->getTimeRemain() : 0;
    return ScoreRules::getScoreBonus(remaining, levelData);
}

void LogicLevel::collectReward() {
    MapPlay* play = playOf(map);
    int star = play && play->timeBar ? play->timeBar->getNumStar() : 0;
    CollectedRewards got = ScoreRules::collectReward(levelData, star, engine().random());
    ResultBar* bar = play ? play->resultBar : nullptr;
    if (bar) {
        for (const RewardDraw& d : got.draws) {
            if (d.type == Const::REWARD_HINT) bar->setText(bar->txtHint, "+" + std::to_string(d.amount));
            if (d.type == Const::REWARD_RANDOM) bar->setText(bar->txtRandom, "+" + std::to_string(d.amount));
        }
    }
    // What the panel promises is what the player gets.
    if (int n = got.total(Const::REWARD_HINT)) ItemController::addHintItem(n);
    if (int n = got.total(Const::REWARD_RANDOM)) ItemController::addRandomItem(n);
    if (int n = got.total(Const::REWARD_ENERGY)) ItemController::addEnergyItem(n);
    // Once the panel is up, each item won flies from the panel to its button.
    if (!bar || !map) return;
    Node* canvas = bar->node().parent();
    auto fly = [&](const char* icon, const char* button) {
        Node* from = bar->node().find(std::string("rewards/") + icon);
        Node* to = canvas ? canvas->find(std::string("objBottom/") + button) : nullptr;
        const Image* picture = from ? from->get<Image>() : nullptr;
        if (picture && to)
            ItemMoveRandomTo::spawn(canvas, picture->picture, picture->size, from->position(), to, kRewardFlightDelay);
    };
    if (got.total(Const::REWARD_HINT) > 0) fly("icon_hint", "btn_hint");
    if (got.total(Const::REWARD_RANDOM) > 0) fly("icon_shuffle", "btn_random");
}
