// A window wider than the reference canvas leaves room at the sides: the menus' edge items (the left
// column, the coin counter, the home button, the page arrows) move out to the safe edges with it, as
// the play screen's bars do, while the middle stays where it was drawn.
#pragma once

#include "platform/engine.h"

namespace EdgeAnchors {
// Canvas items this far from the middle count as sitting on an edge.
inline constexpr float kEdgeX = 460.0f;

void anchor(Engine& engine, Node& root);
// Runs anchor after the menus and level lists are built.
void registerFor(Engine& engine);
}  // namespace EdgeAnchors
