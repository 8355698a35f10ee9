// MapPlay: the level's life cycle on the play screen — start, the frame step, losses and their panels,
// replays, the navigation buttons and the picture set switch.
#include <string>

#include "board/kobble.h"
#include "board/map.h"
#include "levels/logic_level.h"
#include "persistence/custom_debug.h"
#include "persistence/key_table.h"
#include "persistence/play_log.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "play/ads_gate.h"
#include "play/game_static.h"
#include "play/logic_level_play.h"
#include "play/map_play.h"
#include "play/play_seams.h"
#include "play/result_bar.h"
#include "play/time_bar.h"

namespace {
void show(Node* n, bool on) {
    if (n) n->setActive(on);
}
}  // namespace

MapPlay* MapPlay::of(const Map& map) {
    return dynamic_cast<MapPlay*>(map.rules());
}

void MapPlay::start() {
    if (isPlayScreen) startPlay();
}

void MapPlay::showFailPanel(Node* panel) {
    if (panel) panel->setActive(true);
}

void MapPlay::showFailPanel(FailPanel panel) {
    showFailPanel(panel == FailPanel::outOfLife ? pn_OutOfLife : pn_LeveFail);
}

int MapPlay::getLevelMajor() {
    return Keys::read(Save::store(), Keys::level_major);
}

void MapPlay::setLevelMajor(int level) {
    Save::store().setInt(Keys::level_major.name, level);
    Save::store().flush();
}

void MapPlay::addScore(int points) {
    if (logicLevelPlay)
        logicLevelPlay->updateScore(points);
    else
        GameStatic::currentScore += points;
}

void MapPlay::startPlay() {
    PreferenceStore& s = Save::store();
    map.number_eat_tutorial = 0;
    if (Keys::read(s, Keys::isMusic) == 1) {
        show(obj_music_off, false);
        PlaySeams::music(map.engine().audio(), 0.3f);
    } else {
        map.engine().audio().setMusicVolume(0.0f);
        show(obj_music_off, true);
    }
    map.engine().setTimeScale(1.0);
    map.isMagicWandMap = false;
    map.numberContinueGame = Keys::read(s, Keys::numberContinueGame);
    s.setInt(Keys::numberContinueGame.name, map.numberContinueGame);
    Map::ins = &map;
    map.nextScore = 10;
    // An ice loss belongs to the level it happened in: left set, it would turn every later loss into
    // the ice continue. A paid ice continue reloads this screen, so the flag clears there too.
    Map::dieFrozens = 0;
    s.setInt(Keys::die_froze.name, Map::dieFrozens);
    s.flush();
    map.row = GameConfig::map_start_row;
    map.col = GameConfig::map_start_col;
    map.prefap_nimbit = "item";
    map.LMap(map.row, map.col, 0);
    map.fitToOutline(CellBox{});

    if (!map.logicLevel || !logicLevelPlay) return;
    if (map.isTutorial) {
        // The tutorial scene lays its own scripted board once the definition is read.
        logicLevelPlay->setLevelForTutorial();
    } else if (PlayModes::modePlay == PlayMode::classic) {
        logicLevelPlay->setLevel(Save::getLevel_classic());
        PlaySeams::event("level_classic", "level", map.logicLevel->level);
    } else if (PlayModes::modePlay == PlayMode::major) {
        logicLevelPlay->setLevel(getLevelMajor());
        PlaySeams::event("level_major", "level", map.logicLevel->level);
    } else {
        logicLevelPlay->setLevel(PlayModes::levelCurrent);
        PlaySeams::event("level", "level", map.logicLevel->level);
    }
    if (map.logicLevel->levelLoadFailed) {
        // A level that cannot be read never reaches the board: back to the list with a notice.
        map.showToast("This level cannot be loaded.", false, 2.5f);
        map.engine().scenes().load(map.isTutorial ? "Main" : "Level");
        return;
    }
    // A saved game to resume: the deal skips its drop so the restore finds the board built.
    // Only the classic run restores a saved game; any other play deals and drops its own board.
    fill.hasLoadedSnapshot = !map.isTutorial && PlayModes::modePlay == PlayMode::classic &&
                             hasLoadedMapData() && map.tutorialFlag() != 0;
    if (!map.isTutorial)
        for (int k = 0; k < GameStatic::numberMap; ++k) map.startRoutine(fill._randomMap(k));

    int flag = map.tutorialFlag();
    if (!map.isTutorial && PlayModes::modePlay == PlayMode::classic && hasLoadedMapData()) {
        if (flag != 0)
            loadOldMapFromData(map.indexMap);
        else
            ButtonReplayClassic();
    }
    if (map.txt_AutoResetMap)
        if (Text* t = map.txt_AutoResetMap->get<Text>()) t->text = std::to_string(map._numberResetMap);
    if (flag == 1) {
        show(map.tutorialObj, false);
        show(objBottom, true);
    } else {
        show(objBottom, false);
    }
}

void MapPlay::frameStepBeforeTouch() {
    if (!isPlayScreen) return;
    int flag = map.tutorialFlag();
    if (txt_fail_score)
        if (Text* t = txt_fail_score->get<Text>()) t->text = std::to_string(Save::getCurrentScore());
    if (flag == 1) {
        show(objBottom, true);
        show(map.tutorialObj, false);
        if (map.effHand) {
            map.effHand->destroy();
            map.effHand = nullptr;
        }
    } else {
        show(objBottom, false);
    }
    if (btn_MagicWand)
        if (Button* b = btn_MagicWand->get<Button>()) b->interactable = !map.isMagicWandMap;
}

void MapPlay::frameStepAfterTouch() {
    if (!isPlayScreen) return;
    if (map.mapState != MapState::pause) {
        if (!map.isTutorial) map.currentTime += map.engine().deltaTime();
        // The tutorial board is never the classic run's: saved, it would replace the player's run.
        const bool classicRun = PlayModes::modePlay == PlayMode::classic && !map.isTutorial;
        if (classicRun && map.currentTime > countSaveGameTime * 3.0f) {
            saveGameTime();
            countSaveGameTime += 1.0f;
        }
        if (classicRun && !saveGameFirstTime) {
            saveGameFirstTime = true;
            saveGame();
        }
        if (map.mapState == MapState::playing && !map.isGameOver) autoGen.updateLogicAutoGen();
    }
    if (map.isGameOver && map.mapState != MapState::result && map.mapState != MapState::dialog_recover &&
        map.currentTime - map.lastTime > time_zoom_to_frozen) {
        map.resetCameraZoom();
        showRecoverLifePopup();
    }
}

void MapPlay::reportGameOver() {
    PlaySeams::event("gameOver", "score", GameStatic::currentScore, "level", GameStatic::currentLevel);
}

void MapPlay::gameOver(bool timeOver) {
    // The board has marked the loss and logs it once this returns, in the same commit (Map::gameOver).
    deadTypeTimeOver = timeOver;
    showRecoverLifePopupDelay();
}

void MapPlay::showRecoverLifePopupDelay() {
    // Real time: an all-frozen loss stops the game clock first, and a physics step never comes then.
    map.startRoutine([this]() -> Routine {
        co_await WaitRealtime{0.02f};
        showRecoverLifePopup();
    });
}

void MapPlay::showRecoverLifePopup() {
    if (map.mapState == MapState::dialog_recover) return;
    if (map.numberContinueGame <= 0)
        showFailPanel(pn_LeveFail);
    else if (Map::dieFrozens != 0)
        showFailPanel(pn_continue_die_froze);
    else
        showFailPanel(pn_OutOfTime);
    map.changeState(MapState::dialog_recover);
}

void MapPlay::Replay() {
    if (!map.logicLevel || !logicLevelPlay) return;
    logicLevelPlay->setLevel(map.logicLevel->level);
    for (int k = 0; k < GameStatic::numberMap && k < static_cast<int>(map.MAP.size()); ++k) replay(k);
    map.isGameOver = false;
}

void MapPlay::replay(int k) {
    for (int r = 1; r <= map.row - 2; ++r) {
        for (int c = 1; c <= map.col - 2; ++c) {
            if (k < static_cast<int>(map.MAP_KOBBLES.size()))
                if (Node* n = map.MAP_KOBBLES[k][r][c]) {
                    n->destroy();
                    map.MAP_KOBBLES[k][r][c] = nullptr;
                }
            if (k < static_cast<int>(map.MAP.size())) map.MAP[k][r][c] = -1;
            if (k < static_cast<int>(map.MAP_FROZEN.size()))
                if (map.MAP_FROZEN[k][r][c] != -1) {
                    if (Node* block = ice.getFrozen(r, c)) block->destroy();
                    map.MAP_FROZEN[k][r][c] = -1;
                }
        }
    }
    ice.list_block_frozen_normal.clear();
    ice.list_block_frozen_special.clear();
    autoGen.list_frozen_put = FrozenTable{};
    autoGen.destroyAutoGens();
    map.startRoutine(fill._randomMap(k));
}

void MapPlay::changeUI() {
    PreferenceStore& s = Save::store();
    s.setInt(Keys::pack_use.name, (Keys::read(s, Keys::pack_use) + 1) % 2);
    reloadUI();
    s.setInt(Keys::tutorial_change_ui.name, 1);
    s.flush();
}

void MapPlay::reloadUI() {
    for (int r = map.row - 2; r >= 1; --r) {
        for (int c = 1; c <= map.col - 2; ++c) {
            Kobble* k = map.getKobbleClass(r, c);
            if (!k || !map.isTileId(k->id)) continue;
            k->reloadUI();
            k->setOrder();
        }
    }
}

// --- Navigation buttons and the full-screen advertisement reasons ---

namespace {
// A button's click, then its action behind the full-screen advertisement gate.
void clickThroughFullAdsGate(MapPlay& play, FullAdsAction code) {
    PlaySeams::buttonClick(play.map.engine().audio());
    AdsGate::current().runFullAdsAction(code, [&play, code] { play.runFullAdsAction(code); });
}
}  // namespace

void MapPlay::runFullAdsAction(FullAdsAction code) {
    switch (code) {
        case FullAdsAction::setting:
            map.isShowSetting = !map.isShowSetting;
            map.engine().setTimeScale(0.0);
            show(pn_Setting, true);
            break;
        case FullAdsAction::nextLevel:
            if (PlayModes::modePlay == PlayMode::mission) PlayModes::levelCurrent += 1;
            map.engine().scenes().load("GamePlay");
            break;
        case FullAdsAction::levelList:
            // Major play has no list of its own; its result panels would hold the player for good
            // if this button stayed still, so it leads home.
            map.engine().scenes().load(PlayModes::modePlay == PlayMode::mission ? "Level" : "Main");
            break;
        case FullAdsAction::replay:
            if (PlayModes::modePlay == PlayMode::major) break;
            if (PlayModes::modePlay == PlayMode::classic) {
                show(pn_replay_classic, true);
            } else {
                map.engine().setTimeScale(1.0);
                GameStatic::currentScore = Save::getCurrentScore();
                map.engine().scenes().load("GamePlay");
            }
            break;
        case FullAdsAction::replayAfterFail:
            if (PlayModes::modePlay == PlayMode::major) break;
            if (PlayModes::modePlay == PlayMode::classic) {
                ButtonReplayClassic();
                if (pn_continue_die_froze) {
                    pn_continue_die_froze->destroy();
                    pn_continue_die_froze = nullptr;
                }
            } else {
                runFullAdsAction(FullAdsAction::replay);
            }
            break;
        default:
            break;
    }
}

void MapPlay::showSetting() {
    clickThroughFullAdsGate(*this, FullAdsAction::setting);
}

void MapPlay::nextLevel() {
    clickThroughFullAdsGate(*this, FullAdsAction::nextLevel);
}

void MapPlay::ButtonLevel() {
    clickThroughFullAdsGate(*this, FullAdsAction::levelList);
}

void MapPlay::ButtonReplay() {
    clickThroughFullAdsGate(*this, FullAdsAction::replay);
}

void MapPlay::ButtonReplayFail() {
    clickThroughFullAdsGate(*this, FullAdsAction::replayAfterFail);
}

void MapPlay::ButtonReplayClassic() {
    PlaySeams::buttonClick(map.engine().audio());
    map.engine().setTimeScale(1.0);
    map.changeState(MapState::playing);
    GameStatic::restartClassicRun();
    loadRegularGame();
    map.engine().scenes().load("GamePlay");
}

void MapPlay::ButtonResume() {
    PlaySeams::buttonClick(map.engine().audio());
    show(pn_Setting, false);
    show(pn_replay_classic, false);
    map.isShowSetting = false;
    map.engine().setTimeScale(1.0);
}

void MapPlay::hideResultPanels() {
    // The result's stars, score and buttons go with their panel.
    if (resultBar && resultBar->node().activeSelf()) resultBar->hideResult();
    show(pn_win, false);
    show(pn_champion, false);
    show(pn_LeveFail, false);
}

void MapPlay::showDebugResult() {
    if (resultBar) resultBar->showResult(2, 1000, 3, false);
}

void MapPlay::pauseForBackground() {
    if (!isPlayScreen || map.isTutorial || map.isGameOver || map.isShowSetting) return;
    if (map.engine().timeScale() == 0.0f) return;  // a panel already holds the game
    if (map.mapState == MapState::result || map.mapState == MapState::none) return;
    runFullAdsAction(FullAdsAction::setting);
}
