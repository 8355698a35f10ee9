// On a small, dense screen the 1280 x 720 reference canvas makes some buttons too small to hit and
// some texts too small to read: once a scene is built, its buttons grow to 40 dp in their smaller
// side and its texts to 12 dp, keeping their shape. The game is landscape: an upright window keeps
// the landscape screens as drawn, fitted into its width.
#pragma once

#include "platform/engine.h"

namespace TouchSizes {
inline constexpr float kButtonDp = 40.0f;
inline constexpr float kTextDp = 12.0f;

// Grows what is too small in the canvases under root (hidden panels included).
void enlarge(Engine& engine, Node& root);
// Runs enlarge after every scene the game has is built.
void registerFor(Engine& engine);
}  // namespace TouchSizes
