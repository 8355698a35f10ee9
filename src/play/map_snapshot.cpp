// MapPlay: the saved game on the board side — rebuilding a board from its snapshot, and the hooks through
// which the pair timeline and the level life cycle reach the snapshot writers.
#include <algorithm>
#include <string>

#include "board/kobble.h"
#include "board/map.h"
#include "levels/auto_gen_controller.h"
#include "levels/ice_cells.h"
#include "levels/logic_level.h"
#include "persistence/const.h"
#include "persistence/custom_debug.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "play/game_static.h"
#include "play/map_play.h"
#include "play/snapshot_data.h"
#include "play/time_bar.h"

namespace {

// The dealt board's tiles fall into place over this long when its snapshot is dropped.
constexpr float kDropSeconds = 0.35f;
// A restore waits at most this many frames for the dealt board to finish falling.
constexpr int kMaxRestoreWaitFrames = 600;

}  // namespace

void MapPlay::_loadOldMap(const nlohmann::ordered_json& data, int k) {
    std::string error;
    std::optional<SnapshotData> snapshot = SnapshotData::read(data, map.row, map.col, error);
    if (snapshot && (k < 0 || k >= snapshot->boards()))
        error = "no board " + std::to_string(k) + " in the saved game", snapshot.reset();
    if (snapshot && (k >= static_cast<int>(map.MAP.size()) || k >= static_cast<int>(map.MAP_FROZEN.size()) ||
                     k >= static_cast<int>(map.MAP_KOBBLES.size())))
        error = "board " + std::to_string(k) + " has not been laid out", snapshot.reset();
    if (!snapshot) {
        dropSnapshot(error, k);
        return;
    }
    if (fill.hasLoadedSnapshot || !isDropPending(k)) {
        applySnapshot(*snapshot, k);
        return;
    }
    // The board is still being dealt with its drop: restoring now would let the drop carry the restored
    // tiles off their cells, so the restore follows the deal.
    snapshotRestorePending = true;
    map.startRoutine([this, s = std::move(*snapshot), k]() -> Routine {
        for (int frames = 0; isDropPending(k) && frames < kMaxRestoreWaitFrames; ++frames)
            co_await NextFrame{};
        snapshotRestorePending = false;
        applySnapshot(s, k);
    });
}

bool MapPlay::isDropPending(int k) const {
    if (k < 0 || k >= static_cast<int>(map.MAP_KOBBLES.size())) return false;
    // A deal hides each tile one screen above its cell until its map.row falls.
    const float H = static_cast<float>(map.engine().screen().height);
    const KobbleGrid& objects = map.MAP_KOBBLES[k];
    bool dealt = false;
    for (int r = 0; r < objects.rows() && r < map.row; ++r)
        for (int c = 0; c < objects.cols() && c < map.col; ++c)
            if (const Node* n = objects[r][c]) {
                if (!n->activeSelf() || n->localPosition.y > map.POS[r][c].y + H / 2) return true;
                dealt = true;
            }
    // The deal's last step (its ice, generators and first count) comes after the drop and ends "none".
    return dealt && map.mapState == MapState::none;
}

void MapPlay::applySnapshot(const SnapshotData& s, int k) {
    map.RemoveHint();
    if (!s.auto_gen.empty()) autoGen.destroyAutoGens();
    restoreCells(s, k);
    restoreGenerators(s);
    // The ice lists and flags follow the restored grid (a restored board lists its ice in grid order).
    if (k == map.indexMap) {
        ice_cells::relist(ice);
        restoreLocksAndClock(s, k);
    } else {
        ice_cells::follow(ice);
    }
    // Restored: a later refill of this screen (a paid recovery) deals and drops a fresh board.
    fill.hasLoadedSnapshot = false;
    playRestoredBoard(k);
}

void MapPlay::restoreCells(const SnapshotData& s, int k) {
    const bool current = k == map.indexMap;
    const IntGrid& ids = s.map_data[k];
    const IntGrid& savedIce = s.map_frozen_data[k];
    IntGrid& grid = map.MAP[k];
    IntGrid& frozen = map.MAP_FROZEN[k];
    KobbleGrid& objects = map.MAP_KOBBLES[k];
    for (int r = map.row - 2; r >= 1; --r) {
        for (int c = 1; c <= map.col - 2; ++c) {
            const int v = ids[r][c];
            const int f = savedIce[r][c];
            Node* obj = objects[r][c];
            if (v == -1) {
                // An empty cell is empty whatever the ice grid says of it.
                if (obj) obj->destroy();
                objects[r][c] = nullptr;
                grid[r][c] = -1;
                if (current) ice.removeFrozen(r, c, false);
                frozen[r][c] = -1;
                continue;
            }
            Kobble* kobble = obj ? obj->getBehaviour<Kobble>() : nullptr;
            // A tile object takes another picture; a stone and a tile trade places only as new objects, so
            // each comes with its own plates, tint and selectability.
            const bool reusable =
                kobble && (kobble->id == v || (map.isTileId(kobble->id) && map.isTileId(v)));
            if (!reusable) {
                // Also where the dealt board left the cell empty (a level file changed since, a short pool).
                if (obj) obj->destroy();
                objects[r][c] = nullptr;
                if (v == Const::STONE_FIXED_ID || v == Const::STONE_MOVING_ID)
                    map.AddSpecialItem(v, r, c, k);
                else
                    map.AddKobble(k, v, r, c, 0);
                obj = objects[r][c];
                kobble = obj ? obj->getBehaviour<Kobble>() : nullptr;
                if (!kobble) {
                    // No template to make it from: the cell stays empty rather than half made.
                    if (obj) obj->destroy();
                    objects[r][c] = nullptr;
                    grid[r][c] = -1;
                    if (current) ice.removeFrozen(r, c, false);
                    frozen[r][c] = -1;
                    continue;
                }
            }
            obj->setActive(true);
            if (f <= 0) {
                if (current) ice.removeFrozen(r, c, false);
                frozen[r][c] = -1;
            } else {
                if (current) ice.AddSpecialItem(Const::FROZEN_FIXED_ID, "frozen_", r, c);
                frozen[r][c] = Const::FROZEN_FIXED_ID;
            }
            map.changeKobble(*kobble, v, Vec2(r, c), k);
            objects[r][c] = obj;
            grid[r][c] = v;
        }
    }
}

void MapPlay::restoreGenerators(const SnapshotData& s) {
    for (const SnapshotAutoGen& g : s.auto_gen) {
        AutoGenData d(g.type, g.time_wait, g.time_run);
        if (g.isRunning()) {
            autoGen.genAutoGenFix(d, g.current_time, g.current_clock_time, Vec2(g.row, g.col));
        } else if (AutoGenController* gen = autoGen.genAutoGen(d)) {
            // Still waiting for its next clock: it goes on waiting from where it was.
            gen->setCurrentTime(g.current_time);
            gen->pos = Vec2(g.row, g.col);
        }
    }
}

void MapPlay::restoreLocksAndClock(const SnapshotData& s, int k) {
    const LevelData* level = map.logicLevel ? &map.logicLevel->levelData : nullptr;
    const IntGrid& grid = map.MAP[k];
    const KobbleGrid& objects = map.MAP_KOBBLES[k];
    ice.updateListFrozen();
    // The locks stay where the board was dealt with them; the kinds they guard are those now
    // standing under them, and their counts those of the restored board.
    map.lst_idLock.clear();
    map.lst_temp.clear();
    for (int r = map.row - 2; r >= 1; --r)
        for (int c = 1; c <= map.col - 2; ++c)
            if (Node* n = objects[r][c])
                if (Kobble* kb = n->getBehaviour<Kobble>(); kb && kb->isLock)
                    map.lst_idLock.push_back(grid[r][c]);
    for (int id : map.lst_idLock) {
        int count = 0;
        for (int r = 1; r <= map.row - 2; ++r)
            for (int c = 1; c <= map.col - 2; ++c) count += grid[r][c] == id ? 1 : 0;
        map.lst_temp.push_back(count);
    }
    if (timeBar) {
        const float total = level && level->time_dead > 0.0f ? level->time_dead : timeBar->totalTime;
        float remaining = static_cast<float>(s.current_time);
        if (total > 0.0f) remaining = std::min(remaining, total);
        timeBar->startBar(total, remaining);
    }
}

void MapPlay::playRestoredBoard(int k) {
    if (map.getNumberKobbleCanEat(k) > 0) {
        map.isReseting = false;
        reloadUI();
    } else if (map.checkGameOver()) {
        map.isGameOver = true;
        map.lastTime = map.currentTime;
        map.logLevelLost();
    } else if (map._numberResetMap < 0) {
        map.isGameOver = true;
        map.logLevelLost();
        showFailPanel(map.numberContinueGame <= 0 ? pn_LeveFail : pn_OutOfLife);
        map.changeState(MapState::dialog_recover);
    } else {
        map._resetMap(k);
    }
}

void MapPlay::dropSnapshot(const std::string& why, int k) {
    CustomDebug::Log("saved game dropped, the level starts fresh: " + why);
    const bool wasLoaded = GameStatic::hasMapData();
    GameStatic::mapData = nullptr;
    if (GameStatic::isEventMode())
        Save::saveMapDataEvent("");
    else
        Save::saveMapData("");
    // The dealt board was left raised for the restore: it falls into place as a deal does.
    if (fill.hasLoadedSnapshot && k >= 0 && k < static_cast<int>(map.MAP_KOBBLES.size())) {
        const float H = static_cast<float>(map.engine().screen().height);
        const KobbleGrid& objects = map.MAP_KOBBLES[k];
        for (int r = 0; r < objects.rows(); ++r)
            for (int c = 0; c < objects.cols(); ++c) {
                Node* n = objects[r][c];
                if (!n || r >= map.row || c >= map.col) continue;
                n->setActive(true);
                Vector3 at = n->localPosition;
                if (at.y > map.POS[r][c].y + H / 2)
                    map.engine()
                        .tweens()
                        .moveLocal(n, Vector3(at.x, at.y - H, 0.0f), kDropSeconds)
                        .setEase(Ease::Linear);
            }
    }
    fill.hasLoadedSnapshot = false;
    if (wasLoaded && timeBar && map.logicLevel && k == map.indexMap) {
        const LevelData& level = map.logicLevel->levelData;
        timeBar->startBar(level.time_dead);
        timeBar->setTarget(level.time_star3, level.time_star2, level.time_star1);
    }
}

// --- Hooks of the pair timeline and the level life cycle ---

void MapPlay::saveSnapshotAfterPair() {
    GameStatic::saveGame();
}

void MapPlay::saveGame() {
    GameStatic::saveGame();
}

void MapPlay::saveGameTime() {
    GameStatic::saveGameTime();
}

void MapPlay::saveGameWithoutMap() {
    GameStatic::saveGameWithoutMap();
}

void MapPlay::endGame() {
    GameStatic::endGame();
}

void MapPlay::loadRegularGame() {
    // The classic restart: whatever was loaded before must not come back with the reloaded screen.
    GameStatic::mapData = nullptr;
    GameStatic::loadOldGameRegular();
}

void MapPlay::saveGameForReplay() {
    GameStatic::saveGameForReplay();
}

bool MapPlay::hasLoadedMapData() {
    return GameStatic::hasMapData();
}

void MapPlay::loadOldMapFromData(int k) {
    if (GameStatic::hasMapData()) _loadOldMap(GameStatic::mapData, k);
}

float MapPlay::loadedSnapshotTime() {
    float t = GameStatic::mapDataTime();
    if (t < 0.0f) return t;
    if (map.logicLevel && map.logicLevel->levelData.time_dead > 0.0f)
        t = std::min(t, map.logicLevel->levelData.time_dead);
    return t;
}
