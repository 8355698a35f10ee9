// The game-wide state of the run in progress, reachable from every screen of a run: its counters, the
// saved board it resumes from, the writers and loaders of that snapshot, and the play history.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "persistence/play_modes.h"
#include "platform/behaviour.h"
#include "platform/node_ref.h"

class EnergyBar;
class ItemController;
class LogicLevel;
class Map;
class Node;
class TimeBar;

class GameStatic : public Behaviour {
  public:
    // Shared with the store layer, which picks mode-dependent keys from them.
    static inline GameMode& currentMode = PlayModes::currentMode;
    static inline int& currentLevel = PlayModes::currentLevel;
    static inline int& currentScore = PlayModes::currentScore;
    static inline int& numberMap = PlayModes::numberMap;
    static inline int& maxLevel = PlayModes::maxLevel;

    // Item counts of the run in progress; the item setters keep them in step with the store.
    static inline int currentHint = 10;
    static inline int currentRandom = 10;
    static inline int currentMagicWand = 10;
    // Paid recoveries bought in this run.
    static inline int countPlayAgain = 0;
    static inline int coin_need_to_recover = 5;
    // A level was won since the rating prompt was last considered.
    static inline bool canShowRatePopup = false;

    // The snapshot a run was entered with, null when the run starts its level fresh. Only a text whose
    // every member passed the checks of SnapshotData ever lands here.
    static inline nlohmann::ordered_json mapData;

    // The current screen's objects. They turn null when their screen goes; the screen's own GameStatic
    // copies its `objects` into them when it is created.
    static inline Ref<Map> map;
    static inline Ref<LogicLevel> logicLevel;
    static inline Ref<TimeBar> timeBar;
    static inline Ref<EnergyBar> energyBar;
    static inline Ref<ItemController> itemHint;
    static inline Ref<ItemController> itemRandom;
    static inline Ref<ItemController> itemEnergy;
    // Objects of the menu and popup screens, known here by their nodes only.
    static inline Ref<Node> pauseBar;
    static inline Ref<Node> messagePopup;
    static inline Ref<Node> recoverLifePopup;
    static inline Ref<Node> store;
    static inline Ref<Node> toastPool;
    static inline Ref<Node> playerInfo;
    static inline Ref<Node> mainMenu;
    static inline Ref<Node> canvas;
    static inline Ref<Node> firstObiUI;
    static inline Ref<Node> txtAddingScore;
    static inline Ref<Node> inputName;

    // What a scene's builder sets on its GameStatic instance.
    struct SceneObjects {
        Map* map = nullptr;
        LogicLevel* logicLevel = nullptr;
        TimeBar* timeBar = nullptr;
        EnergyBar* energyBar = nullptr;
        ItemController* itemHint = nullptr;
        ItemController* itemRandom = nullptr;
        ItemController* itemEnergy = nullptr;
        Node* pauseBar = nullptr;
        Node* messagePopup = nullptr;
        Node* recoverLifePopup = nullptr;
        Node* store = nullptr;
        Node* toastPool = nullptr;
        Node* playerInfo = nullptr;
        Node* mainMenu = nullptr;
        Node* canvas = nullptr;
        Node* firstObiUI = nullptr;
        Node* txtAddingScore = nullptr;
        Node* inputName = nullptr;
    };
    SceneObjects objects;

    // Copies `objects` into the statics (the builder sets them before adding the behaviour, or calls
    // publish() again after), and takes the mission level count from "downloaded_level".
    void awake() override { publish(); }
    void publish();

    // --- Snapshot writers: each picks the event copy in the event mode ---
    // The whole board, its generators and the countdown ("map_data"), the score, "can_continue" = 1.
    static void saveGame();
    static void saveGameRegular();
    static void saveGameEvent();
    // Only the countdown of a stored snapshot; no snapshot is ever created here.
    static void saveGameTime();
    static void saveGameRegularTime();
    static void saveGameEventTime();
    // A level was won: progress stored, board dropped.
    static void saveGameWithoutMap();
    static void saveGameRegularWithoutMap();
    static void saveGameEventWithoutMap();
    // A paid recovery: the bonus items, one more recovery, the board dropped.
    static void saveGameForReplay();
    static void saveGameRegularForReplay();
    static void saveGameEventForReplay();
    // The last level of a classic run was won.
    static void endGame();
    static void endGameRegular();
    static void endGameEvent();
    // The stored classic run as its restart leaves it: level 1, ten lives, score 0, no board, one
    // continue, no ice loss pending. The caller enters the run again.
    static void restartClassicRun();

    // --- Entering a run ---
    static void loadOldGameRegular();
    static void loadNewGameRegular();
    static void loadOldGameEvent();
    static void loadNewGameEvent();

    // The stored snapshot text as mapData: checked against the play board first; a text that fails is
    // logged, cleared from the store and leaves mapData null.
    static void loadMapData(const std::string& text, bool event);
    static bool hasMapData() { return !mapData.is_null(); }
    // The loaded snapshot's remaining seconds, or a negative value with none.
    static float mapDataTime();

    // --- Play history (kept by PlayLog) ---
    static void logLevel(GameMode mode, int hintRemain, int randomRemain, int level, int status,
                         int currentScore, bool localOnly);
    static void logUseCoin(GameMode mode, int level, int coin_use, int coin_remain, bool localOnly);
    static nlohmann::ordered_json getLogLevelData();
    static nlohmann::ordered_json getLogUseCoinData();
    static void clearLogLevelData();
    static void clearLogUseCoinData();

    // The board the writers save: the screen's own, else the board in play.
    static Map* board();
    // The countdown's remaining whole seconds (never below 0); with no countdown, the level's full time.
    static int remainingSeconds();
    static bool isEventMode();
};
