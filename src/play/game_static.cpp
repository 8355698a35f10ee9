// The run in progress: writing, refreshing and clearing its saved board, entering and starting runs,
// and the play history kept for it.
#include "play/game_static.h"

#include <algorithm>

#include "board/map.h"
#include "levels/logic_level.h"
#include "persistence/const.h"
#include "persistence/custom_debug.h"
#include "persistence/game_config.h"
#include "persistence/key_table.h"
#include "persistence/play_log.h"
#include "persistence/save.h"
#include "platform/json_depth.h"
#include "platform/node.h"
#include "play/energy_bar.h"
#include "play/item_controller.h"
#include "play/map_play.h"
#include "play/snapshot_data.h"
#include "play/time_bar.h"

using nlohmann::ordered_json;

// Every ref is overwritten, nulls included, so an object this scene does not have cannot linger
// from an earlier screen. Calling it again after changing `objects` simply repeats the copy.
void GameStatic::publish() {
    map = objects.map;
    logicLevel = objects.logicLevel;
    timeBar = objects.timeBar;
    energyBar = objects.energyBar;
    itemHint = objects.itemHint;
    itemRandom = objects.itemRandom;
    itemEnergy = objects.itemEnergy;
    pauseBar = objects.pauseBar;
    messagePopup = objects.messagePopup;
    recoverLifePopup = objects.recoverLifePopup;
    store = objects.store;
    toastPool = objects.toastPool;
    playerInfo = objects.playerInfo;
    mainMenu = objects.mainMenu;
    canvas = objects.canvas;
    firstObiUI = objects.firstObiUI;
    txtAddingScore = objects.txtAddingScore;
    inputName = objects.inputName;
    // loadOldGameRegular takes maxLevel from this value in every mode but the two hard ones, so it
    // has to be in place before a run is entered.
    GameConfig::num_level = Save::getDownloadedLevel();
}

bool GameStatic::isEventMode() {
    return currentMode == Const::GAME_MODE_EVENT;
}

Map* GameStatic::board() {
    // Falls back to Map::ins when the screen's own ref is null. That can be null too, so callers
    // test the result.
    if (Map* m = map.get()) return m;
    return Map::ins.get();
}

// Asks three sources in turn: the countdown attached to the board's MapPlay, the screen's
// published timeBar, then the level's time_dead. With none of them the answer is 0. Both snapshot
// writers and the time refresh use this value, so they agree on what is left.
int GameStatic::remainingSeconds() {
    Map* b = board();
    MapPlay* play = b ? MapPlay::of(*b) : nullptr;
    TimeBar* bar = play && play->timeBar ? play->timeBar : timeBar.get();
    if (bar) return std::max(0, bar->getTimeRemain());
    // A board without a countdown has its whole time still to come.
    if (b && b->logicLevel) return std::max(0, static_cast<int>(b->logicLevel->levelData.time_dead));
    return 0;
}

// --- Full snapshot ---

void GameStatic::saveGame() {
    if (isEventMode())
        saveGameEvent();
    else
        saveGameRegular();
}

namespace {

// The snapshot text of the board in play, or none while there is nothing that may be written.
std::optional<std::string> boardText() {
    Map* b = GameStatic::board();
    if (!b) {
        CustomDebug::Log("no board to save");
        return std::nullopt;
    }
    // A restore still waiting for the deal: what stands on the board now is not the run.
    if (MapPlay* play = MapPlay::of(*b); play && play->snapshotRestorePending) return std::nullopt;
    return SnapshotData::capture(*b, GameStatic::remainingSeconds()).toText();
}

// The stored text with its countdown refreshed; none when nothing is stored or it is not ours to touch.
std::optional<std::string> refreshedTime(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // Nested past the limit, the library's writer would recurse off the stack: never written back.
    ordered_json data = jsonNestingWithin(text)
                            ? ordered_json::parse(text, nullptr, /*allow_exceptions=*/false)
                            : ordered_json(ordered_json::value_t::discarded);
    // The discarded value stands for both a text nested too deep and one that failed to parse, so
    // one test covers them. The object test is needed as well, because valid JSON such as a bare
    // number or an array has no member to refresh.
    if (data.is_discarded() || !data.is_object()) {
        CustomDebug::Log(
            "saved game time not refreshed: the stored game is not a JSON object nested at most " +
            std::to_string(kMaxJsonDepth) + " deep");
        return std::nullopt;
    }
    // Only this member changes. The rest of the snapshot is written back as parsed, with its
    // members in their stored order, so the board stays as it was at the last full save.
    data["current_time"] = GameStatic::remainingSeconds();
    return data.dump();
}

}  // namespace

// The text is built before anything is written. With no board, or with a restore still pending,
// the stored snapshot, score and continue flag all keep their earlier values.
void GameStatic::saveGameRegular() {
    std::optional<std::string> text = boardText();
    if (!text) return;
    Save::saveMapData(*text);
    Save::saveScore(currentScore);
    Save::setContinueStatus(1);
}

void GameStatic::saveGameEvent() {
    std::optional<std::string> text = boardText();
    if (!text) return;
    Save::saveMapDataEvent(*text);
    Save::saveScoreEvent(currentScore);
    // Raised last, after the board and score it refers to have been handed to the store.
    Save::setContinueEventStatus(1);
}

// --- Time refresh ---

void GameStatic::saveGameTime() {
    if (isEventMode())
        saveGameEventTime();
    else
        saveGameRegularTime();
}

void GameStatic::saveGameRegularTime() {
    // An empty result means there is nothing to refresh or the stored text was refused; the store
    // is then left untouched.
    if (std::optional<std::string> text = refreshedTime(Save::getMapData())) Save::saveMapData(*text);
}

void GameStatic::saveGameEventTime() {
    if (std::optional<std::string> text = refreshedTime(Save::getMapDataEvent()))
        Save::saveMapDataEvent(*text);
}

// --- Level won ---

void GameStatic::saveGameWithoutMap() {
    if (isEventMode())
        saveGameEventWithoutMap();
    else
        saveGameRegularWithoutMap();
}

void GameStatic::saveGameRegularWithoutMap() {
    if (PlayModes::modePlay == PlayMode::classic) {
        Save::saveMapData("");
        mapData = nullptr;
        Save::saveScore(currentScore);
    } else if (PlayModes::modePlay == PlayMode::mission) {
        // Only a win on the newest unlocked level opens another: with level 7 unlocked, winning 7
        // stores 8, while replaying 3 leaves 7.
        if (currentLevel == Save::getUnlockLevel()) Save::saveLevel(Save::getUnlockLevel() + 1);
        Save::saveScore(currentScore);
    }
}

void GameStatic::saveGameEventWithoutMap() {
    if (currentLevel == Save::getUnlockLevel()) Save::saveLevel(Save::getUnlockLevel() + 1);
    Save::saveScoreEvent(currentScore);
    Save::saveMapDataEvent("");
    // The copy in memory goes together with the stored text, or hasMapData would still report the
    // board of the level just won.
    mapData = nullptr;
}

// --- Paid recovery ---

void GameStatic::saveGameForReplay() {
    if (isEventMode())
        saveGameEventForReplay();
    else
        saveGameRegularForReplay();
}

// The counters are raised first and then stored, so memory and store end up equal: 3 hints with a
// num_hint_bonus of 2 become 5 in both. The continue flag is not touched here, unlike in
// endGameRegular.
void GameStatic::saveGameRegularForReplay() {
    currentHint += GameConfig::num_hint_bonus;
    currentRandom += GameConfig::num_random_bonus;
    countPlayAgain += 1;
    Save::saveScore(currentScore);
    Save::saveMapData("");
    Save::setCountPlayAgain(countPlayAgain);
    ItemController::setHintItem(currentHint);
    ItemController::setRandomItem(currentRandom);
    mapData = nullptr;
}

void GameStatic::saveGameEventForReplay() {
    currentHint += GameConfig::num_hint_bonus;
    currentRandom += GameConfig::num_random_bonus;
    countPlayAgain += 1;
    Save::saveScoreEvent(currentScore);
    Save::saveMapDataEvent("");
    Save::setCountPlayEventAgain(countPlayAgain);
    // The item setters have no separate event call, so the event mode must be current here for the
    // counts to reach their event copies.
    ItemController::setHintItem(currentHint);
    ItemController::setRandomItem(currentRandom);
    mapData = nullptr;
}

// --- End of the run ---

void GameStatic::endGame() {
    if (isEventMode())
        endGameEvent();
    else
        endGameRegular();
}

// Modes other than classic return before any write, so their stored board and continue flag stay.
// Dropping the board and lowering the flag belong together, since the flag announces a run that
// can be resumed.
void GameStatic::endGameRegular() {
    if (PlayModes::modePlay != PlayMode::classic) return;
    Save::saveMapData("");
    Save::setContinueStatus(0);
    mapData = nullptr;
    Save::saveHighScore(currentScore);
}

void GameStatic::restartClassicRun() {
    Save::EventScope event;
    PreferenceStore& s = Save::store();
    Save::saveLevel_classic(1);
    Save::save_life_classic(10);
    Save::saveScore(0);
    // The shared score must fall with the stored one: the snapshot writers save currentScore and
    // would otherwise bring the old score back.
    currentScore = 0;
    Save::saveMapData("");
    s.setInt(Keys::numberContinueGame.name, 1);
    s.setInt(Keys::die_froze.name, 0);
    s.flush();
}

// Mirrors endGameRegular on the event copies, but records no high score.
void GameStatic::endGameEvent() {
    if (PlayModes::modePlay != PlayMode::classic) return;
    Save::saveMapDataEvent("");
    Save::setContinueEventStatus(0);
    mapData = nullptr;
}

// --- Entering a run ---

void GameStatic::loadMapData(const std::string& text, bool event) {
    // Having no stored board is an ordinary case, not a failure: nothing is logged, and mapData
    // and the continue flag stay as they are.
    if (text.empty()) return;
    std::string error;
    std::optional<SnapshotData> checked;
    ordered_json data = jsonNestingWithin(text)
                            ? ordered_json::parse(text, nullptr, /*allow_exceptions=*/false)
                            : ordered_json(ordered_json::value_t::discarded);
    // Both kinds of refusal leave `checked` empty and a reason in `error`, so they share the
    // clean-up below.
    if (data.is_discarded())
        error = "the saved game is not JSON nested at most " + std::to_string(kMaxJsonDepth) + " deep";
    else
        checked = SnapshotData::read(data, GameConfig::map_start_row, GameConfig::map_start_col, error);
    if (checked) {
        // Moved only after the check has finished reading it. The raw JSON is kept, not the
        // checked structure, because mapDataTime looks up members by name.
        mapData = std::move(data);
        return;
    }
    // Nothing of it can be played: it goes, so the level starts fresh and the next snapshot replaces it.
    CustomDebug::Log(std::string(event ? "map_data_event" : "map_data") +
                     " dropped, the level starts fresh: " + error);
    mapData = nullptr;
    // The flag is lowered with the text, so the store does not offer to continue a run whose board
    // has just been dropped.
    if (event) {
        Save::saveMapDataEvent("");
        Save::setContinueEventStatus(0);
    } else {
        Save::saveMapData("");
        Save::setContinueStatus(0);
    }
}

// Null data, a missing or non-numeric member and a negative time all give -1, which keeps them
// apart from a genuine 0. Fractions are cut off, so 41.9 becomes 41.
float GameStatic::mapDataTime() {
    if (!mapData.is_object()) return -1.0f;
    auto it = mapData.find("current_time");
    if (it == mapData.end() || !it->is_number()) return -1.0f;
    const double t = it->get<double>();
    return t < 0.0 ? -1.0f : static_cast<float>(static_cast<int>(t));
}

void GameStatic::loadOldGameRegular() {
    // The mode comes first because the store layer picks mode-dependent keys from it, and the item
    // counts are read just below.
    currentMode = Save::getGameMode();
    currentLevel = PlayModes::levelCurrent;
    currentScore = Save::getCurrentScore();
    currentHint = ItemController::getNumHintItem();
    currentRandom = ItemController::getNumRandomItem();
    currentMagicWand = ItemController::getMagicWandItem();
    countPlayAgain = Save::getCountPlayAgain();
    if (currentMode == Const::GAME_MODE_HARD1)
        maxLevel = GameConfig::num_level_hard1;
    else if (currentMode == Const::GAME_MODE_HARD2)
        maxLevel = GameConfig::num_level_hard2;
    else
        maxLevel = GameConfig::num_level;
    loadMapData(Save::getMapData(), false);
}

// Unlike the event version, this does not reset the item counts: the current hints and randoms are
// carried into the new run and stored as they stand. Only mission mode takes its level from
// levelCurrent; in other modes currentLevel is left alone.
void GameStatic::loadNewGameRegular() {
    if (PlayModes::modePlay == PlayMode::mission) currentLevel = PlayModes::levelCurrent;
    currentScore = 0;
    countPlayAgain = 0;
    mapData = nullptr;
    Save::saveLevel(1);
    Save::saveScore(0);
    Save::saveMapData("");
    Save::setCountPlayAgain(0);
    ItemController::setHintItem(currentHint);
    ItemController::setRandomItem(currentRandom);
}

void GameStatic::loadOldGameEvent() {
    currentMode = Const::GAME_MODE_EVENT;
    currentLevel = PlayModes::levelCurrent;
    currentScore = Save::getCurrentScoreEvent();
    // The event mode is set first, so these are the event copies of the counts.
    currentHint = ItemController::getNumHintItem();
    currentRandom = ItemController::getNumRandomItem();
    countPlayAgain = Save::getCountPlayEventAgain();
    maxLevel = GameConfig::num_level_event;
    loadMapData(Save::getMapDataEvent(), true);
}

void GameStatic::loadNewGameEvent() {
    // Set before the item setters at the end, which rely on the current mode to reach the event
    // copies.
    currentMode = Const::GAME_MODE_EVENT;
    currentLevel = PlayModes::levelCurrent;
    currentScore = 0;
    countPlayAgain = 0;
    mapData = nullptr;
    maxLevel = GameConfig::num_level_event;
    // An event run starts with its own default counts, whatever the regular run held. They replace
    // the shared counters, so loadOldGameRegular has to read the regular ones again.
    currentHint = GameConfig::default_num_hint_event;
    currentRandom = GameConfig::default_num_random_event;
    Save::saveLevelEvent(1);
    Save::saveScoreEvent(0);
    Save::saveMapDataEvent("");
    Save::setCountPlayEventAgain(0);
    ItemController::setHintItem(currentHint);
    ItemController::setRandomItem(currentRandom);
}

// --- Play history ---

void GameStatic::logLevel(GameMode mode, int hintRemain, int randomRemain, int level, int status, int score,
                          bool localOnly) {
    // The entry is built from the arguments alone; the current mode, level and score held here are
    // not consulted, so the caller must pass the values it wants logged.
    PlayLog::logLevel(mode, hintRemain, randomRemain, level, status, score, localOnly);
}

void GameStatic::logUseCoin(GameMode mode, int level, int coin_use, int coin_remain, bool localOnly) {
    PlayLog::logUseCoin(mode, level, coin_use, coin_remain, localOnly);
}

ordered_json GameStatic::getLogLevelData() {
    return PlayLog::getLogLevelData();
}

ordered_json GameStatic::getLogUseCoinData() {
    return PlayLog::getLogUseCoinData();
}

void GameStatic::clearLogLevelData() {
    PlayLog::clearLogLevelData();
}

void GameStatic::clearLogUseCoinData() {
    PlayLog::clearLogUseCoinData();
}
