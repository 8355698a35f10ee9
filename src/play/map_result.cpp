// MapPlay: the board is cleared — rewards, the time bonus, the result panel and the run's bookkeeping.
#include <string>

#include "board/map.h"
#include "levels/level_data.h"
#include "levels/logic_level.h"
#include "persistence/key_table.h"
#include "persistence/play_log.h"
#include "persistence/save.h"
#include "persistence/stored_count.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "play/game_static.h"
#include "play/logic_level_play.h"
#include "play/map_play.h"
#include "play/play_looks.h"
#include "play/result_bar.h"
#include "play/time_bar.h"

namespace {
void logLevelWon() {
    PlayLog::logLevel(PlayModes::currentMode, Save::getItemCount(Save::itemHint),
                      Save::getItemCount(Save::itemRandom), PlayModes::currentLevel, 1,
                      PlayModes::currentScore, true);
}
}  // namespace

void MapPlay::onBoardCleared() {
    // The board has shown its result and let go of the pair (Map::onBoardCleared).
    LogicLevel* logicLevel = map.logicLevel;
    if (!logicLevel || !logicLevelPlay) return;
    // The rewards, the panel's records, the log entry and the run's progress: one commit.
    Save::EventScope event;
    logicLevelPlay->collectReward();
    GameStatic::canShowRatePopup = true;

    const int star = timeBar ? timeBar->getNumStar() : 0;
    if (PlayModes::modePlay == PlayMode::major) {
        // Major play keeps no score and no snapshot: the next major level, or the first past the last.
        int next = logicLevel->level + 1;
        bool exists = logicLevel->resources &&
                      logicLevel->resources->readText(
                          LevelData::resourcePath(PlayMode::major, next, GameStatic::maxLevel) + ".json");
        setLevelMajor(exists ? next : 1);
        if (resultBar) resultBar->showResult(star, logicLevel->score, GameStatic::currentLevel, false);
        return;
    }
    const bool newest = PlayModes::levelCurrent == Save::getUnlockLevel();
    if (GameStatic::currentLevel == GameStatic::maxLevel) {
        if (newest) popTimeBonus(map, logicLevelPlay->getScoreBonus());
        if (newest)
            logicLevelPlay->setScore(logicLevel->score + logicLevelPlay->getScoreBonus() +
                                     GameConfig::bonus_victory);
        if (resultBar) resultBar->showResult(star, logicLevel->score, GameStatic::currentLevel, true);
        logLevelWon();
        endGame();
    } else {
        if (newest) popTimeBonus(map, logicLevelPlay->getScoreBonus());
        if (newest) logicLevelPlay->setScore(logicLevel->score + logicLevelPlay->getScoreBonus());
        if (resultBar) resultBar->showResult(star, logicLevel->score, GameStatic::currentLevel, false);
        logLevelWon();
        saveGameWithoutMap();
    }
    PreferenceStore& s = Save::store();
    s.setInt(Keys::number_level_pass.name, oneMore(Keys::read(s, Keys::number_level_pass)));
    s.flush();
}
