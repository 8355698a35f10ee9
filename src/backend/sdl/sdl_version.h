// The SDL version the game was built against, for the start-up log.
#pragma once

#include <string>

std::string sdlVersionText();
