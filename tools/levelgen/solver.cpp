// The generator's play-through: filling, pair choice, removal with locks and ice, sliding, reshuffles.
#include "solver.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "board/ice_loss.h"
#include "board/map.h"
#include "board/tile_codes.h"
#include "levels/fill_plan.h"
#include "levels/slide_line.h"
#include "outline.h"
#include "rng.h"

namespace levelgen {

namespace {

// Plays one level to a win or a named loss on three grids of equal size: tile codes, ice and
// locks. The constructor deals the board, then the run repeats a cycle of counting the open pairs,
// choosing one, removing it, melting ice beside it and sliding tiles, with a reshuffle when no
// pair is open. Counting comes before choosing, because the choice reads the pair lists held by
// the shared Map. One seeded generator makes the random draws here, so adding or reordering a draw
// changes the play for a given seed.
constexpr int kEmpty = TileCode::kEmpty;

class Play {
  public:
    Play(const LevelData& d, const PlaySetup& setup, std::uint64_t seed) : d_(d), rng_(seed) {
        map_ = IntGrid(kRows, kCols, kEmpty);
        // Ice uses kEmpty for a bare cell while locks use 0, so the two grids need different
        // tests.
        ice_ = IntGrid(kRows, kCols, kEmpty);
        lock_ = IntGrid(kRows, kCols, 0);
        resets_ = setup.reshuffles;
        board_ = std::make_unique<Map>();
        board_->row = kRows;
        board_->col = kCols;
        fill(setup);
    }

    PlayOutcome run() {
        PlayOutcome out;
        // A deal without a pair gets this reshuffle free; resets_ is charged only for those inside
        // the loop.
        if (count() == 0 && !reshuffle()) return lose(out, "no pair after filling");
        for (int step = 0; step < 2000; ++step) {
            if (count() == 0) {
                if (board_->numberKobbleRemain <= 3)
                    return lose(out, "no pair with three tiles or fewer left");
                if (resets_ < 1) return lose(out, "no pair and no reshuffle left");
                resets_ -= 1;
                out.reshuffles += 1;
                if (!reshuffle()) return lose(out, "reshuffles find no pair");
            }
            auto [a, b] = choosePair();
            // Counted before the removal, so a pair whose removal loses the level is included.
            out.pairs += 1;
            if (const char* why = remove(a, b)) return lose(out, why);
            if (clear()) {
                out.won = true;
                return out;
            }
        }
        return lose(out, "too many steps");
    }

  private:
    PlayOutcome lose(PlayOutcome& out, const char* why) {
        out.won = false;
        out.reason = why;
        return out;
    }

    void fill(const PlaySetup& setup) {
        const IntGrid& shape = d_.list_shape[0];
        // Cells left for the fill plan: the shape's cells less those already taken by fixed
        // stones, crates and preset tiles.
        const int tk = static_cast<int>(d_.list_shape2[0].size()) -
                       static_cast<int>(d_.list_block_stone_fixed.size()) -
                       static_cast<int>(d_.list_block_stone_moving.size()) -
                       static_cast<int>(d_.list_block_kobble_fixed.size());
        FillPlan plan = planFill(setup.modePlay, setup.level, tk, setup.tutorialDone);
        std::vector<int> pool = plan.pool;
        for (const Vec2& c : d_.list_block_stone_fixed) map_[c.R][c.C] = TileCode::kFixedStone;
        for (const Vec2& c : d_.list_block_stone_moving) map_[c.R][c.C] = TileCode::kMovingStone;
        for (const Vector3& v : d_.list_block_kobble_fixed)
            map_[static_cast<int>(v.x)][static_cast<int>(v.y)] = static_cast<int>(v.z);
        std::vector<int> lockPool;
        for (int id = 0; id < plan.total_kobble_type; ++id) lockPool.push_back(id);
        // Only the inner cells, rows 1 to 10 and columns 1 to 16, are filled. Stones and preset
        // tiles are already down and get skipped, and a cell stays empty once its pool has run
        // out.
        for (int r = kRows - 2; r >= 1; --r)
            for (int c = 1; c <= kCols - 2; ++c) {
                if (map_[r][c] != kEmpty) continue;
                if (shape[r][c] == 1 && !pool.empty()) {
                    int j = rng_.below(static_cast<int>(pool.size()));
                    map_[r][c] = pool[j];
                    pool.erase(pool.begin() + j);
                } else if (shape[r][c] == 2 && !lockPool.empty()) {
                    // Each kind is drawn at most once for locked cells, so no two locked cells are
                    // dealt the same kind here.
                    int j = rng_.below(static_cast<int>(lockPool.size()));
                    map_[r][c] = lockPool[j];
                    lockIds_.push_back(lockPool[j]);
                    lock_[r][c] = 1;
                    lockPool.erase(lockPool.begin() + j);
                }
            }
        // Slides are laid out around these cells. Ice joins the fixed stones until it melts, and
        // the tile beneath it stays in map_.
        immovable_ = d_.list_block_stone_fixed;
        for (const Vec2& c : d_.list_block_frozen_fixed) {
            ice_[c.R][c.C] = TileCode::kIce;
            immovable_.push_back(c);
        }
    }

    int count() {
        // The Map works on copies, so changes to map_ or ice_ reach its pair lists only through
        // this call.
        board_->MAP = {map_};
        board_->MAP_FROZEN = {ice_};
        return board_->getNumberKobbleCanEat(0);
    }

    bool clear() const {
        for (int r = 1; r <= kRows - 2; ++r)
            for (int c = 1; c <= kCols - 2; ++c)
                if (holdsTile(map_[r][c])) return false;
        return true;
    }

    int tilesOf(int id) const {
        int n = 0;
        for (int r = 1; r <= kRows - 2; ++r)
            for (int c = 1; c <= kCols - 2; ++c) n += map_[r][c] == id;
        return n;
    }

    // The neighbours are read without a bounds test, so p must lie off the outer rim.
    bool nextToIce(Vec2 p) const {
        const Vec2 around[] = {{p.R - 1, p.C}, {p.R + 1, p.C}, {p.R, p.C - 1}, {p.R, p.C + 1}};
        for (Vec2 v : around)
            if (ice_[v.R][v.C] != kEmpty) return true;
        return false;
    }

    // A careful player: never strands the partner of a locked tile, melts ice early, frees locks.
    std::pair<Vec2, Vec2> choosePair() {
        const auto& first = board_->list_kobble_can_eat1;
        const auto& second = board_->list_kobble_can_eat2;
        // The lowest possible score is -100, so the first pair always replaces -1; the lists must
        // not be empty.
        int best = -1, bestScore = -1000;
        for (size_t i = 0; i < first.size(); ++i) {
            Vec2 a = first[i], b = second[i];
            int id = map_[a.R][a.C];
            int score = rng_.below(4);
            if (std::find(lockIds_.begin(), lockIds_.end(), id) != lockIds_.end()) {
                // A locked tile only loses its lock, so it does not count as removed. With three
                // tiles of a kind, taking the two free ones leaves one stranded, while taking the
                // locked one and a free one leaves two.
                int removed = (lock_[a.R][a.C] ? 0 : 1) + (lock_[b.R][b.C] ? 0 : 1);
                if (tilesOf(id) - removed == 1) score -= 100;
            }
            if (lock_[a.R][a.C] || lock_[b.R][b.C]) score += 3;
            // With the draw of 0 to 3, a pair by ice scores at least 5 and beats a plain one. A
            // stranding pair reaches at most -89, so it is taken only when every choice strands.
            if (nextToIce(a) || nextToIce(b)) score += 5;
            if (score > bestScore) {
                bestScore = score;
                best = static_cast<int>(i);
            }
        }
        return {first[best], second[best]};
    }

    // One removal of the pair with everything that follows it; the reason of a loss, or null.
    const char* remove(Vec2 a, Vec2 b) {
        for (Vec2 p : {a, b}) {
            if (lock_[p.R][p.C]) {
                lock_[p.R][p.C] = 0;  // a locked tile loses its lock and stays
            } else {
                map_[p.R][p.C] = kEmpty;
            }
        }
        std::vector<Vec2> update;
        for (Vec2 p : {a, b}) meltAround(p, update);
        // An emptied board returns before the loss checks below, and run() then sees the win.
        if (clear()) return nullptr;
        update.push_back(a);
        update.push_back(b);
        // Melted cells slide first, then the pair's own cells, each under every rule in turn;
        // later slides work on what earlier ones left.
        for (Vec2 p : update)
            for (const ConstraintData& rule : d_.list_constraint) slide(p, rule);
        // lockIds_ keeps a kind after its lock is gone, so a single leftover is caught then too; a
        // kind with none left is fine.
        for (int id : lockIds_)
            if (tilesOf(id) == 1) return "a locked kind was left with a single tile";
        if (iceLost()) return "ice can no longer be broken";
        return nullptr;
    }

    void meltAround(Vec2 p, std::vector<Vec2>& update) {
        std::vector<Vec2> around;
        // These limits keep melting to the inner cells, so row 1 has no upper neighbour here.
        if (p.R >= 2) around.push_back({p.R - 1, p.C});
        if (p.R < kRows - 2) around.push_back({p.R + 1, p.C});
        if (p.C > 1) around.push_back({p.R, p.C - 1});
        if (p.C < kCols - 2) around.push_back({p.R, p.C + 1});
        for (Vec2 v : around) {
            if (ice_[v.R][v.C] == kEmpty) continue;
            ice_[v.R][v.C] = kEmpty;
            auto it = std::find(immovable_.begin(), immovable_.end(), v);
            // Erasing one entry opens the cell to slides, but a cell also listed as a fixed stone
            // keeps its other entry.
            if (it != immovable_.end()) immovable_.erase(it);
            update.push_back(v);
        }
    }

    bool movable(Vec2 v) const { return canLeaveCell(map_[v.R][v.C], ice_[v.R][v.C]); }

    void slide(Vec2 p, const ConstraintData& rule) {
        // Every cell of this line is rewritten below, so anything on it that cannot move would be
        // wiped out; immovable_ must be current.
        const std::vector<Vec2> line = slideLine(p, rule, immovable_);
        std::vector<std::pair<int, int>> moving;
        for (Vec2 v : line)
            if (movable(v)) moving.push_back({map_[v.R][v.C], lock_[v.R][v.C]});
        size_t next = 0;
        // Tiles close up towards the front in their old order, locks travelling along: empty, 5,
        // empty, 7 becomes 5, 7, empty, empty.
        for (Vec2 v : line) {
            if (next < moving.size()) {
                map_[v.R][v.C] = moving[next].first;
                lock_[v.R][v.C] = moving[next].second;
                ++next;
            } else {
                map_[v.R][v.C] = kEmpty;
                lock_[v.R][v.C] = 0;
            }
        }
    }

    // The game's ice-loss test: too few free tiles, or a patch of ice with no breakable neighbour.
    bool iceLost() const { return isIceLoss(map_, ice_); }

    // The game's reshuffle: the same occupied cells, crates first on ice-free cells, tiles after.
    bool reshuffle() {
        if (tooFewFreeTiles(map_, ice_)) return false;
        // Each round starts from the arrangement the last one left, and after 30 failures the
        // board stays rearranged.
        for (int round = 0; round < 30; ++round) {
            std::vector<std::pair<int, int>> tiles;
            int crates = 0;
            std::vector<Vec2> open, iced;
            for (int r = 1; r <= kRows - 2; ++r)
                for (int c = 1; c <= kCols - 2; ++c) {
                    int m = map_[r][c];
                    if (holdsTile(m)) tiles.push_back({m, lock_[r][c]});
                    if (m == TileCode::kMovingStone) crates += 1;
                    if (isMovableCode(m)) (ice_[r][c] == kEmpty ? open : iced).push_back({r, c});
                }
            rng_.shuffle(open);
            rng_.shuffle(iced);
            std::vector<Vec2> order = open;
            order.insert(order.end(), iced.begin(), iced.end());
            size_t k = 0;
            for (int i = 0; i < crates; ++i, ++k) {
                map_[order[k].R][order[k].C] = TileCode::kMovingStone;
                // The cell may have held a locked tile, whose lock has moved on with it.
                lock_[order[k].R][order[k].C] = 0;
            }
            for (const auto& [id, locked] : tiles) {
                map_[order[k].R][order[k].C] = id;
                lock_[order[k].R][order[k].C] = locked;
                ++k;
            }
            // This count also refreshes the pair lists that choosePair() reads next.
            if (count() > 0) return true;
        }
        return false;
    }

    // Held by reference, so the level data must outlive the play.
    const LevelData& d_;
    Rng rng_;
    IntGrid map_, ice_, lock_;
    std::vector<int> lockIds_;
    std::vector<Vec2> immovable_;
    int resets_ = 0;
    std::unique_ptr<Map> board_;
};

}  // namespace

PlayOutcome playOnce(const LevelData& level, const PlaySetup& setup, std::uint64_t seed) {
    Play play(level, setup, seed);
    return play.run();
}

}  // namespace levelgen
