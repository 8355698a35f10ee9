// The ice loss over plain grids.
#include "board/ice_loss.h"

#include <algorithm>

#include "board/tile_codes.h"

namespace {

// Decides whether ice has lost the board, reading the tile ids and the ice together without
// changing either. isIceLoss makes the cheap count of free tiles first, then flood-fills the ice
// into patches and looks for one without breakers. Both grids must have the same size, since
// bounds are taken from the ids alone, and the outer ring is left out throughout.
bool isInner(const IntGrid& g, Vec2 v) {
    return v.R >= 1 && v.C >= 1 && v.R <= g.rows() - 2 && v.C <= g.cols() - 2;
}

// Diagonals do not join ice. The results may lie on the margin, so callers test isInner before
// using them.
std::vector<Vec2> sidesOf(Vec2 v) {
    return {Vec2(v.R - 1, v.C), Vec2(v.R + 1, v.C), Vec2(v.R, v.C - 1), Vec2(v.R, v.C + 1)};
}

}  // namespace

// Both loops test the limit, so the scan ends as soon as the answer is known.
int freeTiles(const IntGrid& ids, const IntGrid& ice, int atMost) {
    int n = 0;
    for (int r = 1; r <= ids.rows() - 2 && n < atMost; ++r)
        for (int c = 1; c <= ids.cols() - 2 && n < atMost; ++c)
            n += holdsTile(ids[r][c]) && ice[r][c] == TileCode::kEmpty ? 1 : 0;
    return n;
}

bool tooFewFreeTiles(const IntGrid& ids, const IntGrid& ice) {
    // A limit of 2 is enough to tell "at most one" from "more".
    return freeTiles(ids, ice, 2) <= 1;
}

int iceBreakers(const std::vector<Vec2>& patch, const IntGrid& ids, const IntGrid& ice) {
    // A breaker may neighbour two cells of a patch: it still counts once.
    std::vector<Vec2> found;
    for (Vec2 v : patch)
        for (Vec2 n : sidesOf(v))
            if (isInner(ids, n) && canLeaveCell(ids[n.R][n.C], ice[n.R][n.C]) &&
                std::find(found.begin(), found.end(), n) == found.end())
                found.push_back(n);
    return static_cast<int>(found.size());
}

std::vector<IcePatch> icePatches(const IntGrid& ids, const IntGrid& ice) {
    std::vector<IcePatch> out;
    IntGrid seen(ids.rows(), ids.cols(), 0);
    for (int r = 1; r <= ids.rows() - 2; ++r) {
        for (int c = 1; c <= ids.cols() - 2; ++c) {
            if (ice[r][c] == TileCode::kEmpty || seen[r][c]) continue;
            IcePatch patch;
            std::vector<Vec2> stack = {Vec2(r, c)};
            // Marked when pushed, not when popped, so a cell reached from two neighbours enters
            // the stack once.
            seen[r][c] = 1;
            while (!stack.empty()) {
                Vec2 v = stack.back();
                stack.pop_back();
                patch.cells.push_back(v);
                for (Vec2 n : sidesOf(v)) {
                    if (!isInner(ids, n) || ice[n.R][n.C] == TileCode::kEmpty || seen[n.R][n.C]) continue;
                    seen[n.R][n.C] = 1;
                    stack.push_back(n);
                }
            }
            // Counted only after the flood ends, as a breaker may touch any cell of the patch.
            patch.breakers = iceBreakers(patch.cells, ids, ice);
            out.push_back(std::move(patch));
        }
    }
    return out;
}

bool isIceLoss(const IntGrid& ids, const IntGrid& ice) {
    // A board with no tiles also gives true here, so callers must deal with a cleared board first.
    if (tooFewFreeTiles(ids, ice)) return true;
    for (const IcePatch& p : icePatches(ids, ice))
        if (p.breakers == 0) return true;
    return false;
}
