// The SDL version the game was built against, for the start-up log.
#include "backend/sdl/sdl_version.h"

#include <SDL.h>

#include <string>

std::string sdlVersionText() {
    SDL_version v;
    SDL_VERSION(&v);
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}
