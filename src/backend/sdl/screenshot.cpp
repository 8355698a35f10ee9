// Reading back the frame and writing it as PNG.
#include "backend/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string* error) {
    auto failed = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return false;
    };
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return failed("no frame to save");
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return failed("no memory for the screenshot");
    bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // The frame is opaque on screen whatever alpha the read-back carries.
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        auto* px = static_cast<Uint32*>(shot->pixels);
        for (int y = 0; y < h; ++y) {
            Uint32* row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(px) + y * shot->pitch);
            for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
        }
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
        if (!ok && error) *error = "cannot write " + path + ": " + IMG_GetError();
    } else if (error) {
        *error = std::string("cannot read the frame: ") + SDL_GetError();
    }
    SDL_FreeSurface(shot);
    return ok;
}
