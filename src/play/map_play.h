// MapPlay: the board's rules of the play layer — the level's life cycle on the play screen
// (play/map_lifecycle.cpp), its win (map_result.cpp), the continue offers (map_continue.cpp), the item
// buttons (map_items.cpp) and the saved game (map_snapshot.cpp) — over the levels layer's rules. The
// play screen's builder composes it and sets the screen's bars and panels here.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "levels/level_rules.h"
#include "persistence/full_ads_action.h"
#include "persistence/reward_reason.h"

class InfoBar;
class LogicLevelPlay;
class Map;
class Node;
class ResultBar;
class ScoreBar;
class TimeBar;
struct SnapshotData;

class MapPlay : public LevelRules {
  public:
    explicit MapPlay(Map& map) : LevelRules(map) {}

    // The board's play rules, or null when it is not a play screen's.
    static MapPlay* of(const Map& map);

    // The continue the offer panel is selling: none, one life or more time.
    static inline RewardReason modeLifeOrTime = RewardReason::none;
    // The level operations on the level's rules object that need the play screen (setLevel, setScore...).
    LogicLevelPlay* logicLevelPlay = nullptr;

    // Set by the play screen builder: only then do start() and the frame step run the level's life
    // cycle, so the tools' boards with these rules (a saved game restored headless) stay plain boards.
    bool isPlayScreen = false;

    // --- Level life cycle fields ---
    float time_zoom_to_frozen = 5.0f;
    bool deadTypeTimeOver = false;
    float countSaveGameTime = 0.0f;
    bool saveGameFirstTime = false;
    // The play screen's objects.
    TimeBar* timeBar = nullptr;
    ScoreBar* scoreBar = nullptr;
    InfoBar* infoBar = nullptr;
    ResultBar* resultBar = nullptr;
    Node* pn_LeveFail = nullptr;
    Node* pn_OutOfLife = nullptr;
    Node* pn_win = nullptr;
    Node* pn_Setting = nullptr;
    Node* pn_replay_classic = nullptr;
    Node* pn_champion = nullptr;
    Node* pn_OutOfTime = nullptr;
    Node* pn_1LifeOr30s = nullptr;
    Node* pn_continue_die_froze = nullptr;
    Node* pn_Shop = nullptr;
    Node* objBottom = nullptr;
    Node* btn_MagicWand = nullptr;
    Node* obj_music_off = nullptr;
    // The stored current score shown on the failure panel, and the offer panel's title and price.
    Node* txt_fail_score = nullptr;
    Node* txt_offer_title = nullptr;
    Node* txt_offer_price = nullptr;

    // --- Level life cycle (play/map_lifecycle.cpp, map_result.cpp, map_continue.cpp, map_items.cpp) ---
    // Start of the play screen (from the board's start()).
    void startPlay();
    void showRecoverLifePopup();
    void Replay();
    void replay(int indexMap);
    void changeUI();
    // Buttons of the play screen.
    void ButtonReplay();
    void ButtonReplayClassic();
    void ButtonReplayFail();
    void ButtonLevel();
    void ButtonResume();
    void showSetting();
    // The game left the screen (focus lost, sent to the background): pause as the pause button does,
    // without its advertisement, unless play is already stopped by a panel or over.
    void pauseForBackground();
    void ButtonCancel();
    void ButtonContinueClassic();
    void ButtonCancelContinueClassic();
    void ButtonShowAdsReward();
    void Button1Life();
    void Button30s();
    void ButtonBuyCoin();
    void ButtonBuyCoinContinueClassic();
    void recoverLifeOnClick();
    // What a rewarded video pays on the play screen, by reward reason (life, time, ice continue).
    void onRewardVideo(RewardReason reason);
    // The action of a full-screen advertisement reason, run when the advertisement closes.
    void runFullAdsAction(FullAdsAction code);
    // The board item buttons; they act only while the board is playing and the level not lost.
    void ItemRandomMap();
    void ItemMagicWandMap();
    // Major play: the stored major level, and its end.
    static int getLevelMajor();
    static void setLevelMajor(int level);
    // Shows a failure panel of the screen.
    void showFailPanel(Node* panel);

    // --- Saved game (play/map_snapshot.cpp) ---
    void saveGameTime();                    // GameStatic.saveGameTime: the 3-second time snapshot
    void saveGameWithoutMap();              // GameStatic.saveGameWithoutMap: progress without the board
    void endGame();                         // GameStatic.endGame: the run is over
    void loadRegularGame();                 // load the regular game (a classic restart)
    void saveGameForReplay();               // GameStatic.saveGameForReplay: the paid recovery's bonus
    bool hasLoadedMapData();                // GameStatic.mapData is set
    void loadOldMapFromData(int indexMap);  // _loadOldMap(GameStatic.mapData, indexMap)
    // The snapshot's "current_time" when a classic snapshot is loaded; negative otherwise.
    float loadedSnapshotTime();
    // Rebuilds board indexMap from a saved game (the parsed text of "map_data"): tiles, ice, timed
    // generators and the countdown. A saved game that does not fit this board changes nothing on it:
    // it is dropped with a log line and the board just dealt is played.
    void _loadOldMap(const nlohmann::ordered_json& data, int indexMap);
    // Set while a restore waits for a drop of the dealt board to end; the writers keep the stored
    // game meanwhile, so the dealt board never replaces it.
    bool snapshotRestorePending = false;
    void applySnapshot(const SnapshotData& snapshot, int indexMap);
    void dropSnapshot(const std::string& why, int indexMap);
    bool isDropPending(int indexMap) const;

    // --- The board's hooks ---
    void addScore(int points) override;
    void onBoardCleared() override;
    void saveSnapshotAfterPair() override;
    void reportGameOver() override;
    void gameOver(bool timeOver) override;
    void showRecoverLifePopupDelay() override;
    void showFailPanel(FailPanel panel) override;
    void start() override;
    void frameStepBeforeTouch() override;
    void frameStepAfterTouch() override;
    void reloadUI() override;
    bool useHintItem() override;
    void nextLevel() override;
    void hideResultPanels() override;
    void showDebugResult() override;
    void saveGame() override;

  private:
    // The steps of applySnapshot, in their order.
    void restoreCells(const SnapshotData& snapshot, int indexMap);
    void restoreGenerators(const SnapshotData& snapshot);
    void restoreLocksAndClock(const SnapshotData& snapshot, int indexMap);
    void playRestoredBoard(int indexMap);
};
