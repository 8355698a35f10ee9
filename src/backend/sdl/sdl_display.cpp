// The window and renderer, with a software fallback and an off-screen mode for headless runs.
#include "backend/sdl/sdl_display.h"

#include <SDL.h>

#include <cctype>

bool parseRendererChoice(const std::string& text, RendererChoice& out) {
    if (text == "auto")
        out = RendererChoice::Automatic;
    else if (text == "software")
        out = RendererChoice::Software;
    else if (text == "accelerated")
        out = RendererChoice::Accelerated;
    else
        return false;
    return true;
}

bool isSoftwareRasteriser(const std::string& glRenderer) {
    std::string lower;
    for (char c : glRenderer) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

namespace {
// The GL driver's renderer string of the current context, when the renderer runs on GL.
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}
}  // namespace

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
    } else if (options.renderer == RendererChoice::Software) {
        if (!openWindow(options)) return;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
        if (!openWindow(options)) return;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        readRendererInfo();
        if (renderer_ && options.renderer == RendererChoice::Automatic &&
            rendererName_.rfind("opengl", 0) == 0 && isSoftwareRasteriser(driverName_)) {
            // A GL rasteriser on the CPU spends several cores a frame; the software renderer far less.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            if (!openWindow(options)) return;
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            leftRasteriser_ = renderer_ != nullptr;
        }
        // No graphics driver worth the name: draw in software, slower but the same picture.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        if (error_.empty()) error_ = std::string("no renderer: ") + SDL_GetError();
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    readRendererInfo();
}

bool SdlDisplay::openWindow(const DisplayOptions& options) {
    // A software renderer draws into the window system's own framebuffer, not into a GL texture
    // that is uploaded and drawn again (a GPU renderer does not use it).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (!window_) error_ = std::string("no window: ") + SDL_GetError();
    return window_ != nullptr;
}

void SdlDisplay::readRendererInfo() {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return;
    rendererName_ = info.name ? info.name : "";
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    driverName_ = rendererName_.rfind("opengl", 0) == 0 ? glRendererName() : "";
    pixelFormat_ = info.num_texture_formats > 0 ? info.texture_formats[0] : 0;
    // The software renderer draws straight into its surface (the window's, or ours headless).
    if (surface_) {
        pixelFormat_ = surface_->format->format;
    } else if (rendererName_ == "software") {
        if (SDL_Surface* framebuffer = SDL_GetWindowSurface(window_))
            pixelFormat_ = framebuffer->format->format;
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

void SdlDisplay::present(const std::vector<SDL_Rect>* changed) {
    if (!renderer_) return;
    if (changed && presentsParts()) {
        // The frame is already in the window's framebuffer once the queued drawing is done.
        SDL_RenderFlush(renderer_);
        if (!changed->empty())
            SDL_UpdateWindowSurfaceRects(window_, changed->data(), static_cast<int>(changed->size()));
        return;
    }
    SDL_RenderPresent(renderer_);
}
