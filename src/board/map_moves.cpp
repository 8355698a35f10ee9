// Map: counting removable pairs, the hint, automatic and item reshuffles, and the board-empty test.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "board/board_feel.h"
#include "board/kobble.h"
#include "board/map.h"
#include "persistence/custom_debug.h"
#include "persistence/key_table.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/engine.h"

int Map::getNumberKobbleCanEat(int b) {
    numberKobbleRemain = 0;
    list_kobble_can_eat1.clear();
    list_kobble_can_eat2.clear();
    int count = 0;
    if (b >= static_cast<int>(MAP.size())) return 0;
    const IntGrid& g = MAP[b];
    const IntGrid& ice = MAP_FROZEN[b];
    const int lastRow = row - 2, lastCol = col - 2;

    // The free tiles (a tile id, no ice) in row-major order. A line leaves a tile through a side
    // cell that is empty or in the margin (which the search never reads), so a tile with no such
    // side reaches nothing but its neighbours: those pairs skip the search, whose answer is known.
    struct FreeTile {
        Vec2 cell;
        int id;
        bool hasWayOut;
    };
    std::vector<FreeTile> tiles;
    tiles.reserve(static_cast<std::size_t>(std::max(0, lastRow * lastCol)));
    auto isOpen = [&](int r, int c) {
        return r == 0 || c == 0 || r == row - 1 || c == col - 1 || g[r][c] == -1;
    };
    for (int i = 1; i <= lastRow; ++i) {
        for (int j = 1; j <= lastCol; ++j) {
            const int id = g[i][j];
            if (!isTileId(id)) continue;
            numberKobbleRemain += 1;
            if (ice[i][j] != -1) continue;
            bool way = isOpen(i - 1, j) || isOpen(i + 1, j) || isOpen(i, j - 1) || isOpen(i, j + 1);
            tiles.push_back({Vec2(i, j), id, way});
        }
    }

    // Each tile meets only its own kind: the tiles grouped by id, row-major within a group, so the
    // partners of a tile come in the order of a row-major scan of the board.
    const int n = static_cast<int>(tiles.size());
    std::vector<int> byId(n);
    for (int k = 0; k < n; ++k) byId[k] = k;
    std::stable_sort(byId.begin(), byId.end(), [&](int x, int y) { return tiles[x].id < tiles[y].id; });
    std::vector<int> groupFrom(n), groupTo(n);
    for (int s = 0; s < n;) {
        int e = s;
        while (e < n && tiles[byId[e]].id == tiles[byId[s]].id) ++e;
        for (int k = s; k < e; ++k) {
            groupFrom[byId[k]] = s;
            groupTo[byId[k]] = e;
        }
        s = e;
    }

    for (int x = 0; x < n; ++x) {
        const FreeTile& p = tiles[x];
        for (int k = groupFrom[x]; k < groupTo[x]; ++k) {
            const FreeTile& q = tiles[byId[k]];
            // Every later-row or later-column cell: a pair up-left of P is examined from both ends.
            if (q.cell.R <= p.cell.R && q.cell.C <= p.cell.C) continue;
            HINT_POS1 = p.cell;
            HINT_POS2 = q.cell;
            const bool neighbours = std::abs(p.cell.R - q.cell.R) + std::abs(p.cell.C - q.cell.C) == 1;
            if (!neighbours && !(p.hasWayOut && q.hasWayOut)) continue;
            if (checkPaire(p.cell, q.cell, false)) {
                list_kobble_can_eat1.push_back(p.cell);
                list_kobble_can_eat2.push_back(q.cell);
                ++count;
            }
        }
    }
    return count;
}

std::vector<Kobble*> Map::getListKobble(int b) const {
    std::vector<Kobble*> out;
    if (b >= static_cast<int>(MAP_KOBBLES.size())) return out;
    const KobbleGrid& g = MAP_KOBBLES[b];
    for (int i = 1; i <= g.rows() - 2; ++i)
        for (int j = 1; j <= g.cols() - 2; ++j)
            if (Node* n = g[i][j])
                if (Kobble* k = n->getBehaviour<Kobble>()) out.push_back(k);
    return out;
}

void Map::markLossToIce() {
    dieFrozens = 1;
    Save::store().setInt(Keys::die_froze.name, dieFrozens);
    Save::store().flush();
}

bool Map::canUseItems() const {
    // A pair being removed owns the board until its step ends; a deal, a panel or a loss holds it too.
    return mapState == MapState::playing && !isGameOver;
}

void Map::Hint() {
    if (!canUseItems() || !useHintItem()) return;
    if (btn_hint) {
        if (Button* b = btn_hint->get<Button>()) b->interactable = false;
        startRoutine(enable_button_hint());
    }
    if (list_kobble_can_eat1.empty()) return;
    int i = randomRange(0, static_cast<int>(list_kobble_can_eat1.size()));
    HINT_POS1 = list_kobble_can_eat1[i];
    HINT_POS2 = list_kobble_can_eat2[i];
    if (GameConfig::DEBUG_KEY && !isTutorial) {
        POS1 = HINT_POS1;
        Select(*HINT_POS2);
        return;
    }
    if (Kobble* k = getKobbleClass(HINT_POS1->R, HINT_POS1->C)) k->Hint();
    if (Kobble* k = getKobbleClass(HINT_POS2->R, HINT_POS2->C)) k->Hint();
}

void Map::RemoveHint() {
    if (HINT_POS1)
        if (Kobble* k = getKobbleClass(HINT_POS1->R, HINT_POS1->C)) k->RemoveHint();
    if (HINT_POS2)
        if (Kobble* k = getKobbleClass(HINT_POS2->R, HINT_POS2->C)) k->RemoveHint();
}

Routine Map::enable_button_hint() {
    co_await Wait{0.2f};
    if (btn_hint)
        if (Button* b = btn_hint->get<Button>()) b->interactable = true;
}

Routine Map::StartResetMap() {
    sound().play_sound_shuffle();
    isReseting = true;
    co_await Wait{engine().deltaTime() + 0.05f};
    RandomMap(indexMap);
}

void Map::loseLevel() {
    isGameOver = true;
    logLevelLost();
    showFailPanel(numberContinueGame < 1 ? FailPanel::levelFail : FailPanel::outOfLife);
    mapState = MapState::dialog_recover;
    engine().setTimeScale(0.0);
}

void Map::RandomMap(int b) {
    if (_numberResetMap >= 1) {
        _numberResetMap -= 1;
        if (PlayModes::modePlay == PlayMode::classic) Save::save_life_classic(_numberResetMap);
        _resetMap(b);
        letGoOfSelection();
        return;
    }
    // No reshuffle left: the run's lives are spent.
    if (PlayModes::modePlay == PlayMode::classic && _numberResetMap == 0) Save::save_life_classic(-1);
    loseLevel();
}

void Map::_resetMap(int b) {
    // Where every movable object is drawn now, so the pictures can glide to the cells the rules chose.
    std::vector<std::pair<Node*, Vector3>> drawnAt;
    for (int i = 1; i <= row - 2; ++i)
        for (int j = 1; j <= col - 2; ++j)
            if (Node* n = MAP_KOBBLES[b][i][j]; n && isMovableCode(MAP[b][i][j]))
                drawnAt.emplace_back(n, n->localPosition);
    for (int round = 0;; ++round) {
        if (checkGameOverByAllFrozen(b)) {
            // A loss to ice, as a block that can no longer break; its mark and its log entry are one
            // commit, as every loss is.
            Save::EventScope loss;
            markLossToIce();
            gameOver(false);
            engine().setTimeScale(0.0);
            return;
        }
        RemoveHint();
        CustomDebug::Log(":::::Reset MAP::::");

        std::vector<Node*> tiles, stones;
        std::vector<Vec2> free, iced;
        for (int i = 1; i <= row - 2; ++i) {
            for (int j = 1; j <= col - 2; ++j) {
                int v = MAP[b][i][j];
                bool movable = isMovableCode(v);
                if (!movable) continue;
                if (isTileId(v))
                    tiles.push_back(MAP_KOBBLES[b][i][j]);
                else
                    stones.push_back(MAP_KOBBLES[b][i][j]);
                (MAP_FROZEN[b][i][j] != -1 ? iced : free).push_back(Vec2(i, j));
            }
        }
        std::vector<Vec2> freeShuffled = getRandomList(free);
        std::vector<Vec2> icedShuffled = getRandomList(iced);

        size_t next = 0;
        for (Node* stone : stones) {
            if (!stone || next >= freeShuffled.size()) continue;
            Kobble* k = stone->getBehaviour<Kobble>();
            Vec2 cell = freeShuffled[next++];
            changeKobble(*k, Const::STONE_MOVING_ID, cell, b);
            MAP_KOBBLES[b][cell.R][cell.C] = stone;
            MAP[b][cell.R][cell.C] = Const::STONE_MOVING_ID;
            k->isFrozen = false;
        }
        std::vector<Vec2> targets(freeShuffled.begin() + next, freeShuffled.end());
        targets.insert(targets.end(), icedShuffled.begin(), icedShuffled.end());
        for (size_t t = 0; t < tiles.size() && t < targets.size(); ++t) {
            Node* tile = tiles[t];
            if (!tile) continue;
            Kobble* k = tile->getBehaviour<Kobble>();
            Vec2 cell = targets[t];
            k->isFrozen = MAP_FROZEN[b][cell.R][cell.C] != -1;
            changeKobble(*k, k->id, cell, b);
            MAP_KOBBLES[b][cell.R][cell.C] = tile;
            MAP[b][cell.R][cell.C] = k->id;
        }

        if (round + 1 >= kResetRoundsBeforeHelp) placeOnePairTogether(b);
        int count = getNumberKobbleCanEat(b);
        Tutorial();
        if (count > 0) {
            reloadUI();
            isReseting = false;
            for (auto& [n, from] : drawnAt) board_feel::glideFrom(engine(), *n, from);
            return;
        }
        if (_numberResetMap < 0 || round + 1 >= kResetRoundsBeforeHelp) break;
    }
    loseLevel();
}

// Random rounds can keep missing on a crowded board: put two equal free tiles on neighbouring free
// cells so the reshuffle always ends with a pair when the board holds one.
void Map::placeOnePairTogether(int b) {
    IntGrid& g = MAP[b];
    const IntGrid& ice = MAP_FROZEN[b];
    auto isFreeTile = [&](int r, int c) { return isTileId(g[r][c]) && ice[r][c] == -1; };
    for (int r = 1; r <= row - 2; ++r) {
        for (int c = 1; c <= col - 2; ++c) {
            if (!isFreeTile(r, c)) continue;
            // A free neighbour cell holding a tile or movable stone (not ice) to swap with.
            for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, -1}, std::pair{-1, 0}}) {
                int nr = r + dr, nc = c + dc;
                if (nr < 1 || nc < 1 || nr > row - 2 || nc > col - 2) continue;
                if (!isFreeTile(nr, nc)) continue;
                // Find another free tile of (r, c)'s kind and swap it into the neighbour cell.
                for (int i = 1; i <= row - 2; ++i) {
                    for (int j = 1; j <= col - 2; ++j) {
                        if ((i == r && j == c) || !isFreeTile(i, j) || g[i][j] != g[r][c]) continue;
                        if (i == nr && j == nc) return;
                        Node* a = MAP_KOBBLES[b][i][j];
                        Node* n = MAP_KOBBLES[b][nr][nc];
                        Kobble* ka = a->getBehaviour<Kobble>();
                        Kobble* kn = n->getBehaviour<Kobble>();
                        int idA = ka->id, idN = kn->id;
                        changeKobble(*ka, idA, Vec2(nr, nc), b);
                        changeKobble(*kn, idN, Vec2(i, j), b);
                        MAP_KOBBLES[b][nr][nc] = a;
                        MAP_KOBBLES[b][i][j] = n;
                        return;
                    }
                }
            }
        }
    }
}

Routine Map::waitResetMap() {
    co_await Wait{0.5f};
    _numberResetMap = 0;
    _resetMap(indexMap);
    mapState = MapState::playing;
}

bool Map::clearMap() const {
    for (const IntGrid& g : MAP)
        for (int i = 1; i <= g.rows() - 2; ++i)
            for (int j = 1; j <= g.cols() - 2; ++j)
                if (isTileId(g[i][j])) return false;
    return true;
}
