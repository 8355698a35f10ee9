// SdlUrlOpener: SDL hands the address to the system; a refusal is logged, never shown to the player.
#include "backend/sdl/sdl_url_opener.h"

#include <SDL.h>

#include "platform/debug_log.h"

bool SdlUrlOpener::open(const std::string& url) {
    if (url.empty()) return false;
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    debugLog("pairvale: cannot open " + url + ": " + SDL_GetError());
    return false;
}
