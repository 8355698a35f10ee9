// The energy counter of the main menu's top bar: the count, the refill countdown and the full mark.
#pragma once

#include "platform/vector3.h"

class EnergyBar;
class Node;
struct UiBuilder;

// Builds "EnergyBar" under parent at `at` and makes it the game-wide bar that spending energy restarts.
EnergyBar* buildMenuEnergyBar(UiBuilder& ui, Node* parent, Vector3 at);
