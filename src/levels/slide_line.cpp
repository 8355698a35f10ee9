// The line of cells a slide compacts.
#include "levels/slide_line.h"

#include <algorithm>

#include "persistence/const.h"

// Four walls start just outside the rectangle and are pulled in by blocks in p's row or column.
// The direction then picks the pair that counts and the end to start from. Blocks outside the
// rectangle move no wall, and a block on p itself is ignored because the comparisons are strict.
std::vector<Vec2> slideLine(Vec2 p, const ConstraintData& rule, const std::vector<Vec2>& blocks) {
    const int r0 = std::min(rule.cell1.R, rule.cell2.R), r1 = std::max(rule.cell1.R, rule.cell2.R);
    const int c0 = std::min(rule.cell1.C, rule.cell2.C), c1 = std::max(rule.cell1.C, rule.cell2.C);
    std::vector<Vec2> line;
    if (p.R < r0 || p.R > r1 || p.C < c0 || p.C > c1) return line;
    // With columns 1 to 8, p at column 4 and blocks at 2 and 7, a left slide gives 3, 4, 5, 6.
    int left = c0 - 1, right = c1 + 1, bottom = r0 - 1, top = r1 + 1;
    for (const Vec2& x : blocks) {
        if (x.R == p.R && x.C < p.C) left = std::max(left, x.C);
        if (x.R == p.R && x.C > p.C) right = std::min(right, x.C);
        if (x.C == p.C && x.R < p.R) bottom = std::max(bottom, x.R);
        if (x.C == p.C && x.R > p.R) top = std::min(top, x.R);
    }
    switch (rule.direction) {
        case Const::DIRECTION_LEFT:
            for (int c = left + 1; c <= right - 1; ++c) line.emplace_back(p.R, c);
            break;
        case Const::DIRECTION_RIGHT:
            for (int c = right - 1; c >= left + 1; --c) line.emplace_back(p.R, c);
            break;
        case Const::DIRECTION_UP:
            // Row numbers grow upwards, so an up slide lists the highest row first.
            for (int r = top - 1; r >= bottom + 1; --r) line.emplace_back(r, p.C);
            break;
        case Const::DIRECTION_DOWN:
            for (int r = bottom + 1; r <= top - 1; ++r) line.emplace_back(r, p.C);
            break;
        default:
            break;
    }
    return line;
}
