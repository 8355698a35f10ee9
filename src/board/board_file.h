// Board files for the developer tools: 12 lines of 18 integers, the first line being row 0.
#pragma once

#include <string>
#include <string_view>

#include "board/int_grid.h"

// A board read from text: the grid when the text was good, otherwise a message naming the line.
struct BoardFile {
    IntGrid grid;
    std::string error;

    bool ok() const { return error.empty(); }
};

// Tile grid values only: -1, tile ids 0..96, movable stone 98, fixed stone 99. Ice (97) lives in its
// own grid, so it is refused here; the margin ring must hold -1.
BoardFile parseBoardFile(std::string_view text);
// The same from a file on disk; an unreadable file is an error too.
BoardFile readBoardFile(const std::string& path);
// The text parseBoardFile reads back into the same grid: row 0 first, single spaces.
std::string formatBoardFile(const IntGrid& grid);
