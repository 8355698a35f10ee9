// Map: touches on the board, selection of at most two tiles, the pair test and the removal timeline.
#include <algorithm>

#include "board/board_feel.h"
#include "board/kobble.h"
#include "board/map.h"
#include "board/path_item.h"
#include "board/path_system.h"
#include "persistence/custom_debug.h"
#include "persistence/key_table.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/engine.h"

// Turns touches into a selection of at most two tiles, tests the pair and takes it off the board.
// Each frame runs the rules' first step, the developer keys, the touch and the rules' second step,
// in that order. A touch becomes a cell, Select fills POS1 and then POS2, and CheckPair either
// refuses both or hands them to eat, whose routine clears the cells and passes on to updateMap.
// While checking_paire is set, further touches and selections are ignored. During guidance only
// the cell in pos0 can be touched.
void Map::update() {
    if (txt_AutoResetMap)
        if (Text* t = txt_AutoResetMap->get<Text>()) t->text = std::to_string(_numberResetMap);
    frameStepBeforeTouch();
    handleDeveloperKeys();
    handleTouch();
    frameStepAfterTouch();
}

// Zero means guidance is on. The tutorial itself answers 1, mission and classic answer with their
// saved value, and other modes answer 0.
int Map::tutorialFlag() const {
    if (isTutorial) return 1;
    // Asked every frame: the keys are strings made once, not built from their names at each call.
    static const std::string mission = Keys::str_tutorial_mission.name,
                             classic = Keys::str_tutorial_classic.name;
    if (PlayModes::modePlay == PlayMode::mission)
        return Save::store().getInt(mission, Keys::str_tutorial_mission.absent);
    if (PlayModes::modePlay == PlayMode::classic)
        return Save::store().getInt(classic, Keys::str_tutorial_classic.absent);
    return 0;
}

void Map::handleDeveloperKeys() {
    if (!DEBUG) return;
    const Input& in = engine().input();
    if (in.keyDown("R")) RandomMap(indexMap);
    if (in.keyDown("F")) Hint();
    if (in.keyDown("N")) nextLevel();
    if (in.keyDown("Z")) hideResultPanels();
    if (in.keyDown("A")) autoSelect();
    if (in.keyDown("G")) resetCamera();
    if (in.keyDown("X")) showDebugResult();
    if (in.keyDown("O")) saveGame();
}

void Map::movePointerTo(Vec2 cell, Vector3 offset) {
    // Where the tile comes to rest, not where its picture is: a drop or a slide may be under way.
    Vector3 at = boardRoot ? boardRoot->transformPoint(POS[cell.R][cell.C]) : POS[cell.R][cell.C];
    // The offset applies to tutorialObj alone; effHand sits exactly on the cell.
    if (tutorialObj) tutorialObj->setPosition(at + offset);
    if (effHand) effHand->setPosition(at);
}

void Map::aimGuidanceAfterPair() {
    if (isTutorial || tutorialFlag() != 0 || list_kobble_can_eat1.empty()) return;
    const bool guided = PlayModes::modePlay == PlayMode::mission || PlayModes::modePlay == PlayMode::classic;
    // The two lists run in parallel: entry i of one pairs with entry i of the other. The pointer
    // starts on the first tile of the first pair.
    pos0 = list_kobble_can_eat1.front();
    movePointerTo(pos0, guided ? Vector3(2, -8, 0) : Vector3(1, -5, 0));
}

void Map::keepGuidanceOnAPair() {
    if (isTutorial || tutorialFlag() != 0) return;
    for (size_t i = 0; i < list_kobble_can_eat1.size(); ++i)
        if (list_kobble_can_eat1[i] == pos0 || list_kobble_can_eat2[i] == pos0) return;
    if (list_kobble_can_eat1.empty()) return;
    // The cell shown no longer belongs to a pair, so a tile already picked may have lost its
    // partner; guidance starts again from an empty selection.
    DeSelect();
    aimGuidanceAfterPair();
}

void Map::handleTouch() {
    const Input& in = engine().input();
    if (!in.touchBegan()) return;
    if (isGameOver || isShowSetting || checking_paire) return;
    Vector3 p = in.touchBeganPosition();
    Vec2 cell = touchToCell(p.x, p.y, engine().screen().width, engine().screen().height);
    if (isTutorial && !tutorialAcceptsTouch(cell.R, cell.C)) return;
    if (tutorialFlag() != 0) {
        Select(cell);
        return;
    }
    // Guidance: only the cell the pointer shows takes a touch.
    if (!(cell == pos0)) {
        CustomDebug::Log("pos0pos0rrrrr " + std::to_string(pos0.R));
        CustomDebug::Log("pos0pos0ccccc " + std::to_string(pos0.C));
        CustomDebug::Log("mouse_row " + std::to_string(cell.R));
        CustomDebug::Log("mouse_col " + std::to_string(cell.C));
        return;
    }
    Select(cell);
    // Moves the pointer to the partner of the touched tile. The loop runs on after a match, so for
    // pairs A-B and A-C a touch on A leaves the pointer on C.
    for (size_t i = 0; i < list_kobble_can_eat1.size(); ++i) {
        if (list_kobble_can_eat1[i] == cell) {
            pos0 = list_kobble_can_eat2[i];
            movePointerTo(pos0, Vector3(2, -8, 0));
        }
        if (list_kobble_can_eat2[i] == cell) {
            pos0 = list_kobble_can_eat1[i];
            movePointerTo(pos0, Vector3(2, -8, 0));
        }
    }
}

void Map::deselectAll(bool disableAnimators) {
    for (Kobble* k : getListKobble(indexMap)) {
        k->DeSelect();
        if (disableAnimators && k->animator) k->animator->enabled = false;
    }
}

// Unmarks every tile of the board in play, where DeSelect unmarks only the two picked ones. The
// animators stay enabled.
void Map::letGoOfSelection() {
    deselectAll(false);
    POS1.reset();
    POS2.reset();
}

void Map::markKind(Kobble& touched) {
    // Clearing the whole board first removes the marks of a kind touched earlier.
    deselectAll(true);
    for (Kobble* k : getListKobble(indexMap)) {
        if (k->id != touched.id) continue;
        if (k == &touched)
            k->Select();
        else
            k->SelectMagicWand();
    }
}

void Map::Select(Vec2 pos) {
    if (checking_paire || !isInside(pos) || indexMap >= static_cast<int>(MAP.size())) return;
    int v = MAP[indexMap][pos.R][pos.C];
    // Empty cells and stones cannot be picked, nor can a tile under ice, tested just below.
    if (v == -1 || v == Const::STONE_FIXED_ID || v == Const::STONE_MOVING_ID) return;
    CustomDebug::Log("Da chon kobble 1" + std::to_string(v));
    if (MAP_FROZEN[indexMap][pos.R][pos.C] != -1) return;
    Kobble* k = getKobbleClass(pos.R, pos.C);
    if (!k || !k->isSelect || k->state != Const::STATE_NORMAL) return;

    // Without the wand, the first touch picks, a touch on the same tile lets it go, and a touch on
    // another tile tests the pair.
    if (!isMagicWandMap) {
        if (!POS1) {
            POS1 = pos;
            k->Select();
            RemoveHint();
            sound().playSelect();
        } else if (*POS1 == pos) {
            DeSelect();
            sound().playDeSelect();
        } else if (POS2) {
            return;
        } else {
            POS2 = pos;
            k->Select();
            RemoveHint();
            CheckPair(pos);
        }
        return;
    }

    if (selectPaticle) {
        // The effect may have ended by itself, so it is destroyed only if it still exists; the
        // pointer is cleared either way.
        if (!selectPaticle->isDestroyed()) selectPaticle->destroy();
        selectPaticle = nullptr;
    }
    markKind(*k);
    if (!POS1) {
        POS1 = pos;
        sound().playSelect();
        return;
    }
    // With the wand, touching the picked tile again keeps it picked.
    if (*POS1 == pos || POS2) return;
    POS2 = pos;
    Kobble* first = getKobbleClass(POS1->R, POS1->C);
    // The wand asks only for the same kind: no line is searched or drawn, and the wand is used up
    // only when such a pair is found.
    if (first && first->id == k->id) {
        for (Kobble* other : getListKobble(indexMap)) {
            if (other == first || other == k) continue;
            other->DeSelect();
            if (other->animator) other->animator->enabled = false;
        }
        scorePair();
        eat(*POS1, *POS2, true);
        RemoveHint();
        isMagicWandMap = false;
        return;
    }
    markKind(*k);
    // The new tile becomes the first pick and the wand stays active. Touching kinds 5, 7 and 7 in
    // turn drops the 5 and pairs the two 7s.
    POS1 = pos;
    POS2.reset();
}

void Map::DeSelect() {
    if (POS1)
        if (Kobble* k = getKobbleClass(POS1->R, POS1->C)) k->DeSelect();
    if (POS2)
        if (Kobble* k = getKobbleClass(POS2->R, POS2->C)) k->DeSelect();
    POS1.reset();
    POS2.reset();
    CustomDebug::Log("DESELECT :::");
}

void Map::CheckPair(Vec2 pos) {
    POS2 = pos;
    if (MAP_FROZEN[indexMap][pos.R][pos.C] != -1) return;
    bool wrong = POS1 && MAP[indexMap][POS1->R][POS1->C] != MAP[indexMap][POS2->R][POS2->C];
    // The line is searched only for equal kinds. A missing POS1 also fails here, so past the
    // refusal both cells are set.
    if (!wrong && !checkPaire(POS1, POS2, true)) wrong = true;
    if (wrong) {
        // Tells two equal tiles without a line from two different ones, for the shake.
        const bool sameKind = POS1 && MAP[indexMap][POS1->R][POS1->C] == MAP[indexMap][POS2->R][POS2->C];
        for (const auto& p : {POS1, POS2})
            if (p)
                if (Kobble* k = getKobbleClass(p->R, p->C)) board_feel::shakeRefused(engine(), *k, sameKind);
        sound().play_sound_cant_move();
        // Has to follow the shake, because it empties the two cells the loop reads. The path lists
        // are cleared as well, so that the next search starts empty.
        DeSelect();
        LPath.clear();
        keyLPath.clear();
        return;
    }
    scorePair();
    if (pathSystem) pathSystem->draw(LPath, false);
    eat(*POS1, *POS2, true);
}

void Map::eat(Vec2 pos1, Vec2 pos2, bool isOffline) {
    sound().playEat();
    // The end-of-pair step returns to playing only from the eating state, so that state is set
    // before the routine starts.
    if (mapState != MapState::eating) {
        checking_paire = true;
        mapState = MapState::eating;
    }
    for (Vec2 p : {pos1, pos2}) {
        Kobble* k = getKobbleClass(p.R, p.C);
        if (!k) continue;
        if (k->animator) k->animator->setTrigger("Dissapear");
        // The tile leaves the board in 0.01 s; a copy of its picture plays the animation out. A locked
        // tile stays, so it needs none.
        if (!k->isLock) board_feel::detachEatenPicture(engine(), *k);
    }
    startRoutine(execute_check_paire(pos1, pos2));
    // The routine cannot have passed its wait yet, so the two tiles still stand on the board at
    // this point.
    deselectAll(true);
}

// The cells are taken by value because the routine outlives the call that started it. Both tiles
// go first, so the ice and clock rules see the board without them, and the win test in updateMap
// comes after those rules.
Routine Map::execute_check_paire(Vec2 pos1, Vec2 pos2) {
    co_await Wait{0.01f};
    RemoveKobble(pos1, indexMap);
    RemoveKobble(pos2, indexMap);
    UpdateFrozenState(pos1);
    UpdateFrozenState(pos2);
    updateClockState(pos1);
    updateClockState(pos2);
    updateMap(true);

    for (size_t i = 0; i < lst_temp.size(); ++i) {
        if (lst_temp[i] != 1) continue;
        // A single tile of a locked kind is left: it can never be paired.
        isGameOver = true;
        logLevelLost();
        showFailPanel(FailPanel::levelFail);
        // With the state no longer eating, the end-of-pair step does not switch the board back to
        // playing.
        mapState = MapState::dialog_recover;
    }

    // The guidance count; the pointer itself moves in the end-of-pair step, once the sliding rules
    // have moved the tiles (aimed now, it could show a tile that is about to slide away).
    int flag = tutorialFlag();
    bool guided = PlayModes::modePlay == PlayMode::mission || PlayModes::modePlay == PlayMode::classic;
    if (flag == 0) {
        number_eat_tutorial += 1;
        getNumberKobbleCanEat(0);
        // From the ninth guided pair on, 1 is saved and tutorialFlag no longer answers 0, which
        // ends guidance for that mode.
        if (guided && number_eat_tutorial >= 9) {
            Save::store().setInt(PlayModes::modePlay == PlayMode::mission ? Keys::str_tutorial_mission.name
                                                                          : Keys::str_tutorial_classic.name,
                                 1);
            Save::store().flush();
        }
    }
}

void Map::RemoveKobble(Vec2 p, int index) {
    if (index >= static_cast<int>(MAP.size()) || MAP[index][p.R][p.C] == -1) return;
    Node* obj = MAP_KOBBLES[index][p.R][p.C];
    if (!obj) return;
    Kobble* k = obj->getBehaviour<Kobble>();
    // A locked tile loses only its lock: it stays in both grids and its kind's count is unchanged,
    // so it takes another pairing to remove it.
    if (k && k->isLock) {
        k->isLock = false;
        if (k->lockFreeze) k->lockFreeze->setActive(false);
        k->DeSelect();
        if (Node* fx = engine().instantiate("Prefab/IceBreakParticle", &node())) {
            fx->setPosition(obj->position());
            PathItem* item = fx->getBehaviour<PathItem>();
            if (!item) item = fx->addBehaviour<PathItem>();
            item->live(2.0f);
        }
        sound().play_sound_ice_break();
        return;
    }
    int id = k ? k->id : MAP[index][p.R][p.C];
    // lst_temp counts the tiles left of the kind at the same index in lst_idLock. Removing two
    // unlocked tiles from a count of 3 leaves 1, which execute_check_paire treats as a loss.
    for (size_t i = 0; i < lst_idLock.size() && i < lst_temp.size(); ++i)
        if (lst_idLock[i] == id) lst_temp[i] -= 1;
    obj->destroy();
    // Both grids are emptied together, so no pointer to the destroyed object stays behind.
    MAP_KOBBLES[index][p.R][p.C] = nullptr;
    MAP[index][p.R][p.C] = -1;
}

// Drops one cell from the selection and leaves the other pick alone. A hint is removed whole if
// either of its ends is this cell.
void Map::removeSelect(Vec2 pos) {
    if (POS1 && *POS1 == pos) {
        if (Kobble* k = getKobbleClass(pos.R, pos.C)) k->DeSelect();
        POS1.reset();
    }
    if (POS2 && *POS2 == pos) {
        if (Kobble* k = getKobbleClass(pos.R, pos.C)) k->DeSelect();
        POS2.reset();
    }
    if ((HINT_POS1 && *HINT_POS1 == pos) || (HINT_POS2 && *HINT_POS2 == pos)) RemoveHint();
}

void Map::autoSelect() {
    POS1.reset();
    POS2.reset();
    if (list_kobble_can_eat1.empty()) return;
    int i = randomRange(0, static_cast<int>(list_kobble_can_eat1.size()));
    // The cells are copied before the entries are erased, and both lists lose the same index so
    // that the remaining pairs still match.
    Vec2 a = list_kobble_can_eat1[i], b = list_kobble_can_eat2[i];
    list_kobble_can_eat1.erase(list_kobble_can_eat1.begin() + i);
    list_kobble_can_eat2.erase(list_kobble_can_eat2.begin() + i);
    // Goes through the normal selection: the first call picks, and the second runs the pair test
    // unless the wand is active.
    Select(a);
    Select(b);
}

Routine Map::DisableError() {
    // Real time: the video offers sit on panels that pause the game.
    co_await WaitRealtime{1.0f};
    if (error_load_video_1) error_load_video_1->setActive(false);
    if (error_load_video_2) error_load_video_2->setActive(false);
}
