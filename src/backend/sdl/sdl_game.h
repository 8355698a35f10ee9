// The SDL front end as one object: window (or off-screen surface), renderer of the node tree,
// pictures, text, sound, input and the paced frame loop that steps the engine.
//
//   SdlGame game(launch);                 // SDL, window, renderer, sound
//   if (!game.isOk()) fail(game.error());
//   Engine engine;  ...register scenes, load "Main"...
//   return game.run(engine);              // frames until the window closes or launch.frames ran
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/asset_folder.h"
#include "backend/sdl/frame_pacer.h"
#include "backend/sdl/screenshot.h"
#include "backend/sdl/scripted_input.h"
#include "backend/sdl/sdl_display.h"
#include "backend/sdl/sdl_session.h"

class AudioOut;
class Engine;
class NodeRenderer;
class PictureStore;
class SdlInput;
class TextCache;

// Pixels kept free at each edge of the window, as a notch or rounded corners would.
struct SafeInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct GameLaunch {
    DisplayOptions display;
    // Pixels per dp; 0 asks the display (a phone's density), which on a desktop means 1.
    float scale = 0.0f;
    SafeInsets safeInsets;
    std::uint64_t frames = 0;    // 0: until the window is closed
    std::string screenshotPath;  // written from the last frame when not empty
    // With a count, the screenshot is a contact sheet: `sheetCount` frames, `sheetEvery` apart, from
    // frame `sheetFirst`.
    std::uint64_t sheetFirst = 0, sheetEvery = 1, sheetCount = 0;
    std::optional<ScriptedInput> script;
    // Focus lost or the app is leaving the screen: flush what must not be lost.
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    // After every frame's step and drawing (developer hooks: a state dump on request, say).
    std::function<void()> afterFrame;
    // Frames timed after a short warm-up; the report goes to stdout when the run ends.
    std::uint64_t benchFrames = 0;
    // Headless frames that still wait out their 60 Hz slot and mix their sound, as a window's do (for
    // benchmarks against a window).
    bool pacedHeadless = false;
};

// CPU and wall milliseconds of each timed frame (the game's work: events, step, drawing, present).
// cpuMs is the main thread's; processCpuMs counts every thread, so a driver drawing on threads of its
// own (a GL rasteriser in software, say) shows.
struct FrameTimes {
    std::vector<double> cpuMs, processCpuMs, wallMs;
    // {"frames":n,"cpu_median_ms":…,"cpu_p99_ms":…,"cpu_max_ms":…,"process_cpu_median_ms":…,
    //  "process_cpu_p99_ms":…,"wall_median_ms":…,"wall_p99_ms":…}
    std::string report() const;
    // The value below which `fraction` of the samples lie (nearest rank); 0 with no samples.
    static double percentile(std::vector<double> samples, double fraction);
};

class SdlGame {
  public:
    explicit SdlGame(GameLaunch launch);
    ~SdlGame();
    SdlGame(const SdlGame&) = delete;
    SdlGame& operator=(const SdlGame&) = delete;

    bool isOk() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // One line for the start-up log: SDL version, renderer, size, sound, font.
    std::string describe() const;

    // Hands the engine the screen size, the renderer and the sound; detach() takes them back.
    void attach(Engine& engine);
    void detach();
    // Attaches, runs the frames, writes the screenshot, detaches. 0, or 1 when the screenshot fails.
    int run(Engine& engine);
    // One frame: events, scripted input, step, and (windowed) present with pacing. False once the
    // game should stop.
    bool frame();
    std::uint64_t framesRun() const { return framesRun_; }
    const FrameTimes& frameTimes() const { return times_; }
    // Frames run before timing starts: the first scene is built and its pictures are loaded.
    static constexpr std::uint64_t kBenchWarmUp = 30;

    SdlDisplay& display() { return *display_; }
    PictureStore& pictures() { return *pictures_; }
    TextCache& texts() { return *texts_; }
    NodeRenderer& renderer() { return *renderer_; }
    AudioOut& audio() { return *audio_; }
    const AssetFolder& assets() const { return assets_; }

    // Headless frames are exactly this long, so an unattended run is the same every time.
    static constexpr double kHeadlessFrame = 1.0 / 60.0;

  private:
    void pumpEvents();
    void fitScreen();
    void forgetCaches(const char* why);
    void showKeyboard(bool wanted);
    bool writeScreenshot();

    GameLaunch launch_;
    SdlSession session_;
    AssetFolder assets_;
    std::unique_ptr<SdlDisplay> display_;
    std::unique_ptr<PictureStore> pictures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<NodeRenderer> renderer_;
    std::unique_ptr<AudioOut> audio_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<FramePacer> pacer_;
    std::string audioNote_;
    std::string error_;
    Engine* engine_ = nullptr;
    std::uint64_t framesRun_ = 0;
    FrameTimes times_;
    std::unique_ptr<ContactSheet> sheet_;
    bool quit_ = false;
    bool showWhole_ = true;
};
