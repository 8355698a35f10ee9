// LogicLevelPlay: choosing the level, starting its countdown, the score and the rewards of a won level.
#include "play/logic_level_play.h"

#include <algorithm>
#include <string>

#include "board/map.h"
#include "levels/logic_level.h"
#include "persistence/const.h"
#include "platform/engine.h"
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

void LogicLevelPlay::setLevel(int level_) {
    if (!logic) return;
    LogicLevel& l = *logic;
    Map* map = l.map;
    const LevelData& levelData = l.levelData;
    l.max_level = GameStatic::maxLevel;
    l.score = GameStatic::currentScore;
    l.list_pos_need_update.clear();
    if (map) map->changeState(MapState::playing);
    // Below the first level there is nothing to read: a damaged store starts the run at its start.
    l.level = std::max(1, std::min(level_, l.max_level));
    l.loadLevelData(l.level);
    // A level that cannot be set up has no countdown: running out of a zero-second one would log a
    // loss for a level that was never played.
    MapPlay* play = playOf(map);
    if (play && play->timeBar && !l.levelLoadFailed) {
        float resumed = PlayModes::modePlay == PlayMode::classic ? play->loadedSnapshotTime() : -1.0f;
        if (resumed >= 0.0f)
            play->timeBar->startBar(levelData.time_dead, resumed);
        else
            play->timeBar->startBar(levelData.time_dead);
        play->timeBar->setTarget(levelData.time_star3, levelData.time_star2, levelData.time_star1);
    }
    GameStatic::currentLevel = l.level;
    if (play && play->infoBar) {
        play->infoBar->SetLevel(l.level);
        play->infoBar->SetScore(l.score);
    }
    if (play && play->scoreBar) play->scoreBar->setInfo(l.level, l.score);
}

void LogicLevelPlay::nextLevel() {
    if (logic) setLevel(logic->level + 1);
}

void LogicLevelPlay::replay() {
    if (logic) setLevel(logic->level);
}

void LogicLevelPlay::setLevelForTutorial() {
    if (!logic) return;
    GameStatic::currentMode = Const::GAME_MODE_NORMAL;
    GameStatic::maxLevel = 1;
    if (logic->map) logic->map->changeState(MapState::playing);
    // The tutorial board has its own definition past the run's numbers; no countdown runs on it.
    logic->loadLevelData(9001);
    logic->level = 9001;
}

void LogicLevelPlay::setScore(int score_) {
    if (!logic) return;
    logic->score = score_;
    GameStatic::currentScore = score_;
    MapPlay* play = playOf(logic->map);
    if (!play) return;
    if (play->infoBar) play->infoBar->SetScore(score_);
    if (play->scoreBar) play->scoreBar->SetScore(score_);
}

void LogicLevelPlay::updateScore(int delta) {
    if (logic) setScore(logic->score + delta);
}

int LogicLevelPlay::getScoreBonus() const {
    if (!logic) return 0;
    const MapPlay* play = playOf(logic->map);
    int remaining = play && play->timeBar ? play->timeBar->getTimeRemain() : 0;
    return ScoreRules::getScoreBonus(remaining, logic->levelData);
}

void LogicLevelPlay::collectReward() {
    if (!logic) return;
    Map* map = logic->map;
    MapPlay* play = playOf(map);
    int star = play && play->timeBar ? play->timeBar->getNumStar() : 0;
    CollectedRewards got = ScoreRules::collectReward(logic->levelData, star, engine().random());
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
            ItemMoveRandomTo::spawn(canvas, picture->picture, picture->size, from->position(), to,
                                    kRewardFlightDelay);
    };
    if (got.total(Const::REWARD_HINT) > 0) fly("icon_hint", "btn_hint");
    if (got.total(Const::REWARD_RANDOM) > 0) fly("icon_shuffle", "btn_random");
}
