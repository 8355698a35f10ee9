// Map: the search for a line of at most two bends between two cells, and the recording of that line.
#include <algorithm>
#include <cstdlib>

#include "board/map.h"

namespace {
// Decides whether two cells can be joined by a line of at most two bends and, when asked, records
// the cells of that line. checkPaire tries the straight line or the L and Z shapes first and falls
// back on the U shapes, all built on two scans that find the first occupied cell in a column or
// row. Cells are recorded only once a shape is accepted, into LPath and keyLPath, which have to be
// empty before a recording search starts.
constexpr int kEmpty = -1;
}

// Walks from a towards b in column a.C, leaving out both end cells, and returns the first occupied
// row, or b.R if there is none. From row 1 to row 5 with a tile at row 3 it returns 3. A result of
// b.R says nothing about what row b.R itself holds.
int Map::get_pos_between_vertical(Vec2 a, Vec2 b) const {
    const IntGrid& g = MAP[indexMap];
    if (a.R < b.R) {
        for (int r = a.R + 1; r < b.R; ++r)
            if (g[r][a.C] != kEmpty) return r;
    } else {
        for (int r = a.R - 1; r > b.R; --r)
            if (g[r][a.C] != kEmpty) return r;
    }
    return b.R;
}

int Map::get_pos_between_horizontal(Vec2 a, Vec2 b) const {
    const int* line = MAP[indexMap][a.R];
    if (a.C < b.C) {
        for (int c = a.C + 1; c < b.C; ++c)
            if (line[c] != kEmpty) return c;
    } else {
        for (int c = a.C - 1; c > b.C; --c)
            if (line[c] != kEmpty) return c;
    }
    return b.C;
}

// Two segments share their corner cell, so a cell whose key is already listed is skipped. The same
// test would drop cells still listed from an earlier line.
void Map::recordCell(Vec2 cell) {
    std::string key = cell.key();
    if (std::find(keyLPath.begin(), keyLPath.end(), key) != keyLPath.end()) return;
    LPath.push_back(cell);
    keyLPath.push_back(std::move(key));
}

void Map::add_path_vertical(Vec2 a, Vec2 b) {
    int step = a.R <= b.R ? 1 : -1;
    for (int r = a.R;; r += step) {
        recordCell(Vec2(r, a.C));
        if (r == b.R) break;
    }
}

void Map::add_path_horizontal(Vec2 a, Vec2 b) {
    int step = a.C <= b.C ? 1 : -1;
    for (int c = a.C;; c += step) {
        recordCell(Vec2(a.R, c));
        if (c == b.C) break;
    }
}

bool Map::check_vertical(Vec2 a, Vec2 b, bool showPath) {
    if (get_pos_between_vertical(a, b) != b.R) return false;
    if (showPath) add_path_vertical(a, b);
    return true;
}

bool Map::check_horizontal(Vec2 a, Vec2 b, bool showPath) {
    if (get_pos_between_horizontal(a, b) != b.C) return false;
    if (showPath) add_path_horizontal(a, b);
    return true;
}

bool Map::checkL(Vec2 a, Vec2 b, bool showPath) {
    const IntGrid& g = MAP[indexMap];
    Vec2 k1(a.R, b.C);
    // The scans leave out their end cells, so the corner needs its own test. For a (2,1) and b
    // (4,3) the corner k1 is (2,3): row 2 is scanned from a, column 3 from b.
    if (get_pos_between_horizontal(a, b) == b.C && get_pos_between_vertical(b, a) == a.R &&
        g[k1.R][k1.C] == kEmpty) {
        if (showPath) {
            add_path_horizontal(a, k1);
            add_path_vertical(k1, b);
        }
        return true;
    }
    Vec2 k2(b.R, a.C);
    if (get_pos_between_vertical(a, b) == b.R && get_pos_between_horizontal(b, a) == a.C &&
        g[k2.R][k2.C] == kEmpty) {
        if (showPath) {
            add_path_vertical(a, k2);
            add_path_horizontal(k2, b);
        }
        return true;
    }
    return false;
}

bool Map::checkZ(Vec2 a, Vec2 b, bool showPath) {
    // Middle segment in a column between the two tiles.
    {
        int hA = get_pos_between_horizontal(a, b);
        int hB = get_pos_between_horizontal(b, a);
        // Keeps the columns that both tiles reach along their own rows. With a in column 1, b in
        // column 6, hA 5 and hB 2, columns 3 to 4 remain; if the two reaches do not overlap, from
        // exceeds to and the loop is skipped.
        int from = a.C < b.C ? hB + 1 : hA + 1;
        int to = a.C < b.C ? hA - 1 : hB - 1;
        // Neighbouring rows have no cell between them, so the middle segment needs neither a scan
        // nor a recording of its own.
        bool nearRows = std::abs(a.R - b.R) < 2;
        for (int g = from; g <= to; ++g) {
            Vec2 top(a.R, g), bottom(b.R, g);
            if (nearRows || get_pos_between_vertical(top, bottom) == b.R) {
                if (showPath) {
                    add_path_horizontal(a, top);
                    if (!nearRows) add_path_vertical(top, bottom);
                    add_path_horizontal(bottom, b);
                }
                return true;
            }
        }
    }
    // Middle segment in a row between the two tiles.
    int vA = get_pos_between_vertical(a, b);
    int vB = get_pos_between_vertical(b, a);
    int from = a.R < b.R ? vB + 1 : vA + 1;
    int to = a.R < b.R ? vA - 1 : vB - 1;
    bool nearCols = std::abs(a.C - b.C) < 2;
    for (int l = from; l <= to; ++l) {
        Vec2 first(l, a.C), second(l, b.C);
        if (nearCols || get_pos_between_horizontal(first, second) == b.C) {
            if (showPath) {
                add_path_vertical(a, first);
                add_path_horizontal(first, second);
                add_path_vertical(second, b);
            }
            return true;
        }
    }
    return false;
}

void Map::recordColumnDetour(Vec2 a, Vec2 b, int l) {
    add_path_horizontal(a, Vec2(a.R, l));
    add_path_vertical(Vec2(a.R, l), Vec2(b.R, l));
    add_path_horizontal(Vec2(b.R, l), b);
}

void Map::recordRowDetour(Vec2 a, Vec2 b, int l) {
    add_path_vertical(a, Vec2(l, a.C));
    add_path_horizontal(Vec2(l, a.C), Vec2(l, b.C));
    add_path_vertical(Vec2(l, b.C), b);
}

bool Map::checkU_Left(Vec2 a, Vec2 b, bool showPath) {
    // Tiles in one row cannot use a column detour: the line would double back over itself.
    if (a.R == b.R) return false;
    int eA = get_pos_between_horizontal(a, Vec2(a.R, 0));
    int eB = get_pos_between_horizontal(b, Vec2(b.R, 0));
    // Tries the nearest column first, so the shortest detour wins. With tiles in columns 4 and 6,
    // eA 1 and eB 2, only column 3 is tried.
    for (int l = std::min(a.C, b.C) - 1; l >= std::max(eA, eB) + 1; --l) {
        if (get_pos_between_vertical(Vec2(a.R, l), Vec2(b.R, l)) == b.R) {
            if (showPath) recordColumnDetour(a, b, l);
            return true;
        }
    }
    // The loop stops short of column 0, so the edge is decided here: it is enough that both scans
    // reach it, and the cells of column 0 are not examined.
    if (eA == 0 && eB == 0) {
        if (showPath) recordColumnDetour(a, b, 0);
        return true;
    }
    return false;
}

bool Map::checkU_Right(Vec2 a, Vec2 b, bool showPath) {
    if (a.R == b.R) return false;
    int edge = col - 1;
    int eA = get_pos_between_horizontal(a, Vec2(a.R, edge));
    int eB = get_pos_between_horizontal(b, Vec2(b.R, edge));
    for (int l = std::max(a.C, b.C) + 1; l <= std::min(eA, eB) - 1; ++l) {
        if (get_pos_between_vertical(Vec2(a.R, l), Vec2(b.R, l)) == b.R) {
            if (showPath) recordColumnDetour(a, b, l);
            return true;
        }
    }
    if (eA == edge && eB == edge) {
        if (showPath) recordColumnDetour(a, b, edge);
        return true;
    }
    return false;
}

// Up means towards higher rows, since row 0 is the bottom; the detour row is sought from just
// above the higher tile to the top edge.
bool Map::checkU_Up(Vec2 a, Vec2 b, bool showPath) {
    if (a.C == b.C) return false;
    int edge = row - 1;
    int eA = get_pos_between_vertical(a, Vec2(edge, a.C));
    int eB = get_pos_between_vertical(b, Vec2(edge, b.C));
    for (int l = std::max(a.R, b.R) + 1; l <= std::min(eA, eB) - 1; ++l) {
        if (get_pos_between_horizontal(Vec2(l, a.C), Vec2(l, b.C)) == b.C) {
            if (showPath) recordRowDetour(a, b, l);
            return true;
        }
    }
    if (eA == edge && eB == edge) {
        if (showPath) recordRowDetour(a, b, edge);
        return true;
    }
    return false;
}

bool Map::checkU_Down(Vec2 a, Vec2 b, bool showPath) {
    if (a.C == b.C) return false;
    int eA = get_pos_between_vertical(a, Vec2(0, a.C));
    int eB = get_pos_between_vertical(b, Vec2(0, b.C));
    for (int l = std::min(a.R, b.R) - 1; l >= std::max(eA, eB) + 1; --l) {
        if (get_pos_between_horizontal(Vec2(l, a.C), Vec2(l, b.C)) == b.C) {
            if (showPath) recordRowDetour(a, b, l);
            return true;
        }
    }
    if (eA == 0 && eB == 0) {
        if (showPath) recordRowDetour(a, b, 0);
        return true;
    }
    return false;
}

bool Map::checkU(Vec2 a, Vec2 b, bool showPath) {
    // Evaluation stops at the first side that succeeds, so no more than one detour is recorded.
    return checkU_Left(a, b, showPath) || checkU_Right(a, b, showPath) || checkU_Up(a, b, showPath) ||
           checkU_Down(a, b, showPath);
}

// Judges the geometry only: the caller compares the kinds and passes two different cells, since a
// cell tested against itself counts as joined. Tiles sharing a column or row whose straight line
// is blocked can still be joined by a detour.
bool Map::checkPaire(const OptVec2& pos1, const OptVec2& pos2, bool showPath) {
    if (!pos1 || !pos2 || indexMap >= static_cast<int>(MAP.size())) return false;
    Vec2 a = *pos1, b = *pos2;
    bool found;
    if (a.C == b.C) {
        found = check_vertical(a, b, showPath);
    } else if (a.R == b.R) {
        found = check_horizontal(a, b, showPath);
    } else {
        found = checkL(a, b, showPath) || checkZ(a, b, showPath);
    }
    return found || checkU(a, b, showPath);
}
