// The outline families and the cut of a family's growing shape to an exact number of cells.
#include "outline.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>

namespace levelgen {

namespace {

// The largest scale tried for a cell; a cell that no scale up to this one covers can never be part
// of the outline.
constexpr int kMaxScale = 64;

using i64 = std::int64_t;

int ab(int v) {
    return v < 0 ? -v : v;
}
// Column and row bands counted from the centre: 1 for the two middle columns (rows), up to 8 (5).
int bandX(int x) {
    return (ab(x) + 1) / 2;
}
int bandY(int y) {
    return (ab(y) + 1) / 2;
}
// Maps a style number onto lo..hi, both ends included. With p = 47 and the range 45 to 80 there
// are 36 values, 47 % 36 is 11, and the result is 56. A negative lo works too, as arch uses it.
int pick(const Style& st, int i, int lo, int hi) {
    return lo + st.p[i] % (hi - lo + 1);
}

bool ellipse(int x, int y, int rx10, int ry10) {
    // (x / rx)^2 + (y / ry)^2 <= 1 with radii in tenths of half-cells.
    if (rx10 <= 0 || ry10 <= 0) return false;
    // Both sides are multiplied by the radii, so no division rounds the edge. 64 bits are needed:
    // radii of 640 and 480 give r = 307200, whose square is far beyond 32 bits.
    i64 a = static_cast<i64>(x) * 10 * ry10, b = static_cast<i64>(y) * 10 * rx10,
        r = static_cast<i64>(rx10) * ry10;
    return a * a + b * b <= r * r;
}

// A rectangle of half-width s whose half-height is k percent of s: s = 10 and k = 50 reach 10
// half-cells sideways and 5 up and down.
bool block(int x, int y, int s, const Style& st) {
    int k = pick(st, 0, 45, 80);
    return ab(x) <= s && ab(y) * 100 <= s * k;
}

bool diamond(int x, int y, int s, const Style& st) {
    int b = pick(st, 0, 12, 22);
    return ab(x) * 10 + ab(y) * b <= s * 10;
}

bool oval(int x, int y, int s, const Style& st) {
    int k = pick(st, 0, 50, 75);
    return ellipse(x, y, s * 10, s * k / 10);
}

bool ring(int x, int y, int s, const Style& st) {
    // r is the middle radius in tenths and t half the band's thickness, so the band grows both
    // ways. With r = 100 and s = 4, t is 20 and the band runs from 80 to 120. Once inner reaches 0
    // the hole is gone.
    int r = pick(st, 0, 90, 130), k = pick(st, 1, 55, 72), t = s * 5;
    int outer = r + t, inner = std::max(0, r - t);
    return ellipse(x, y, outer, outer * k / 100) && !(inner > 0 && ellipse(x, y, inner, inner * k / 100));
}

bool frame(int x, int y, int s, const Style& st) {
    int k = pick(st, 0, 55, 70), r = pick(st, 1, 8, 12);
    // Multiplying x by k and y by 100 puts both on one scale, so the larger one traces a
    // rectangle. With k = 60 and r = 10 the centre line is d = 600, which is x = 10 or y = 6.
    int d = std::max(ab(x) * k, ab(y) * 100);
    return ab(d - r * k) * 2 <= s * k;
}

bool heart(int x, int y, int s, const Style&) {
    // Two round lobes and a point below them, in twentieths of a half-cell; the lobes' centres move
    // out more slowly than they grow, so a larger heart holds every smaller one.
    i64 X = 20 * ab(x), Y = 20 * y;
    // For s = 10 the lobes sit 7.5 half-cells to each side and 1.5 up, with a radius of 7.5, and
    // the point narrows to a tip at y = -11.
    i64 a = 15 * s, b = 3 * s, r = 14 * s + 10;
    bool lobe = (X - a) * (X - a) + (Y - b) * (Y - b) <= r * r;
    bool point = Y <= b && X + (b - Y) * 12 / 10 <= a + r;
    return lobe || point;
}

bool pyramidAt(int x, int y, int s, bool stepped) {
    // The values -9, -7, -5, -3 become -9, -9, -5, -5. y is never below -9 for inner cells, even
    // when funnel negates it, so the remainder is not negative.
    if (stepped) y -= (y + 9) % 4;  // rows in pairs make a stepped pyramid
    return -y * 2 <= s && ab(x) * 2 + y * 3 <= s * 2;
}
bool pyramid(int x, int y, int s, const Style& st) {
    return pyramidAt(x, y, s, st.p[0] % 2 == 0);
}
bool funnel(int x, int y, int s, const Style& st) {
    return pyramidAt(x, -y, s, st.p[0] % 2 == 0);
}

bool arrow(int x, int y, int s, const Style& st) {
    // Only left and right are swapped, so the declared up-down symmetry holds for both directions.
    if (st.p[0] % 2) x = -x;
    int k = pick(st, 1, 20, 32);
    return -x <= s && ab(y) * k + x * 10 <= s * 10;
}

bool islands(int x, int y, int s, const Style& st) {
    int cx = pick(st, 0, 7, 9), k = pick(st, 1, 60, 90);
    if (ab(x) <= 1) return false;  // the channel between the two islands
    // Folding x with ab makes one ellipse test serve both islands, centred at cx and -cx.
    return ellipse(ab(x) - cx, y, s * 5, s * 5 * k / 100);
}

bool quads(int x, int y, int s, const Style& st) {
    int cx = pick(st, 0, 7, 9), k = pick(st, 1, 70, 100);
    if (ab(x) <= 1 || ab(y) <= 1) return false;
    return ellipse(ab(x) - cx, ab(y) - 5, s * 5, s * 5 * k / 100);
}

bool checker(int x, int y, int s, const Style& st) {
    int k = pick(st, 1, 55, 80);
    // Bands are the same on both sides of the centre, so the pattern mirrors both ways. With an
    // even p[0] the four centre cells (1 + 1 = 2) are left out; with an odd one they are kept.
    if ((bandX(x) + bandY(y)) % 2 == st.p[0] % 2) return false;
    return ab(x) <= s && ab(y) * 100 <= s * k;
}

bool checkerBlocks(int x, int y, int s, const Style& st) {
    int k = pick(st, 1, 55, 80);
    // Joins the bands in twos, 1 with 2 and 3 with 4, for a coarser pattern than checker.
    if (((bandX(x) + 1) / 2 + (bandY(y) + 1) / 2) % 2 == st.p[0] % 2) return false;
    return ab(x) <= s && ab(y) * 100 <= s * k;
}

bool plus(int x, int y, int s, const Style& st) {
    int w = pick(st, 0, 2, 4);
    // With s = 6 and w = 3 the flat arm covers |x| up to 12 and |y| up to 2, the upright one |x|
    // up to 4 and |y| up to 6.
    return (ab(x) <= s * 2 && ab(y) * w <= s) || (ab(x) * w <= s * 2 && ab(y) <= s);
}

bool cross(int x, int y, int s, const Style& st) {
    int k = pick(st, 0, 50, 70);  // slope of the arms, y per x in hundredths
    return ab(ab(y) * 100 - ab(x) * k) <= s * 40 && ab(x) <= s + 5;
}

bool stripes(int x, int y, int s, const Style& st) {
    int b = bandY(y);
    // An odd style keeps bands 1, 3 and 5; an even one drops only band 3, the rows at y = 5 and y
    // = -5.
    bool keep = st.p[0] % 2 ? b % 2 == 1 : b != 3;
    return keep && ab(x) <= s;
}

bool columns(int x, int y, int s, const Style& st) {
    int b = bandX(x);
    bool keep = st.p[0] % 2 ? b % 2 == 1 : (b != 3 && b != 6);
    return keep && ab(y) * 2 <= s;
}

bool hourglass(int x, int y, int s, const Style& st) {
    int a = pick(st, 0, 10, 16);
    // The waist is 0.4 s half-cells to each side and widens by a / 10 for each half-cell away from
    // the middle row.
    return ab(x) * 10 <= ab(y) * a + s * 4 && ab(y) * 2 <= s + 4;
}

bool bowtie(int x, int y, int s, const Style& st) {
    int b = pick(st, 0, 4, 7);
    return ab(y) * 10 <= ab(x) * b + s * 2 && ab(x) <= s;
}

bool castle(int x, int y, int s, const Style&) {
    int h = s + s / 8;  // body height in half-cells from the bottom edge
    if (ab(x) > s) return false;
    // Battlements add one row above the body on every other band. With s = 8, h is 9: the body
    // fills y = -9 to -1 and the battlements stand at y = 1.
    return y + 9 <= h || (y + 9 <= h + 2 && bandX(x) % 2 == 1);
}

bool arch(int x, int y, int s, const Style& st) {
    int nw = pick(st, 0, 3, 5), nh = pick(st, 1, -5, -1);
    if (ab(x) <= nw && y <= nh) return false;  // the doorway
    return ab(x) <= s && ab(y) * 10 <= s * 7;
}

bool hexagon(int x, int y, int s, const Style& st) {
    int k = pick(st, 0, 8, 14);
    return ab(y) * 10 <= s * 6 && ab(x) * 10 + ab(y) * k <= s * 10;
}

bool octagon(int x, int y, int s, const Style& st) {
    int a = pick(st, 0, 14, 18);
    // The first test is a box, the second cuts its corners: without the cut the sum could reach 20
    // s instead of 14 s.
    return std::max(ab(x) * 10, ab(y) * a) <= s * 10 && ab(x) * 10 + ab(y) * a <= s * 14;
}

bool chevronAt(int x, int y, int s, int lift) {
    // The line is lowest in the middle and rises to both sides, since y grows upward; caret passes
    // -y to turn it over.
    int yc = ab(x) * 6 / 10 - lift;  // the V's centre line
    return ab(y - yc) * 2 <= s && ab(x) <= s + 3;
}
bool chevron(int x, int y, int s, const Style& st) {
    return chevronAt(x, y, s, pick(st, 0, 3, 6));
}
bool caret(int x, int y, int s, const Style& st) {
    return chevronAt(x, -y, s, pick(st, 0, 3, 6));
}

bool holes(int x, int y, int s, const Style& st) {
    // The hash leaves out s, so a hole stays a hole at every scale, and it uses bands, so holes
    // come in mirrored sets. The unsigned multiplication may wrap without harm.
    unsigned h = static_cast<unsigned>(bandX(x) * 131 + bandY(y) * 977 + st.p[0] * 7919 + st.p[1] * 31);
    h = (h ^ (h >> 7)) * 2654435761u;
    if ((h >> 16) % 100 < static_cast<unsigned>(pick(st, 2, 12, 22))) return false;
    return ab(x) <= s && ab(y) * 100 <= s * pick(st, 3, 55, 75);
}

bool donut(int x, int y, int s, const Style& st) {
    int k = pick(st, 1, 55, 70);
    return ring(x, y, s, st) || ellipse(x, y, s * 3, s * 3 * k / 100);
}

bool frames(int x, int y, int s, const Style& st) {
    int k = pick(st, 0, 55, 70);
    // d / 4 numbers nested frames two columns thick: x = 1 and 3 give 0, 5 and 7 give 1. The
    // parity of p[1] decides whether the even or the odd ones are kept.
    int d = std::max(ab(x), ab(y) * 100 / k);
    return d <= s && (d / 4) % 2 == st.p[1] % 2;
}

bool butterfly(int x, int y, int s, const Style& st) {
    int cx = pick(st, 0, 7, 9), b = pick(st, 1, 12, 18);
    bool wing = ab(ab(x) - cx) * 10 + ab(y) * b <= s * 10;
    return wing || (ab(x) <= 1 && ab(y) * 2 <= s + 2);
}

bool letterH(int x, int y, int s, const Style&) {
    // The uprights grow inward from the sides: s = 2 takes only x = 15 and -15, s = 4 also 13 and
    // -13.
    return (ab(x) + s >= 17 && ab(y) <= 9) || (ab(y) * 3 <= s && ab(x) <= 15);
}

bool wave(int x, int y, int s, const Style& st) {
    int period = pick(st, 0, 10, 14), off = pick(st, 1, 0, 6);
    int t = (ab(x) + off) % period;
    // With a period of 10, t = 0 gives 5 and t = 5 gives -5, so the line swings between those
    // heights.
    int yc = ab(t * 2 - period) - period / 2;  // a zigzag centre line
    return ab(y - yc) * 2 <= s && ab(x) <= s + 6;
}

bool star(int x, int y, int s, const Style& st) {
    int k = pick(st, 0, 2, 4);
    return ab(x) * ab(y) * 2 <= s * k + 6;
}

bool tee(int x, int y, int s, const Style&) {
    return (9 - y <= s / 2 && ab(x) <= s + 3) || (ab(x) * 3 <= s && y + 9 >= 0);
}

bool comb(int x, int y, int s, const Style& st) {
    if (st.p[0] % 2) x = -x;
    // Runs from 0 to 30 over the inner columns. The teeth, on bands 1, 3 and 5, lengthen four
    // times as fast as the spine thickens.
    int fromEdge = x + 15;  // half-cells from the left edge
    return fromEdge <= s / 2 || (bandY(y) % 2 == 1 && fromEdge <= s * 2);
}

bool crescent(int x, int y, int s, const Style& st) {
    if (st.p[0] % 2) x = -x;
    int k = pick(st, 1, 60, 70);
    // The ellipse cut away does not grow with s, so the cells inside it never join, however many
    // are asked for.
    return ellipse(x + 2, y, s * 10, s * k / 10) && !ellipse(x - 6, y, 90, 90 * k / 100);
}

}  // namespace

// Built once and never changed, so pointers to its entries stay valid. makeOutline checks each
// declared symmetry and throws if a shape breaks it.
const std::vector<Family>& families() {
    static const std::vector<Family> all = {
        {"block", Symmetry::Both, block},
        {"diamond", Symmetry::Both, diamond},
        {"oval", Symmetry::Both, oval},
        {"ring", Symmetry::Both, ring},
        {"frame", Symmetry::Both, frame},
        {"heart", Symmetry::LeftRight, heart},
        {"pyramid", Symmetry::LeftRight, pyramid},
        {"funnel", Symmetry::LeftRight, funnel},
        {"arrow", Symmetry::UpDown, arrow},
        {"islands", Symmetry::Both, islands},
        {"quads", Symmetry::Both, quads},
        {"checker", Symmetry::Both, checker},
        {"checker_blocks", Symmetry::Both, checkerBlocks},
        {"plus", Symmetry::Both, plus},
        {"cross", Symmetry::Both, cross},
        {"stripes", Symmetry::Both, stripes},
        {"columns", Symmetry::Both, columns},
        {"hourglass", Symmetry::Both, hourglass},
        {"bowtie", Symmetry::Both, bowtie},
        {"castle", Symmetry::LeftRight, castle},
        {"arch", Symmetry::LeftRight, arch},
        {"hexagon", Symmetry::Both, hexagon},
        {"octagon", Symmetry::Both, octagon},
        {"chevron", Symmetry::LeftRight, chevron},
        {"caret", Symmetry::LeftRight, caret},
        {"holes", Symmetry::Both, holes},
        {"donut", Symmetry::Both, donut},
        {"frames", Symmetry::Both, frames},
        {"butterfly", Symmetry::Both, butterfly},
        {"letter_h", Symmetry::Both, letterH},
        {"wave", Symmetry::LeftRight, wave},
        {"star", Symmetry::Both, star},
        {"tee", Symmetry::LeftRight, tee},
        {"comb", Symmetry::UpDown, comb},
        {"crescent", Symmetry::UpDown, crescent},
    };
    return all;
}

const Family* familyNamed(const std::string& name) {
    for (const Family& f : families())
        if (name == f.name) return &f;
    return nullptr;
}

std::vector<Vec2> orbitOf(Vec2 c, Symmetry s) {
    // The cell itself comes first, then its mirrors. On a 12 x 18 grid, (2, 3) with Both gives (2,
    // 14), (9, 3) and (9, 14).
    std::vector<Vec2> out = {c};
    auto add = [&](Vec2 v) {
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    };
    const Vec2 lr(c.R, kCols - 1 - c.C), ud(kRows - 1 - c.R, c.C), both(kRows - 1 - c.R, kCols - 1 - c.C);
    if (s != Symmetry::UpDown) add(lr);
    if (s != Symmetry::LeftRight) add(ud);
    if (s == Symmetry::Both) add(both);
    return out;
}

Style drawStyle(Rng& rng) {
    Style st;
    // Every slot is drawn, even those a family ignores, so each style takes the same number of
    // draws from the generator.
    for (int& v : st.p) v = rng.below(100);
    return st;
}

// Orders the mirrored groups of cells by the scale at which they join, then adds them until
// exactly the wanted number is reached. Returns nothing if that number cannot be met.
std::optional<Outline> makeOutline(const Family& f, const Style& st, int cells) {
    // The scale at which each inner cell joins the shape.
    IntGrid joins(kRows, kCols, std::numeric_limits<int>::max());
    // The outermost rows and columns stay empty. Columns 1 to 16 become x = -15 to 15 and rows 1
    // to 10 become y = -9 to 9, odd values only, so a change of sign is a mirror image. Row 1 is
    // the bottom edge.
    for (int r = 1; r <= kRows - 2; ++r)
        for (int c = 1; c <= kCols - 2; ++c)
            for (int s = 0; s <= kMaxScale; ++s)
                if (f.inside(2 * c - 17, 2 * r - 11, s, st)) {
                    // The first scale that covers the cell counts, even if a larger one would
                    // leave it out again.
                    joins[r][c] = s;
                    break;
                }

    struct Group {
        int scale;
        int distance;
        Vec2 first;
        std::vector<Vec2> cells;
    };
    std::vector<Group> groups;
    IntGrid seen(kRows, kCols, 0);
    for (int r = 1; r <= kRows - 2; ++r)
        for (int c = 1; c <= kCols - 2; ++c) {
            if (seen[r][c] || joins[r][c] == std::numeric_limits<int>::max()) continue;
            Group g;
            // The scan meets each group at its lowest row and column, so no two groups share this
            // cell. That makes it a final tie-break that gives the same order on every run.
            g.first = Vec2(r, c);
            g.scale = joins[r][c];
            for (Vec2 v : orbitOf(Vec2(r, c), f.symmetry)) {
                seen[v.R][v.C] = 1;
                g.cells.push_back(v);
                // A family whose shape is not as mirrored as it says would give lopsided outlines.
                if (joins[v.R][v.C] != g.scale)
                    throw std::logic_error(std::string("outline family ") + f.name +
                                           " is not symmetric as declared");
            }
            int x = 2 * c - 17, y = 2 * r - 11;
            // The weights fit the board's proportions: x = 15 and y = 9, the farthest inner column
            // and row, both give 2025.
            g.distance = x * x * 9 + y * y * 25;  // rounder edges: nearer the centre first
            groups.push_back(std::move(g));
        }
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return std::tie(a.scale, a.distance, a.first.R, a.first.C) <
               std::tie(b.scale, b.distance, b.first.R, b.first.C);
    });

    Outline o;
    o.family = f.name;
    o.symmetry = f.symmetry;
    o.style = st;
    o.mask = IntGrid(kRows, kCols, 0);
    for (const Group& g : groups) {
        // For 30 cells in groups of four, seven groups give 28 and the next one supplies only the
        // two still needed.
        int need = cells - o.cells;
        if (need <= 0) break;
        int take = static_cast<int>(g.cells.size());
        if (take > need) {
            // Half a group of four: keep its left-right pair so the outline stays mirrored that way.
            if (need != 2 || take != 4) continue;
            take = 2;
        }
        std::vector<Vec2> members = g.cells;
        // The partner is worked out from the first cell rather than taken from a position in the
        // list, so it does not depend on the order orbitOf uses.
        if (take == 2 && members.size() == 4)
            members = {members[0], Vec2(members[0].R, kCols - 1 - members[0].C)};
        for (int i = 0; i < take; ++i) o.mask[members[i].R][members[i].C] = 1;
        o.cells += take;
    }
    // Reached when the family has too few cells or the count does not fit its groups, such as an
    // odd number on this even-sided grid; the caller never gets a near miss.
    if (o.cells != cells) return std::nullopt;
    return o;
}

}  // namespace levelgen
