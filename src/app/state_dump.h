// What the game shows at the end of an unattended run, as JSON: the scene, and on the play screen the
// board, its removable pairs and where their cells are on screen, and every button that can be
// pressed now with its path of node names and its centre in touch pixels (so a script can touch them).
#pragma once

#include <string>

class Engine;

std::string describeGameState(Engine& engine);
// False when the file cannot be written.
bool writeGameState(Engine& engine, const std::string& path);
