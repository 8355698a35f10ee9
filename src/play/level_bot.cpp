// The headless player: picks a listed pair, turns its cells into pixels and taps them at a human pace.
#include "play/level_bot.h"

#include <algorithm>
#include <vector>

#include "board/kobble.h"
#include "board/map.h"
#include "board/tile_codes.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "play/board_sketch.h"
#include "play/item_controller.h"
#include "play/map_play.h"

namespace {

// Weights of the choice: a kind with its last two tiles frees the board for good; a tile on the
// margin opens lines for the tiles behind it; a locked tile must lose its lock before its kind
// runs low; ice breaks only next to a removed tile, so tiles beside it go before the shifting
// rules carry them away.
constexpr int kLastTwoOfKind = 4;
constexpr int kNextToIce = 3;
// A tile freed on a side gains a line out; freeing neighbours keeps the board open.
constexpr int kFreesNeighbour = 1;
constexpr int kOnMargin = 1;
constexpr int kFreesLock = 6;
// What the board looks like once the pair and its slides are done: every broken ice cell is one
// less to worry about; a patch left with a single tile able to break it is one slide from a loss;
// pairs left to take keep the board going without a reshuffle.
constexpr int kBreaksIce = 12;
constexpr int kPatchAtRisk = -10;
constexpr int kNoPairAfter = -25;
constexpr int kPairsAfterCap = 8;
// A pair that loses the level at once: a locked kind left alone, or ice no tile can break.
constexpr int kLoses = -1000;
constexpr int kClears = 1000;
// Pairs looked at two pairs deep: enough to see a dead end coming, few enough to stay quick.
constexpr std::size_t kLookFurther = 6;

}  // namespace

LevelBot::LevelBot(Engine& engine, Map& map, std::uint32_t seed, LevelBotPace pace)
    : engine_(engine),
      map_(map),
      random_(seed),
      paceRandom_(seed ^ 0x5bd1e995u),
      pace_(pace),
      lastTime_(engine.time()) {
    pressReshuffleItem = [this] {
        // The item button of the play screen; with none left it would only open the shop.
        if (ItemController::getNumRandomItem() < 1) return false;
        if (MapPlay* play = MapPlay::of(map_)) play->ItemRandomMap();
        return true;
    };
}

Vector3 LevelBot::pixelOf(const Map& map, Vec2 cell, int W, int H) {
    Vector3 local = map.POS[cell.R][cell.C];
    Vector3 world = map.boardRoot ? map.boardRoot->transformPoint(local) : local;
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    return Vector3(world.x * h / 320.0f + w / 2, world.y * h / 320.0f + h / 2, 0.0f);
}

void LevelBot::tap(Vec2 cell) {
    Vector3 p = pixelOf(map_, cell, engine_.screen().width, engine_.screen().height);
    engine_.input().queueTap(p.x, p.y);
    ++taps_;
}

bool LevelBot::canTouchBoard() const {
    return !map_.isGameOver && !map_.isShowSetting && !map_.checking_paire && !map_.isReseting &&
           map_.mapState == MapState::playing;
}

bool LevelBot::isStillPair(const Pair& p) const {
    if (map_.MAP.empty()) return false;
    const IntGrid& g = map_.MAP[map_.indexMap];
    int a = g[p.a.R][p.a.C], b = g[p.b.R][p.b.C];
    if (a != b || !holdsTile(a)) return false;
    const IntGrid& ice = map_.MAP_FROZEN[map_.indexMap];
    return ice[p.a.R][p.a.C] == -1 && ice[p.b.R][p.b.C] == -1;
}

int LevelBot::pairWeight(const Pair& p) const {
    const IntGrid& g = map_.MAP[map_.indexMap];
    const int id = g[p.a.R][p.a.C];
    int left = 0;
    for (int r = 1; r <= map_.row - 2; ++r)
        for (int c = 1; c <= map_.col - 2; ++c) left += g[r][c] == id ? 1 : 0;
    int locked = 0;
    for (Vec2 cell : {p.a, p.b})
        if (Kobble* k = map_.getKobbleClass(cell.R, cell.C); k && k->isLock) ++locked;

    int w = 0;
    if (left == 2) w += kLastTwoOfKind;
    auto onMargin = [&](Vec2 c) {
        return c.R == 1 || c.C == 1 || c.R == map_.row - 2 || c.C == map_.col - 2;
    };
    if (onMargin(p.a) || onMargin(p.b)) w += kOnMargin;
    const IntGrid& ice = map_.MAP_FROZEN[map_.indexMap];
    auto nextToIce = [&](Vec2 c) {
        return ice[c.R - 1][c.C] != -1 || ice[c.R + 1][c.C] != -1 || ice[c.R][c.C - 1] != -1 ||
               ice[c.R][c.C + 1] != -1;
    };
    w += (nextToIce(p.a) ? kNextToIce : 0) + (nextToIce(p.b) ? kNextToIce : 0);
    auto isTile = [&](int r, int c) { return holdsTile(g[r][c]); };
    for (Vec2 c : {p.a, p.b}) {
        const int around =
            isTile(c.R - 1, c.C) + isTile(c.R + 1, c.C) + isTile(c.R, c.C - 1) + isTile(c.R, c.C + 1);
        w += around * kFreesNeighbour;
    }
    const bool lockedKind =
        std::find(map_.lst_idLock.begin(), map_.lst_idLock.end(), id) != map_.lst_idLock.end();
    if (lockedKind) w += locked * kFreesLock;
    return w;
}

int LevelBot::foresee(const BoardSketch& before, const Pair& p, bool lookFurther) {
    BoardSketch after = before;
    after.removePair(p.a, p.b);
    if (after.isClear()) return kClears;
    if (after.strandsLockedKind() || after.isIceLost()) return kLoses;
    int w = (before.iceCells() - after.iceCells()) * kBreaksIce + after.icePatchesAtRisk() * kPatchAtRisk;
    probe_.row = map_.row;
    probe_.col = map_.col;
    probe_.MAP = {after.ids()};
    probe_.MAP_FROZEN = {after.ice()};
    const int pairs = probe_.getNumberKobbleCanEat(0);
    // With three tiles or fewer and no pair the board is not reshuffled: the level is lost.
    if (pairs == 0 && probe_.numberKobbleRemain <= 3) return kLoses;
    w += pairs == 0 ? kNoPairAfter : std::min(pairs, kPairsAfterCap);
    if (!lookFurther || pairs == 0) return w;
    // One pair further: the best board the next pair can reach, at half weight.
    const std::vector<Vec2> first = probe_.list_kobble_can_eat1, second = probe_.list_kobble_can_eat2;
    int bestNext = kLoses;
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i)
        bestNext = std::max(bestNext, foresee(after, Pair{first[i], second[i]}, false));
    return w + bestNext / 2;
}

std::optional<LevelBot::Pair> LevelBot::choosePair() {
    const auto& first = map_.list_kobble_can_eat1;
    const auto& second = map_.list_kobble_can_eat2;
    const std::size_t n = std::min(first.size(), second.size());
    // Under the guidance pointer only its cell takes a touch: follow it as a new player does.
    if (map_.tutorialFlag() == 0) {
        for (std::size_t i = 0; i < n; ++i) {
            if (first[i] == map_.pos0 && isStillPair({first[i], second[i]})) return Pair{first[i], second[i]};
            if (second[i] == map_.pos0 && isStillPair({second[i], first[i]}))
                return Pair{second[i], first[i]};
        }
        return std::nullopt;
    }
    // Every pair is judged one pair ahead; the most promising few are looked at one pair further.
    const BoardSketch now = BoardSketch::of(map_);
    std::vector<std::pair<int, Pair>> judged;
    for (std::size_t i = 0; i < n; ++i) {
        Pair p{first[i], second[i]};
        if (isStillPair(p)) judged.emplace_back(pairWeight(p) + foresee(now, p, false), p);
    }
    std::stable_sort(judged.begin(), judged.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    if (judged.size() > kLookFurther) judged.resize(kLookFurther);
    std::vector<Pair> best;
    int bestWeight = 0;
    for (const auto& [shallow, p] : judged) {
        const int w = shallow <= kLoses / 2 ? shallow : pairWeight(p) + foresee(now, p, true);
        if (best.empty() || w > bestWeight) {
            best.clear();
            bestWeight = w;
        }
        if (w == bestWeight) best.push_back(p);
    }
    if (best.empty()) return std::nullopt;
    // Every pair loses: a reshuffle item may still save the board.
    if (bestWeight <= kLoses / 2 && ItemController::getNumRandomItem() > 0) return std::nullopt;
    return best[random_.range(0, static_cast<int>(best.size()))];
}

void LevelBot::waitFrames(int frames) {
    // This frame's tap counts as the first of the gap.
    wait_ = std::max(0, frames - 1);
}

bool LevelBot::hasLookedLongEnough() {
    if (!lookLeft_) {
        const double spread = std::max(0.0, pace_.searchSpread);
        const double drawn = spread > 0.0
                                 ? paceRandom_.range(static_cast<float>(pace_.searchSeconds - spread),
                                                     static_cast<float>(pace_.searchSeconds + spread))
                                 : pace_.searchSeconds;
        lookLeft_ = std::max(0.0, drawn);
    }
    // Frame times add up with rounding: half a millisecond is no look at all.
    return *lookLeft_ <= 0.0005;
}

void LevelBot::beforeFrame() {
    // The game time of the frame just played: the look at the board counts game time, as the
    // countdown does, and only while the board took touches.
    const double now = engine_.time();
    const double played = now - lastTime_;
    lastTime_ = now;
    const bool paced = pace_.searchSeconds > 0.0;
    if (paced && lookLeft_ && canTouchBoard() && !pending_) *lookLeft_ -= played;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (!canTouchBoard()) {
        stuckFrames_ = 0;
        return;
    }
    if (pending_) {
        Pair p = *pending_;
        pending_.reset();
        // The first tap must have taken and the pair still stand; otherwise look again.
        if (!map_.POS1 || !(*map_.POS1 == p.a) || !isStillPair(p)) {
            if (map_.POS1) tap(*map_.POS1);  // lets go of a stray selection
            waitFrames(pace_.framesBetweenPairs);
            return;
        }
        tap(map_.tutorialFlag() == 0 ? map_.pos0 : p.b);
        if (paced)
            lookLeft_.reset();  // the next pair is looked for from the next frame on
        else
            waitFrames(pace_.framesBetweenPairs);
        return;
    }
    if (paced && !hasLookedLongEnough()) return;
    std::optional<Pair> p = choosePair();
    if (!p) {
        // The board reshuffles itself when a pair ends with none left; the item is for a board
        // that stays stuck anyway, one whose every pair loses, or a guidance pointer left on a tile
        // with no partner (the reshuffle points it at a listed pair again).
        if (++stuckFrames_ >= pace_.framesBeforeItem) {
            stuckFrames_ = 0;
            if (pressReshuffleItem && pressReshuffleItem()) {
                ++itemsUsed_;
                lookLeft_.reset();  // a new board is looked at afresh
            }
        }
        return;
    }
    stuckFrames_ = 0;
    tap(p->a);
    pending_ = p;
    waitFrames(pace_.framesBetweenTaps);
}
