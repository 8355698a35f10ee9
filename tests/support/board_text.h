// Boards drawn as text for tests: rows top first, one token per cell, "." for empty, "#" fixed stone,
// "%" movable stone, digits or letters (a = 10 ...) for tile ids. Lines may omit the margin ring.
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/int_grid.h"

inline int boardTokenValue(const std::string& t) {
    if (t == ".") return -1;
    if (t == "#") return 99;
    if (t == "%") return 98;
    if (t.size() == 1 && t[0] >= 'a' && t[0] <= 'z') return 10 + (t[0] - 'a');
    return std::stoi(t);
}

// Inner rows (10 lines of 16 tokens) or full rows (12 lines of 18 tokens), topmost line first.
inline IntGrid boardFromText(const std::string& text, int rows = 12, int cols = 18) {
    std::vector<std::vector<int>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::vector<int> cells;
        std::string tok;
        while (ls >> tok) cells.push_back(boardTokenValue(tok));
        if (!cells.empty()) lines.push_back(cells);
    }
    IntGrid g(rows, cols, -1);
    bool inner = !lines.empty() && static_cast<int>(lines[0].size()) == cols - 2;
    for (const auto& l : lines)
        if (static_cast<int>(l.size()) != (inner ? cols - 2 : cols))
            throw std::invalid_argument("board line of " + std::to_string(l.size()) + " cells");
    int offset = inner ? 1 : 0;
    int top = offset + static_cast<int>(lines.size()) - 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        int r = top - static_cast<int>(i);
        for (size_t j = 0; j < lines[i].size(); ++j) g[r][offset + static_cast<int>(j)] = lines[i][j];
    }
    return g;
}

// The inner cells of a grid as text, top row first: a readable diff when two boards differ.
inline std::string gridText(const IntGrid& g) {
    std::string out;
    for (int r = g.rows() - 2; r >= 1; --r) {
        for (int c = 1; c <= g.cols() - 2; ++c) out += std::to_string(g[r][c]) + " ";
        out += "\n";
    }
    return out;
}
