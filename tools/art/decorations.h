// The procedurally drawn pictures: tile plates, selection ring, effects, panels, buttons, bars, stars.
#pragma once

#include "art/canvas.h"

namespace art {

// Every tile-sized picture is this many pixels square.
constexpr int kTileSize = 128;

// A light rounded plate with a thin outline and a soft shaded lower edge.
Canvas makePlate(Rgba face);
Canvas makeBoxPlate();
// Glowing outline for a selected tile; the game draws it a little larger than the plate.
Canvas makeSelectRing();
// White so that the particle system can tint them.
Canvas makeSparkle();
Canvas makeShard();

// A creature picture on a transparent square, with a faint shadow to lift it off its plate.
Canvas makeTile(const Canvas& emoji);
// An emoji filling most of a square: icons and the stone pictures.
Canvas makeEmblem(const Canvas& emoji, int size, int fit);
// Translucent ice that hides the cell under it, built around the ice-cube emoji.
Canvas makeIceBox(const Canvas& cube);
// Frost on a locked tile's plate and a small padlock in its corner, leaving the creature visible.
Canvas makeLockOverlay(const Canvas& padlock);

// Interface pieces. The panel and bars are meant for 9-slice drawing: their corners (kPanelSlice,
// half the bar height) hold every curve and shadow.
constexpr int kPanelSize = 192;
constexpr int kPanelSlice = 56;
Canvas makePanel();
Canvas makeButton();
Canvas makeRoundButton();
Canvas makeBarBack();
// The countdown's fill; `warning` is the red of its last fifth.
Canvas makeBarFill(bool warning = false);
Canvas makeStar(bool full);

}  // namespace art
