// Map: the level's life cycle on the play screen — start, the frame step, losses and their panels,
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
#include "play/play_seams.h"
#include "play/result_bar.h"
#include "play/time_bar.h"

namespace {
void show(Node* n, bool on) {
    if (n) n->setActive(on);
}
}  // namespace

int Map::getLevelMajor() {
    return Keys::read(Save::store(), Keys::level_major);
}

void Map::setLevelMajor(int level) {
    Save::store().setInt(Keys::level_major.name, level);
    Save::store().flush();
}

void Map::addScore(int points) {
    if (logicLevelPlay)
        logicLevelPlay->updateScore(points);
    else
        GameStatic::currentScore += points;
}

void Map::startPlay() {
    PreferenceStore& s = Save::store();
    number_eat_tutorial = 0;
    if (Keys::read(s, Keys::isMusic) == 1) {
        show(obj_music_off, false);
        PlaySeams::music(engine().audio(), 0.3f);
    } else {
        engine().audio().setMusicVolume(0.0f);
        show(obj_music_off, true);
    }
    engine().setTimeScale(1.0);
    isMagicWandMap = false;
    numberContinueGame = Keys::read(s, Keys::numberContinueGame);
    s.setInt(Keys::numberContinueGame.name, numberContinueGame);
    ins = this;
    nextScore = 10;
    // An ice loss belongs to the level it happened in: left set, it would turn every later loss into
    // the ice continue. A paid ice continue reloads this screen, so the flag clears there too.
    dieFrozens = 0;
    s.setInt(Keys::die_froze.name, dieFrozens);
    s.flush();
    row = GameConfig::map_start_row;
    col = GameConfig::map_start_col;
    prefap_nimbit = "item";
    LMap(row, col, 0);
    fitToOutline(CellBox{});

    if (!logicLevel || !logicLevelPlay) return;
    if (isTutorial) {
        // The tutorial scene lays its own scripted board once the definition is read.
        logicLevelPlay->setLevelForTutorial();
    } else if (PlayModes::modePlay == PlayMode::classic) {
        logicLevelPlay->setLevel(Save::getLevel_classic());
        PlaySeams::event("level_classic", "level", logicLevel->level);
    } else if (PlayModes::modePlay == PlayMode::major) {
        logicLevelPlay->setLevel(getLevelMajor());
        PlaySeams::event("level_major", "level", logicLevel->level);
    } else {
        logicLevelPlay->setLevel(PlayModes::levelCurrent);
        PlaySeams::event("level", "level", logicLevel->level);
    }
    if (logicLevel->levelLoadFailed) {
        // A level that cannot be read never reaches the board: back to the list with a notice.
        showToast("This level cannot be loaded.", false, 2.5f);
        engine().scenes().load(isTutorial ? "Main" : "Level");
        return;
    }
    // A saved game to resume: the deal skips its drop so the restore finds the board built.
    // Only the classic run restores a saved game; any other play deals and drops its own board.
    hasLoadedSnapshot =
        !isTutorial && PlayModes::modePlay == PlayMode::classic && hasLoadedMapData() && tutorialFlag() != 0;
    if (!isTutorial)
        for (int k = 0; k < GameStatic::numberMap; ++k) startRoutine(_randomMap(k));

    int flag = tutorialFlag();
    if (!isTutorial && PlayModes::modePlay == PlayMode::classic && hasLoadedMapData()) {
        if (flag != 0)
            loadOldMapFromData(indexMap);
        else
            ButtonReplayClassic();
    }
    if (txt_AutoResetMap)
        if (Text* t = txt_AutoResetMap->get<Text>()) t->text = std::to_string(_numberResetMap);
    if (flag == 1) {
        show(tutorialObj, false);
        show(objBottom, true);
    } else {
        show(objBottom, false);
    }
}

void Map::frameStepBeforeTouch() {
    if (!isPlayScreen) return;
    int flag = tutorialFlag();
    if (txt_fail_score)
        if (Text* t = txt_fail_score->get<Text>()) t->text = std::to_string(Save::getCurrentScore());
    if (flag == 1) {
        show(objBottom, true);
        show(tutorialObj, false);
        if (effHand) {
            effHand->destroy();
            effHand = nullptr;
        }
    } else {
        show(objBottom, false);
    }
    if (btn_MagicWand)
        if (Button* b = btn_MagicWand->get<Button>()) b->interactable = !isMagicWandMap;
}

void Map::frameStepAfterTouch() {
    if (!isPlayScreen) return;
    if (mapState != MapState::pause) {
        if (!isTutorial) currentTime += engine().deltaTime();
        // The tutorial board is never the classic run's: saved, it would replace the player's run.
        const bool classicRun = PlayModes::modePlay == PlayMode::classic && !isTutorial;
        if (classicRun && currentTime > countSaveGameTime * 3.0f) {
            saveGameTime();
            countSaveGameTime += 1.0f;
        }
        if (classicRun && !saveGameFirstTime) {
            saveGameFirstTime = true;
            saveGame();
        }
        if (mapState == MapState::playing && !isGameOver) updateLogicAutoGen();
    }
    if (isGameOver && mapState != MapState::result && mapState != MapState::dialog_recover &&
        currentTime - lastTime > time_zoom_to_frozen) {
        resetCameraZoom();
        showRecoverLifePopup();
    }
}

void Map::reportGameOver() {
    PlaySeams::event("gameOver", "score", GameStatic::currentScore, "level", GameStatic::currentLevel);
}

void Map::gameOver(bool timeOver) {
    Save::EventScope event;
    deadTypeTimeOver = timeOver;
    isGameOver = true;
    showRecoverLifePopupDelay();
    logLevelLost();
}

void Map::showRecoverLifePopupDelay() {
    // Real time: an all-frozen loss stops the game clock first, and a physics step never comes then.
    startRoutine([this]() -> Routine {
        co_await WaitRealtime{0.02f};
        showRecoverLifePopup();
    });
}

void Map::showRecoverLifePopup() {
    if (mapState == MapState::dialog_recover) return;
    if (numberContinueGame <= 0)
        showFailPanel(pn_LeveFail);
    else if (dieFrozens != 0)
        showFailPanel(pn_continue_die_froze);
    else
        showFailPanel(pn_OutOfTime);
    mapState = MapState::dialog_recover;
}

void Map::Replay() {
    if (!logicLevel || !logicLevelPlay) return;
    logicLevelPlay->setLevel(logicLevel->level);
    for (int k = 0; k < GameStatic::numberMap && k < static_cast<int>(MAP.size()); ++k) replay(k);
    isGameOver = false;
}

void Map::replay(int k) {
    for (int r = 1; r <= row - 2; ++r) {
        for (int c = 1; c <= col - 2; ++c) {
            if (k < static_cast<int>(MAP_KOBBLES.size()))
                if (Node* n = MAP_KOBBLES[k][r][c]) {
                    n->destroy();
                    MAP_KOBBLES[k][r][c] = nullptr;
                }
            if (k < static_cast<int>(MAP.size())) MAP[k][r][c] = -1;
            if (k < static_cast<int>(MAP_FROZEN.size()))
                if (MAP_FROZEN[k][r][c] != -1) {
                    if (Node* ice = getFrozen(r, c)) ice->destroy();
                    MAP_FROZEN[k][r][c] = -1;
                }
        }
    }
    list_block_frozen_normal.clear();
    list_block_frozen_special.clear();
    list_frozen_put = FrozenTable{};
    destroyAutoGens();
    startRoutine(_randomMap(k));
}

void Map::changeUI() {
    PreferenceStore& s = Save::store();
    s.setInt(Keys::pack_use.name, (Keys::read(s, Keys::pack_use) + 1) % 2);
    reloadUI();
    s.setInt(Keys::tutorial_change_ui.name, 1);
    s.flush();
}

void Map::reloadUI() {
    for (int r = row - 2; r >= 1; --r) {
        for (int c = 1; c <= col - 2; ++c) {
            Kobble* k = getKobbleClass(r, c);
            if (!k || !isTileId(k->id)) continue;
            k->reloadUI();
            k->setOrder();
        }
    }
}

// --- Navigation buttons and the full-screen advertisement reasons ---

namespace {
// The button's action waits behind the full-screen advertisement gate.
void throughFullAdsGate(Map& map, FullAdsAction code) {
    AdsGate::current().runFullAdsAction(code, [&map, code] { map.runFullAdsAction(code); });
}
}  // namespace

void Map::runFullAdsAction(FullAdsAction code) {
    switch (code) {
        case FullAdsAction::setting:
            isShowSetting = !isShowSetting;
            engine().setTimeScale(0.0);
            show(pn_Setting, true);
            break;
        case FullAdsAction::nextLevel:
            if (PlayModes::modePlay == PlayMode::mission) PlayModes::levelCurrent += 1;
            engine().scenes().load("GamePlay");
            break;
        case FullAdsAction::levelList:
            // Major play has no list of its own; its result panels would hold the player for good
            // if this button stayed still, so it leads home.
            engine().scenes().load(PlayModes::modePlay == PlayMode::mission ? "Level" : "Main");
            break;
        case FullAdsAction::replay:
            if (PlayModes::modePlay == PlayMode::major) break;
            if (PlayModes::modePlay == PlayMode::classic) {
                show(pn_replay_classic, true);
            } else {
                engine().setTimeScale(1.0);
                GameStatic::currentScore = Save::getCurrentScore();
                engine().scenes().load("GamePlay");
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

void Map::showSetting() {
    PlaySeams::buttonClick(engine().audio());
    throughFullAdsGate(*this, FullAdsAction::setting);
}

void Map::nextLevel() {
    PlaySeams::buttonClick(engine().audio());
    throughFullAdsGate(*this, FullAdsAction::nextLevel);
}

void Map::ButtonLevel() {
    PlaySeams::buttonClick(engine().audio());
    throughFullAdsGate(*this, FullAdsAction::levelList);
}

void Map::ButtonReplay() {
    PlaySeams::buttonClick(engine().audio());
    throughFullAdsGate(*this, FullAdsAction::replay);
}

void Map::ButtonReplayFail() {
    PlaySeams::buttonClick(engine().audio());
    throughFullAdsGate(*this, FullAdsAction::replayAfterFail);
}

void Map::ButtonReplayClassic() {
    PlaySeams::buttonClick(engine().audio());
    engine().setTimeScale(1.0);
    mapState = MapState::playing;
    GameStatic::restartClassicRun();
    loadRegularGame();
    engine().scenes().load("GamePlay");
}

void Map::ButtonResume() {
    PlaySeams::buttonClick(engine().audio());
    show(pn_Setting, false);
    show(pn_replay_classic, false);
    isShowSetting = false;
    engine().setTimeScale(1.0);
}

void Map::hideResultPanels() {
    // The result's stars, score and buttons go with their panel.
    if (resultBar && resultBar->node().activeSelf()) resultBar->hideResult();
    show(pn_win, false);
    show(pn_champion, false);
    show(pn_LeveFail, false);
}

void Map::showDebugResult() {
    if (resultBar) resultBar->showResult(2, 1000, 3, false);
}

void Map::pauseForBackground() {
    if (!isPlayScreen || isTutorial || isGameOver || isShowSetting) return;
    if (engine().timeScale() == 0.0f) return;  // a panel already holds the game
    if (mapState == MapState::result || mapState == MapState::none) return;
    runFullAdsAction(FullAdsAction::setting);
}
