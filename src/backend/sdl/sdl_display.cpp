// The window and renderer, with a software fallback and an off-screen mode for headless runs.
#include "backend/sdl/sdl_display.h"

#include <SDL.h>

SdlDisplay::SdlDisplay(const DisplayOptions& options) {
    if (options.headless) {
        surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) {
            error_ = std::string("no off-screen surface: ") + SDL_GetError();
            return;
        }
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) error_ = std::string("no software renderer: ") + SDL_GetError();
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
        if (!window_) {
            error_ = std::string("no window: ") + SDL_GetError();
            return;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        // No graphics driver worth the name: draw in software, slower but the same picture.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error_ = std::string("no renderer: ") + SDL_GetError();
            return;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        rendererName_ = info.name ? info.name : "";
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        if (info.num_texture_formats > 0) pixelFormat_ = info.texture_formats[0];
    }
    // The software renderer draws straight into its surface (the window's, or ours headless).
    if (surface_) {
        pixelFormat_ = surface_->format->format;
    } else if (rendererName_ == "software") {
        if (SDL_Surface* framebuffer = SDL_GetWindowSurface(window_)) pixelFormat_ = framebuffer->format->format;
    }
    if (pixelFormat_ == 0) pixelFormat_ = SDL_PIXELFORMAT_ARGB8888;
}

SdlDisplay::~SdlDisplay() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

int SdlDisplay::pixelWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlDisplay::pixelHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

int SdlDisplay::pointWidth() const {
    if (!window_) return pixelWidth();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlDisplay::pointHeight() const {
    if (!window_) return pixelHeight();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

void SdlDisplay::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}
