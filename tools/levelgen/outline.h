// Board outlines: families of mirror-symmetric shapes that grow with a scale, cut to an exact cell count.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/int_grid.h"
#include "board/vec2.h"
#include "rng.h"

namespace levelgen {

inline constexpr int kRows = 12;
inline constexpr int kCols = 18;

enum class Symmetry { LeftRight, UpDown, Both };

// Random shape parameters of one level (aspect, radius, pattern...), each 0..99; a family maps them
// to its own ranges.
struct Style {
    int p[4] = {0, 0, 0, 0};
};

// Cells are seen from the board's centre in half-cells: x = 2C - 17 (odd, -15..15), y = 2R - 11
// (odd, -9..9), so both mirrors are sign changes and all arithmetic stays in integers.
struct Family {
    const char* name;
    Symmetry symmetry;
    // True when the cell is inside the shape at scale s; once inside, inside at every larger s.
    bool (*inside)(int x, int y, int s, const Style& st);
};

const std::vector<Family>& families();
const Family* familyNamed(const std::string& name);

struct Outline {
    std::string family;
    Symmetry symmetry = Symmetry::Both;
    Style style;
    IntGrid mask;  // 12 x 18, 1 on the outline's cells
    int cells = 0;
};

// The cells that mirror c under the symmetry, c first.
std::vector<Vec2> orbitOf(Vec2 c, Symmetry s);

// The family's shape with exactly `cells` cells (an even number), growing it by the scale and, at
// the last step, taking whole mirror groups nearest the centre first; nothing when the family
// cannot hold that many.
std::optional<Outline> makeOutline(const Family& f, const Style& st, int cells);

// A style drawn for a family.
Style drawStyle(Rng& rng);

}  // namespace levelgen
