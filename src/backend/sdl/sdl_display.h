// Where frames are drawn: a resizable window with its renderer, or an off-screen surface when headless.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

struct DisplayOptions {
    int width = 1280;  // window size in screen points (headless: the surface in pixels)
    int height = 720;
    bool fullscreen = false;
    bool headless = false;
    std::string title = "Pairvale";
};

class SdlDisplay {
  public:
    explicit SdlDisplay(const DisplayOptions& options);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    bool isOk() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // The headless target; null with a window.
    SDL_Surface* surface() const { return surface_; }
    bool isHeadless() const { return window_ == nullptr; }

    // Pixels drawn into; bigger than the window size on high-density screens.
    int pixelWidth() const;
    int pixelHeight() const;
    // Screen points of the window (the surface's pixels when headless); mouse events come in these.
    int pointWidth() const;
    int pointHeight() const;

    // Whether present() waits for the display refresh, so the loop need not sleep.
    bool hasVsync() const { return vsync_; }
    // "opengl", "software", ...
    const std::string& rendererName() const { return rendererName_; }
    // The pixel format drawing lands in: a texture in it is copied to the screen without converting.
    std::uint32_t pixelFormat() const { return pixelFormat_; }

    void present();

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool vsync_ = false;
    std::uint32_t pixelFormat_ = 0;
    std::string rendererName_;
    std::string error_;
};
