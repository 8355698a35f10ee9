// The timed generator's clock: its face, the fill that sweeps round as it runs, and its hand.
#pragma once

#include "art/canvas.h"

namespace art {

// A round face the size of a tile with a rim and twelve ticks; its middle lets the tile show through.
Canvas makeClockFace();
// A full disc; the game shows only the swept part of it.
Canvas makeClockFill();
// The hand, pointing up from the bottom of its picture (the game turns it about that end).
Canvas makeClockHand();

}  // namespace art
