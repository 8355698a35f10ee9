// Where frames are drawn: a resizable window with its renderer, or an off-screen surface when headless.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Rect;

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

// Which renderer draws a window. Automatic takes the graphics card's, unless that is only a
// rasteriser in software (a machine without a GPU): then SDL's own software renderer straight into
// the window's framebuffer, which costs a fraction of the CPU.
enum class RendererChoice { Automatic, Software, Accelerated };

struct DisplayOptions {
    int width = 1280;  // window size in screen points (headless: the surface in pixels)
    int height = 720;
    bool fullscreen = false;
    bool headless = false;
    std::string title = "Pairvale";
    RendererChoice renderer = RendererChoice::Automatic;
};

// "auto", "software" or "accelerated"; false for anything else.
bool parseRendererChoice(const std::string& text, RendererChoice& out);
// Whether the GL driver's renderer name is a rasteriser in software ("llvmpipe", "softpipe", ...).
bool isSoftwareRasteriser(const std::string& glRenderer);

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
    // The GL driver's own name for what draws ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty without GL.
    const std::string& driverName() const { return driverName_; }
    // True when Automatic found only a software rasteriser and fell back to the software renderer.
    bool leftSoftwareRasteriser() const { return leftRasteriser_; }
    // The pixel format drawing lands in: a texture in it is copied to the screen without converting.
    std::uint32_t pixelFormat() const { return pixelFormat_; }

    // Shows the frame. `changed`: where it differs from the last one shown, when known; the software
    // renderer in a window then sends only those pixels to the window system (none when empty).
    void present(const std::vector<SDL_Rect>* changed = nullptr);
    // Drawn into the window's framebuffer by the software renderer: a present of parts is possible.
    bool presentsParts() const { return window_ && rendererName_ == "software"; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool vsync_ = false;
    std::uint32_t pixelFormat_ = 0;
    bool openWindow(const DisplayOptions& options);
    void readRendererInfo();

    std::string rendererName_;
    std::string driverName_;
    bool leftRasteriser_ = false;
    std::string error_;
};
