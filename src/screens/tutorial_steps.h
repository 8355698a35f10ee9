// The thirteen steps both tutorials walk through: what the finger shows on each and what the line says.
#pragma once

#include "board/vec2.h"

class Map;

namespace tutorial_steps {

inline constexpr int TYPE_UI = 1;    // a button on the interface
inline constexpr int TYPE_GAME = 2;  // a tile on the board
inline constexpr int kLastStep = 13;

enum class Cell { Fixed, HintFirst, HintSecond };

struct Step {
    int type;
    Cell cell;           // which tile, for a board step
    Vec2 fixed;          // the tile of a Cell::Fixed step
    const char* button;  // the button of an interface step
    const char* say;     // the line shown while the step is on
};

// Step 1 .. kLastStep; null for any other number.
const Step* at(int step);

// The cell a board step points at on this board: the hint's cells come from the board's last hint.
OptVec2 cellOf(const Step& step, const Map& map);

}  // namespace tutorial_steps
