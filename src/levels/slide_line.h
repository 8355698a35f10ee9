// The cells one sliding rule compacts after cell p emptied: the run through p inside the rule's
// rectangle, cut at the nearest blocks on either side, ordered from the side the tiles slide to.
// Shared by everything that foresees a slide without moving tile objects (the bot, the level
// generator's solver).
#pragma once

#include <vector>

#include "board/vec2.h"
#include "levels/level_data.h"

// Empty when p lies outside the rule's rectangle or the direction is unknown.
std::vector<Vec2> slideLine(Vec2 p, const ConstraintData& rule, const std::vector<Vec2>& blocks);
