// The board controller of the play screen: grids, tile objects, layout, selection, moves and reshuffles.
//
// One class, as the game names it, implemented in one file per concern: map_layout.cpp (layout and
// touch mapping), map_path.cpp (line search), map_select.cpp (touches, selection, pair removal),
// map_moves.cpp (pair counting, hint, reshuffle), map_place.cpp (placing tile objects),
// map_timeline.cpp (the steps after a pair) and map_hooks.cpp (the hooks). The rules of the later
// layers (filling, sliding, ice, timed generation, the level life cycle) join it through the hooks
// at the end, which hand over to its rules object (board/map_rules.h); a bare board has none.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "board/board_sounds.h"
#include "board/cell_box.h"
#include "board/int_grid.h"
#include "board/map_rules.h"
#include "board/map_state.h"
#include "board/tile_codes.h"
#include "board/vec2.h"
#include "persistence/game_config.h"
#include "persistence/play_modes.h"
#include "platform/behaviour.h"
#include "platform/node_ref.h"
#include "platform/screen.h"
#include "platform/vector3.h"

class Kobble;
class LogicLevel;
class Node;
class PathSystem;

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
    static inline Ref<Map> ins;
    static inline int CELL_WIDH = 25;
    static inline int CELL_HEIGHT = 25;
    static inline int MAP_WIDTH = 25;
    static inline int MAP_HEIGHT = 25;
    static inline int MIN_X = 0;
    static inline int MIN_Y = 0;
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
    int numberContinueGame = 1;
    int nextScore = 10;
    int number_eat_tutorial = 0;
    Vec2 pos0;

    // The level's rules object: number, score, definition and the sliding rules (levels layer).
    LogicLevel* logicLevel = nullptr;

    // The floating notice of the screens; the plain board only logs it.
    void showToast(const std::string& text, bool useLastToast, float seconds);
    // The camera zoom of the screens towards a world point; the plain board has no camera to move.
    void zoomCamera(Vector3 target, float amount, float seconds);
    // Set by the screens when the scene has a camera controller: its timed zoom and its reset.
    std::function<void(Vector3 target, float amount, float seconds)> onZoomCamera;
    std::function<void()> onResetCamera;
    // The sliding rules play the board's own falling sound.
    friend class LogicLevel;

    // --- The rules (levels/level_rules.h, play/map_play.h), composed by whoever builds the board ---
    MapRules* rules() const { return rules_.get(); }
    void setRules(std::unique_ptr<MapRules> rules);
    // The world rectangle the board is fitted into when the play screen starts (unset: no fit).
    float fitLeft = 0.0f, fitBottom = 0.0f, fitWidth = 0.0f, fitHeight = 0.0f;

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
    // The board item buttons; they act only while the board is playing and the level not lost.
    bool canUseItems() const;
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

    // --- Hooks: the rules object's, when the board has one (a bare board plays pairs) ---
    void scorePair();  // points for an accepted pair, where they count
    void addScore(int points);
    void UpdateFrozenState(Vec2 pos);  // ice next to a removed tile
    void updateClockState(Vec2 pos);   // generator clocks on or next to the cell
    void shiftAfterPair();             // the sliding rules on POS1, POS2
    void onBoardCleared();             // the level is won
    void saveSnapshotAfterPair();      // classic play keeps a snapshot
    bool checkGameOver();              // ice can no longer be melted
    bool checkGameOverByAllFrozen(int indexMap);
    void logLevelLost();    // play-log entry of a lost level
    void reportGameOver();  // the "gameOver" analytics event
    // The level is lost (timeOver: to the countdown): marked, logged, and the rules' panels follow.
    void gameOver(bool timeOver);
    void showRecoverLifePopupDelay();
    void showFailPanel(FailPanel panel);  // shows a failure panel
    void reloadUI();
    bool useHintItem();
    bool tutorialAcceptsTouch(int r, int c);  // the tutorial board's own touch rule
    void Tutorial();                          // the guidance step after a reshuffle
    void nextLevel();
    void hideResultPanels();
    void showDebugResult();
    void saveGame();
    void resetCameraZoom();  // the camera back to its play view
    void setGeneratorClocksPaused(bool paused);
    void frameStepBeforeTouch();  // the level's per-frame step, touch excluded
    void frameStepAfterTouch();
    // The loss is to ice: stored so the ice continue is offered, not the countdown's.
    void markLossToIce();
    // The board's own test of a tile id (not empty, not a stone).
    bool isTileId(int v) const { return holdsTile(v); }
    bool isInside(Vec2 p) const { return p.R >= 0 && p.C >= 0 && p.R < row && p.C < col; }
    BoardSounds& sound();
    void loseLevel();  // no pair and no reshuffle: the failure or out-of-life panel
    // After a recount that a pair did not cause (ice came): a pointer no longer on a listed pair
    // moves to the first one, letting go of a selection it had led to.
    void keepGuidanceOnAPair();
    // After a reshuffle: a selection would follow its tile while POS1 still named the old cell.
    void letGoOfSelection();

  protected:
    void movePointerTo(Vec2 cell, Vector3 offset);
    // After a pair, once the tiles have slid: the pointer on the first listed pair again.
    void aimGuidanceAfterPair();
    void placeOnePairTogether(int indexMap);

  private:
    void recordCell(Vec2 cell);
    void recordColumnDetour(Vec2 a, Vec2 b, int l);
    void recordRowDetour(Vec2 a, Vec2 b, int l);
    void markKind(Kobble& touched);
    void deselectAll(bool disableAnimators);

    std::unique_ptr<DirectBoardSounds> directSounds_;
    std::unique_ptr<MapRules> rules_;
};
