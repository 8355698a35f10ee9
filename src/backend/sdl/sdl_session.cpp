// Start-up and shut-down of SDL, SDL_image and SDL_ttf.
#include "backend/sdl/sdl_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

SdlSession::SdlSession(bool headless, bool withSound) {
    // Touches arrive as touches; synthetic mouse events from them would press everything twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A game that loses focus on a second monitor should keep showing, not minimise itself.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (!headless) systems |= SDL_INIT_VIDEO;
    if (SDL_Init(systems) != 0) {
        error_ = std::string("SDL could not start: ") + SDL_GetError();
        return;
    }
    // Sound is optional: a machine without a device still plays, silently.
    if (!headless || withSound) audio_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    imageFlags_ = IMG_Init(IMG_INIT_PNG);
    ttf_ = TTF_Init() == 0;
    ok_ = true;
}

SdlSession::~SdlSession() {
    if (ttf_) TTF_Quit();
    if (imageFlags_) IMG_Quit();
    if (ok_) SDL_Quit();
}
