// The board controller of the play screen: grids, tile objects, layout, selection, moves and reshuffles.
//
// One class, as the game names it, implemented in one file per concern: map_layout.cpp (layout and
// touch mapping), map_path.cpp (line search), map_select.cpp (touches, selection, pair removal),
// map_moves.cpp (pair counting, hint, reshuffle), map_place.cpp (placing tile objects), and the files
// of the later layers (filling, shifting, ice, timed generation, the level life cycle). The hooks at
// the end are the points where those rules join the pair timeline.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "board/board_sounds.h"
#include "board/cell_box.h"
#include "board/int_grid.h"
#include "board/map_state.h"
#include "board/tile_codes.h"
#include "board/vec2.h"
#include "persistence/game_config.h"
#include "platform/behaviour.h"
#include "platform/node_ref.h"
#include "platform/screen.h"
#include "platform/vector3.h"

class AutoGenController;
class InfoBar;
class Kobble;
class LogicLevel;
class Node;
class PathSystem;
class ResultBar;
class ScoreBar;
class TimeBar;
struct AutoGenData;
struct SnapshotData;

// A grid of cell positions in the board's own units.
class PosGrid {
  public:
    PosGrid() = default;
    PosGrid(int rows, int cols) : cols_(cols), cells_(rows * cols) {}
    Vector3* operator[](int r) { return cells_.data() + r * cols_; }
    const Vector3* operator[](int r) const { return cells_.data() + r * cols_; }
    bool empty() const { return cells_.empty(); }

  private:
    int cols_ = 0;
    std::vector<Vector3> cells_;
};

// A grid of tile objects by cell; null for an empty cell.
class KobbleGrid {
  public:
    KobbleGrid() = default;
    KobbleGrid(int rows, int cols) : rows_(rows), cols_(cols), cells_(rows * cols, nullptr) {}
    Node** operator[](int r) { return cells_.data() + r * cols_; }
    Node* const* operator[](int r) const { return cells_.data() + r * cols_; }
    int rows() const { return rows_; }
    int cols() const { return cols_; }

  private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<Node*> cells_;
};

class Map : public Behaviour {
  public:
    Map();
    ~Map() override;

    // --- Statics ---
    static inline Map* ins = nullptr;
    static inline int CELL_WIDH = 25;
    static inline int CELL_HEIGHT = 25;
    static inline int MAP_WIDTH = 25;
    static inline int MAP_HEIGHT = 25;
    static inline int MIN_X = 0;
    static inline int MIN_Y = 0;
    static inline int modeLifeOrTime = 0;
    static inline int dieFrozens = 0;

    // --- The board ---
    MapState mapState = MapState::none;
    bool checking_paire = false;
    std::vector<IntGrid> MAP;
    std::vector<IntGrid> MAP_FROZEN;
    std::vector<KobbleGrid> MAP_KOBBLES;
    PosGrid POS;
    int indexMap = 0;
    int row = 10;
    int col = 18;
    OptVec2 POS1, POS2;
    OptVec2 HINT_POS1, HINT_POS2;
    std::vector<Vec2> LPath;
    std::vector<std::string> keyLPath;
    std::vector<Vec2> list_kobble_can_eat1, list_kobble_can_eat2;
    int numberKobbleRemain = 0;
    int _numberResetMap = 3;
    bool isReseting = false;
    bool isMagicWandMap = false;
    // Weak: these effects can be destroyed from elsewhere (the scene, the frame step).
    NodeRef selectPaticle;
    std::vector<int> lst_idLock, lst_temp;
    std::string prefap_nimbit = "item";
    PathSystem* pathSystem = nullptr;
    bool DEBUG = GameConfig::DEBUG_KEY;
    // Screen objects found by name when the board starts; a missing one makes its step do nothing.
    Node* txt_AutoResetMap = nullptr;
    Node* finger = nullptr;
    Node* tutorialObj = nullptr;
    NodeRef effHand;
    Node* btn_hint = nullptr;
    Node* error_load_video_1 = nullptr;
    Node* error_load_video_2 = nullptr;

    // --- Level life cycle fields the board rules read and write ---
    bool isGameOver = false;
    bool isTutorial = false;
    // The tutorial scene's say on each touch of a cell while isTutorial: false refuses it.
    std::function<bool(int, int)> onTutorialTouch;
    bool isShowSetting = false;
    float currentTime = 0.0f;
    float lastTime = 0.0f;
    float time_zoom_to_frozen = 5.0f;
    int numberContinueGame = 1;
    bool deadTypeTimeOver = false;
    int nextScore = 10;
    int number_eat_tutorial = 0;
    Vec2 pos0;
    Node* pn_LeveFail = nullptr;
    Node* pn_OutOfLife = nullptr;
    Node* pn_win = nullptr;

    // The level's rules object: number, score, definition and the sliding rules (levels layer).
    LogicLevel* logicLevel = nullptr;

    // --- Filling (levels/map_fill.cpp) ---
    // The ice cells: filling points it at the level definition's own list_block_frozen_fixed, so
    // the definition and the board share one list (null before the first filling).
    std::vector<Vec2>* list_block_frozen = nullptr;
    int total_kobble = 0;
    // Kinds of the level; the play screen configures it (configureKobbleTypes) for the plays whose
    // levels keep it: major play and the mission levels past the kinds table.
    int total_kobble_type = 0;
    int number_kobble_6 = 0;
    int number_kobble_4 = 0;
    int number_kobble_2 = 0;
    // The last filling's surplus of random cells over the pool (its temp2), kept for the tools.
    int lastFillSurplus = 0;
    // Set by the play layer while a saved game is loaded for this play screen: filling then leaves
    // every tile shown and raised for the restore to move into place.
    bool hasLoadedSnapshot = false;
    static constexpr int kMajorKobbleTypes = 20;
    static constexpr int kLateMissionKobbleTypes = 32;

    // Fills board indexMap for the level in logicLevel: first step at once, then the drop.
    Routine _randomMap(int indexMap);
    // The kinds count of a new board controller for a play (0 for plays whose table always sets it).
    static int configuredKobbleTypes(int modePlay);
    void configureKobbleTypes(int modePlay) { total_kobble_type = configuredKobbleTypes(modePlay); }

    // --- Ice (levels/map_ice.cpp) ---
    // A table of ice cells under the keys R + "_" + C, walked in the order the cells went in, so
    // the grouping and the loss test give the same answer on every run.
    struct FrozenTable {
        struct Entry {
            std::string key;
            Vec2 cell;
        };
        std::vector<Entry> entries;
        bool empty() const { return entries.empty(); }
        std::size_t size() const { return entries.size(); }
        bool contains(const std::string& key) const {
            for (const Entry& e : entries)
                if (e.key == key) return true;
            return false;
        }
        // A key already present keeps its place.
        void add(Vec2 cell) {
            if (!contains(cell.key())) entries.push_back({cell.key(), cell});
        }
        void erase(const std::string& key) {
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->key == key) {
                    entries.erase(it);
                    return;
                }
        }
    };
    // Ice cells with no iced neighbour, and the groups of orthogonally joined ice cells; both are
    // only as fresh as the last updateListFrozen.
    std::vector<Vec2> list_block_frozen_normal;
    std::vector<FrozenTable> list_block_frozen_special;

    // The ice block of a cell (id 97, named name + R + "_" + C) under the board's own node; sets
    // MAP_FROZEN there. The lists and sounds are the caller's.
    Kobble* AddSpecialItem(int type, const std::string& name, int row, int col);
    bool canPutFrozen(Vec2 pos) const;
    void genFrozen(Vec2 pos);
    Node* getFrozen(int row, int col) const;
    void removeFrozen(int row, int col, bool showParticle);
    void updateDataFrozen(int row, int col);
    std::vector<Vec2> getFrozenAround(Vec2 pos) const;
    bool isSingleFrozen(Vec2 pos) const;
    bool canDestroyFrozen(const OptVec2& pos) const;
    void updateListFrozen();
    void zoomToFrozenWhenGameOver(Vec2 pos);
    // The floating notice of the screens; the plain board only logs it.
    virtual void showToast(const std::string& text, bool useLastToast, float seconds);
    // Set by the screens layer so the board's notices float over the play screen.
    static inline std::function<void(const std::string& text, bool useLastToast, float seconds)> toastSink;
    // The camera zoom of the screens towards a world point; the plain board has no camera to move.
    virtual void zoomCamera(Vector3 target, float amount, float seconds);
    // Set by the screens when the scene has a camera controller: its timed zoom and its reset.
    std::function<void(Vector3 target, float amount, float seconds)> onZoomCamera;
    std::function<void()> onResetCamera;
    // The sliding rules play the board's own falling sound.
    friend class LogicLevel;

    // --- Timed generation (levels/map_autogen.cpp) ---
    // The level's generators in creation order; each leaves the list when its node is freed.
    std::vector<AutoGenController*> listAutoGens;
    // Cells whose clocks ran out, waiting for ice at the next board step.
    FrozenTable list_frozen_put;
    // Seconds since the last periodic ice check, and the check's period.
    float currentAutoGenTime = 0.0f;
    float time_update_list_frozen = 5.0f;
    // The generator template (registered by the levels layer).
    std::string prefap_autoGen = "Prefab/AutoGen";

    AutoGenController* genAutoGen(AutoGenData auto_gen_data);
    // A generator restored from a saved game: its clock resumes at pos from currentClockTime.
    AutoGenController* genAutoGenFix(AutoGenData auto_gen_data, float currentTime, float currentClockTime,
                                     Vec2 pos);
    // A random inner cell that can take ice and is not queued yet; none when there is none.
    OptVec2 getNextAutoGenFrozenPos();
    void autoGenFrozen();
    // Once per frame from the level's frame step while the board is playing and the level not lost.
    void updateLogicAutoGen();
    // Frees every generator of the level and empties the list (a restore or a replay starts afresh).
    void destroyAutoGens();

    // --- Level life cycle (play/map_lifecycle.cpp, map_result.cpp, map_continue.cpp, map_items.cpp) ---
    // Set by the play screen builder: only then do start() and the frame step run the level's life
    // cycle, so a bare board (tools, board tests) stays a plain board.
    bool isPlayScreen = false;
    // The world rectangle the board is fitted into when the play screen starts (unset: no fit).
    float fitLeft = 0.0f, fitBottom = 0.0f, fitWidth = 0.0f, fitHeight = 0.0f;
    float countSaveGameTime = 0.0f;
    bool saveGameFirstTime = false;
    // The play screen's objects (TimeBar, ScoreBar, InfoBar, ResultBar are play-layer behaviours).
    TimeBar* timeBar = nullptr;
    ScoreBar* scoreBar = nullptr;
    InfoBar* infoBar = nullptr;
    ResultBar* resultBar = nullptr;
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

    // Start of the play screen (from start() on the play screen).
    void startPlay();
    void gameOver(bool timeOver);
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
    // What a rewarded video pays on the play screen, by reward reason (1 life, 2 time, 4 ice continue).
    void onRewardVideo(int reason);
    // The action of a full-screen advertisement reason, run when the advertisement closes.
    void runFullAdsAction(int code);
    // The board item buttons; they act only while the board is playing and the level not lost.
    bool canUseItems() const;
    void ItemRandomMap();
    void ItemMagicWandMap();
    // Major play: the stored major level, and its end.
    static int getLevelMajor();
    static void setLevelMajor(int level);
    // The saved game (defined in play/map_snapshot.cpp by the snapshot; do-nothing defaults in
    // board/map_hooks.cpp until then).
    virtual void saveGameTime();        // GameStatic.saveGameTime: the 3-second time snapshot
    virtual void saveGameWithoutMap();  // GameStatic.saveGameWithoutMap: progress without the board
    virtual void endGame();             // GameStatic.endGame: the run is over
    virtual void loadRegularGame();     // load the regular game (a classic restart)
    virtual void saveGameForReplay();   // GameStatic.saveGameForReplay: the paid recovery's bonus
    virtual bool hasLoadedMapData();    // GameStatic.mapData is set
    virtual void loadOldMapFromData(int indexMap);  // _loadOldMap(GameStatic.mapData, indexMap)
    // The snapshot's "current_time" when a classic snapshot is loaded; negative otherwise.
    virtual float loadedSnapshotTime();

    // --- Saved game (play/map_snapshot.cpp) ---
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

    // The node whose scale and offset fit the board's own units into the view (the board's node
    // itself unless set); touches are mapped through its inverse before the cell formula.
    Node* boardRoot = nullptr;
    // The sound cues; the engine's audio output plays them directly unless a sound system is set.
    BoardSounds* sounds = nullptr;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // --- Layout ---
    void LMap(int row, int col, int indexMap);
    Node* getKobble(int row, int col) const;
    Kobble* getKobbleClass(int row, int col) const;
    Vector3 getUIPosition(Vec2 pos) const;
    float getUISize() const;
    void resetCamera();
    void changeState(MapState state);
    // A touch at pixel (x, y), origin bottom-left, on a width x height screen, as a cell (maybe outside).
    Vec2 touchToCell(float x, float y, int screenWidth, int screenHeight) const;
    // Scales and places boardRoot so the whole grid, margin included, fits the world rectangle.
    void fitBoardInto(float left, float bottom, float width, float height);
    // Scales and centres boardRoot so the cells of `outline` take the largest square cell that fits
    // the world rectangle, but never more than kLargestCellOverFullBoard times the cell a full board
    // of inner cells would get there: a small level keeps tiles of the game's family of sizes.
    void fitOutlineInto(CellBox outline, float left, float bottom, float width, float height);
    static constexpr float kLargestCellOverFullBoard = 1.6f;
    // The cells the last fitOutlineInto fitted (the whole inner board before any).
    CellBox fittedOutline{1, 10, 1, 16};
    // Fits `outline` into the rectangle the play screen set (fitLeft...); nothing without one.
    void fitToOutline(CellBox outline);
    // The world rectangle of the board's local box of `box`'s cells (before boardRoot's transform).
    Rect localBoxOf(CellBox box) const;

    // --- Line search ---
    bool checkPaire(const OptVec2& POS1, const OptVec2& POS2, bool showPath);
    bool check_vertical(Vec2 a, Vec2 b, bool showPath);
    bool check_horizontal(Vec2 a, Vec2 b, bool showPath);
    bool checkL(Vec2 a, Vec2 b, bool showPath);
    bool checkZ(Vec2 a, Vec2 b, bool showPath);
    bool checkU(Vec2 a, Vec2 b, bool showPath);
    bool checkU_Left(Vec2 a, Vec2 b, bool showPath);
    bool checkU_Right(Vec2 a, Vec2 b, bool showPath);
    bool checkU_Up(Vec2 a, Vec2 b, bool showPath);
    bool checkU_Down(Vec2 a, Vec2 b, bool showPath);
    int get_pos_between_vertical(Vec2 a, Vec2 b) const;
    int get_pos_between_horizontal(Vec2 a, Vec2 b) const;
    void add_path_vertical(Vec2 a, Vec2 b);
    void add_path_horizontal(Vec2 a, Vec2 b);

    // --- Selection and pair removal ---
    void handleTouch();
    void handleDeveloperKeys();
    void Select(Vec2 pos);
    void DeSelect();
    void CheckPair(Vec2 pos);
    void eat(Vec2 pos1, Vec2 pos2, bool isOffline);
    Routine execute_check_paire(Vec2 pos1, Vec2 pos2);
    void RemoveKobble(Vec2 POS, int indexMap);
    void removeSelect(Vec2 pos);
    void autoSelect();
    Routine DisableError();
    // The mode's in-play guidance flag, 1 once finished. The tutorial board reads it as finished:
    // there the tutorial's own steps decide every touch.
    int tutorialFlag() const;

    // --- Moves, hint, reshuffle ---
    int getNumberKobbleCanEat(int indexMap);
    std::vector<Kobble*> getListKobble(int indexMap) const;
    void Hint();
    void RemoveHint();
    Routine enable_button_hint();
    Routine StartResetMap();
    void RandomMap(int indexMap);
    void _resetMap(int indexMap);
    Routine waitResetMap();
    bool clearMap() const;
    // After this many rounds without a pair, a reshuffle places one pair side by side.
    static constexpr int kResetRoundsBeforeHelp = 64;

    // --- Placing tile objects ---
    void AddKobble(int indexChilden, int type, int row, int col, int online_id);
    void AddSpecialItem(int type, int row, int col, int indexMap);
    bool changeKobble(Node* obj, Kobble& kobble, Vec2 next_pos, float time_move);
    void changeKobble(Kobble& kobble, int type, Vec2 next_pos, int indexChildren);
    // Empties listBefore into a new list in random order.
    template <class T>
    std::vector<T> getRandomList(std::vector<T>& listBefore) {
        std::vector<T> out;
        out.reserve(listBefore.size());
        while (!listBefore.empty()) {
            int i = randomRange(0, static_cast<int>(listBefore.size()));
            out.push_back(std::move(listBefore[i]));
            listBefore.erase(listBefore.begin() + i);
        }
        return out;
    }
    int randomRange(int minInclusive, int maxExclusive);
    // The child object board k's tiles hang under (made on first use).
    Node* boardChild(int k);

    // --- Pair timeline: the steps after a removal ---
    void updateMap(bool isOffline);
    Routine updateLogicLevel(bool isOffline);
    Routine end_update_map(bool isOffline);
    void afterPairStep();
    // No pair left (after a pair, or after new ice) and no reshuffle running: a reshuffle while more
    // than three tiles remain, else the level is lost and `showLoss` puts up its panel.
    void stepWhenNoPairLeft(int pairs, const std::function<void()>& showLoss);

    // --- Hooks of the later rules (defaults keep a plain board working) ---
    void scorePair();  // points for an accepted pair, where they count
    virtual void addScore(int points);
    virtual void UpdateFrozenState(Vec2 pos);  // ice next to a removed tile
    virtual void updateClockState(Vec2 pos);   // generator clocks on or next to the cell
    virtual void shiftAfterPair();             // the sliding rules on POS1, POS2
    virtual void onBoardCleared();             // the level is won
    virtual void saveSnapshotAfterPair();      // classic play keeps a snapshot
    virtual bool checkGameOver();              // ice can no longer be melted
    virtual bool checkGameOverByAllFrozen(int indexMap);
    virtual void logLevelLost();    // play-log entry of a lost level
    virtual void reportGameOver();  // the "gameOver" analytics event
    virtual void showRecoverLifePopupDelay();
    virtual void showFailPanel(Node* panel);  // shows a failure panel
    virtual void reloadUI();
    virtual bool useHintItem();
    virtual bool tutorialAcceptsTouch(int r, int c);  // the tutorial board's own touch rule
    virtual void Tutorial();                          // the guidance step after a reshuffle
    virtual void nextLevel();
    virtual void hideResultPanels();
    virtual void showDebugResult();
    virtual void saveGame();
    virtual void resetCameraZoom();  // the camera back to its play view
    virtual void setGeneratorClocksPaused(bool paused);
    virtual void frameStepBeforeTouch();  // the level's per-frame step, touch excluded
    virtual void frameStepAfterTouch();

  protected:
    BoardSounds& sound();
    bool isInside(Vec2 p) const { return p.R >= 0 && p.C >= 0 && p.R < row && p.C < col; }
    bool isTileId(int v) const { return holdsTile(v); }
    void loseLevel();  // no pair and no reshuffle: the failure or out-of-life panel
    void movePointerTo(Vec2 cell, Vector3 offset);
    // After a pair, once the tiles have slid: the pointer on the first listed pair again.
    void aimGuidanceAfterPair();
    // After a recount that a pair did not cause (ice came): a pointer no longer on a listed pair
    // moves to the first one, letting go of a selection it had led to.
    void keepGuidanceOnAPair();
    void placeOnePairTogether(int indexMap);

  private:
    void recordCell(Vec2 cell);
    void recordColumnDetour(Vec2 a, Vec2 b, int l);
    void recordRowDetour(Vec2 a, Vec2 b, int l);
    void markKind(Kobble& touched);
    void deselectAll(bool disableAnimators);
    // After a reshuffle: a selection would follow its tile while POS1 still named the old cell.
    void letGoOfSelection();
    // The loss is to ice: stored so the ice continue is offered, not the countdown's.
    void markLossToIce();

    std::unique_ptr<DirectBoardSounds> directSounds_;
};
