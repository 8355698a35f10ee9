// An independent line search used as the reference: breadth-first over (cell, direction) with a bend count.
#pragma once

#include <array>
#include <deque>

#include "board/int_grid.h"
#include "board/vec2.h"

// True when a line of at most two bends through cells holding -1 joins a and b (ends excluded).
inline bool bfsConnected(const IntGrid& g, Vec2 a, Vec2 b) {
    if (a == b) return true;
    const int rows = g.rows(), cols = g.cols();
    constexpr std::array<int, 4> dr{1, -1, 0, 0}, dc{0, 0, 1, -1};
    // best[r][c][d] = fewest bends reaching (r, c) while heading in direction d.
    std::vector<int> best(rows * cols * 4, 99);
    struct State {
        int r, c, d, bends;
    };
    std::deque<State> queue;
    for (int d = 0; d < 4; ++d) {
        int r = a.R + dr[d], c = a.C + dc[d];
        if (!g.contains(r, c)) continue;
        if (r == b.R && c == b.C) return true;
        if (g.at(r, c) != -1) continue;
        best[(r * cols + c) * 4 + d] = 0;
        queue.push_back({r, c, d, 0});
    }
    while (!queue.empty()) {
        State s = queue.front();
        queue.pop_front();
        if (s.bends > best[(s.r * cols + s.c) * 4 + s.d]) continue;
        for (int d = 0; d < 4; ++d) {
            int bends = s.bends + (d == s.d ? 0 : 1);
            if (bends > 2) continue;
            int r = s.r + dr[d], c = s.c + dc[d];
            if (!g.contains(r, c)) continue;
            if (r == b.R && c == b.C) return true;
            if (g.at(r, c) != -1) continue;
            int& slot = best[(r * cols + c) * 4 + d];
            if (bends >= slot) continue;
            slot = bends;
            if (d == s.d)
                queue.push_front({r, c, d, bends});
            else
                queue.push_back({r, c, d, bends});
        }
    }
    return false;
}
