// The front end's frame loop and the wiring of its parts to the engine.
#include "backend/sdl/sdl_game.h"

#include <SDL.h>
#include <time.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "backend/sdl/node_renderer.h"
#include "backend/sdl/picture_store.h"
#include "backend/sdl/screenshot.h"
#include "backend/sdl/sdl_audio_out.h"
#include "backend/sdl/sdl_input.h"
#include "backend/sdl/sdl_version.h"
#include "backend/sdl/text_cache.h"
#include "platform/debug_log.h"
#include "platform/engine.h"

SdlGame::SdlGame(GameLaunch launch)
    // Paced headless frames stand for a window's: its sound mixing included.
    : launch_(std::move(launch)),
      session_(launch_.display.headless, launch_.pacedHeadless),
      assets_(AssetFolder::locate()) {
    if (!session_.isOk()) {
        error_ = session_.error();
        return;
    }
    display_ = std::make_unique<SdlDisplay>(launch_.display);
    if (!display_->isOk()) {
        error_ = display_->error();
        if (!launch_.display.headless) error_ += " (without a display, run with --headless)";
        return;
    }
    pictures_ = std::make_unique<PictureStore>(display_->renderer(), assets_, display_->pixelFormat());
    texts_ = std::make_unique<TextCache>(display_->renderer(), assets_);
    renderer_ =
        std::make_unique<NodeRenderer>(display_->renderer(), *pictures_, *texts_, display_->pixelFormat());
    // Every item drawn every frame, for comparing pictures with and without the still layer.
    if (const char* still = SDL_getenv("PAIRVALE_STILL_LAYERS"); still && std::string(still) == "0")
        renderer_->composeStillLayers = false;
    audio_ = openAudioOut(assets_, session_.hasAudio(), &audioNote_);
    // Presenting parts of a frame never waits for the display: the pacer sleeps instead.
    pacer_ = std::make_unique<FramePacer>(
        60.0, display_->hasVsync() && !display_->isHeadless() && !display_->presentsParts());
}

SdlGame::~SdlGame() {
    detach();
}

std::string SdlGame::describe() const {
    if (!display_) return "SDL " + sdlVersionText();
    std::string mode = display_->isHeadless() ? "headless " : "";
    std::string driver = display_->driverName().empty() ? "" : " on " + display_->driverName();
    if (display_->leftSoftwareRasteriser()) driver = " (in place of a GL rasteriser in software)";
    return "SDL " + sdlVersionText() + ", renderer " + display_->rendererName() + driver + " (" + mode +
           std::to_string(display_->pixelWidth()) + "x" + std::to_string(display_->pixelHeight()) +
           (pacer_ && pacer_->isTrustingVsync() && !display_->isHeadless() ? ", vsync" : "") + "), " +
           audioNote_ + ", font " + (texts_ && texts_->hasFont() ? texts_->fontPath() : "none") +
           ", assets " + (assets_.root().empty() ? "(package)" : assets_.root());
}

namespace {
// A phone reports its density; 160 dots an inch make one pixel a dp. Desktop monitors report
// numbers that say little about viewing distance, so a desktop window counts a pixel as a dp.
float displayScale() {
#ifdef __EMSCRIPTEN__
    // A browser's page: its canvas has as many pixels as the device, this many to a CSS pixel (a dp).
    return std::clamp(static_cast<float>(emscripten_get_device_pixel_ratio()), 0.75f, 6.0f);
#endif
    const std::string platform = SDL_GetPlatform();
    if (platform != "Android" && platform != "iOS") return 1.0f;
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0.0f) return 1.0f;
    return std::clamp(ddpi / 160.0f, 0.75f, 6.0f);
}
}  // namespace

void SdlGame::fitScreen() {
    if (!engine_ || !display_) return;
    const int w = display_->pixelWidth(), h = display_->pixelHeight();
    engine_->setScreenSize(w, h);
    const SafeInsets& in = launch_.safeInsets;
    // Insets too large for the window leave it whole rather than leaving nothing.
    if (in.left + in.right < w && in.top + in.bottom < h)
        engine_->setSafeArea({static_cast<float>(in.left), static_cast<float>(in.bottom),
                              static_cast<float>(w - in.left - in.right),
                              static_cast<float>(h - in.top - in.bottom)});
    engine_->setDisplayScale(launch_.scale > 0.0f ? launch_.scale : displayScale());
}

void SdlGame::attach(Engine& engine) {
    if (!isOk()) return;
    detach();
    engine_ = &engine;
    fitScreen();
    engine.setRenderBackend(renderer_.get());
    engine.setAudio(audio_.get());
    SdlInput::Hooks hooks;
    hooks.onBackground = [this] {
        if (launch_.onBackground) launch_.onBackground();
    };
    hooks.onForeground = [this] {
        if (launch_.onForeground) launch_.onForeground();
    };
    hooks.onResize = [this] { fitScreen(); };
    // Everything cached is made again from the files on the next frame that draws it.
    hooks.onGraphicsReset = [this] { forgetCaches("graphics reset"); };
    hooks.onLowMemory = [this] { forgetCaches("low memory"); };
    input_ = std::make_unique<SdlInput>(engine.input(), std::move(hooks));
}

void SdlGame::forgetCaches(const char* why) {
    debugLog(std::string("pairvale: ") + why + ": pictures and texts are made again");
    pictures_->forgetAll();
    texts_->forgetAll();
}

void SdlGame::detach() {
    if (!engine_) return;
    engine_->setRenderBackend(nullptr);
    engine_->setAudio(nullptr);
    engine_ = nullptr;
    input_.reset();
}

void SdlGame::pumpEvents() {
    PointScale scale{display_->pointWidth(), display_->pointHeight(), display_->pixelWidth(),
                     display_->pixelHeight()};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        input_->handle(e, scale);
        if (e.type == SDL_WINDOWEVENT && e.window.event != SDL_WINDOWEVENT_MOVED) showWhole_ = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            scale = {display_->pointWidth(), display_->pointHeight(), display_->pixelWidth(),
                     display_->pixelHeight()};
        }
    }
    if (input_->quitRequested()) quit_ = true;
}

namespace {
double cpuMsOf(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double threadCpuMs() {
    return cpuMsOf(CLOCK_THREAD_CPUTIME_ID);
}
double processCpuMs() {
    return cpuMsOf(CLOCK_PROCESS_CPUTIME_ID);
}
double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

double FrameTimes::percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

std::string FrameTimes::report() const {
    auto ms = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    nlohmann::json out{{"frames", cpuMs.size()},
                       {"cpu_median_ms", ms(percentile(cpuMs, 0.5))},
                       {"cpu_p99_ms", ms(percentile(cpuMs, 0.99))},
                       {"cpu_max_ms", ms(percentile(cpuMs, 1.0))},
                       {"process_cpu_median_ms", ms(percentile(processCpuMs, 0.5))},
                       {"process_cpu_p99_ms", ms(percentile(processCpuMs, 0.99))},
                       {"wall_median_ms", ms(percentile(wallMs, 0.5))},
                       {"wall_p99_ms", ms(percentile(wallMs, 0.99))}};
    return out.dump();
}

bool SdlGame::frame() {
    if (!engine_ || quit_) return false;
    const bool timed = launch_.benchFrames > 0 && framesRun_ >= kBenchWarmUp;
    const double cpu0 = timed ? threadCpuMs() : 0.0, all0 = timed ? processCpuMs() : 0.0,
                 wall0 = timed ? wallMs() : 0.0;
    pumpEvents();
    if (quit_) return false;
    ++framesRun_;
    if (launch_.script) launch_.script->feed(framesRun_, engine_->input());
    bool headless = display_->isHeadless();
    double dt = headless ? kHeadlessFrame : pacer_->tick();
    engine_->step(dt);
    showKeyboard(engine_->input().typingAsked());
    bool last = launch_.frames > 0 && framesRun_ >= launch_.frames;
    // The screenshot is read before present: afterwards the back buffer's content is undefined.
    if (launch_.sheetCount > 0 && framesRun_ >= launch_.sheetFirst &&
        (framesRun_ - launch_.sheetFirst) % launch_.sheetEvery == 0) {
        if (!sheet_) sheet_ = std::make_unique<ContactSheet>();
        std::string why;
        if (sheet_->size() < launch_.sheetCount && !sheet_->add(display_->renderer(), &why))
            debugLog("pairvale: " + why);
    }
    if (last && !launch_.screenshotPath.empty() && !writeScreenshot()) error_ = "screenshot failed";
    if (headless) {
        // Nothing to show, but the queued drawing must reach the surface (and not pile up).
        SDL_RenderFlush(display_->renderer());
    } else {
        // Uncovered or resized, the window needs every pixel again.
        display_->present(showWhole_ ? nullptr : renderer_->changedArea());
        showWhole_ = false;
    }
    if (timed) {
        times_.cpuMs.push_back(threadCpuMs() - cpu0);
        times_.wallMs.push_back(wallMs() - wall0);
    }
    if (launch_.afterFrame) launch_.afterFrame();
#ifndef __EMSCRIPTEN__
    // The browser calls each frame on its own animation frame; waiting there would stall the page.
    if ((!headless || launch_.pacedHeadless) && !last) pacer_->waitForNextFrame();
#endif
    // Over the whole frame, the wait too: a driver's threads may still be drawing it meanwhile.
    if (timed) times_.processCpuMs.push_back(processCpuMs() - all0);
    return !last;
}

void SdlGame::showKeyboard(bool wanted) {
    // A phone shows its on-screen keyboard while text input is on; a desktop starts with it on.
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool SdlGame::writeScreenshot() {
    std::string why;
    if (launch_.sheetCount > 0) {
        if (sheet_ && sheet_->save(launch_.screenshotPath, &why)) return true;
        if (!sheet_) why = "no frame of the contact sheet was reached";
    } else if (saveScreenshot(display_->renderer(), launch_.screenshotPath, &why)) {
        return true;
    }
    debugLog("pairvale: " + why);
    return false;
}

int SdlGame::run(Engine& engine) {
    if (!isOk()) return 1;
    attach(engine);
#ifdef __EMSCRIPTEN__
    // The page's animation frame drives the loop; this never returns, and what main holds stays alive.
    emscripten_set_main_loop_arg(
        [](void* self) {
            if (!static_cast<SdlGame*>(self)->frame()) emscripten_cancel_main_loop();
        },
        this, 0, 1);
#endif
    while (frame()) {
    }
    int code = isOk() ? 0 : 1;
    if (launch_.benchFrames > 0) std::printf("%s\n", times_.report().c_str());
    // Closed by the player: draw the last frame again to have its pixels for the screenshot.
    if (quit_ && !launch_.screenshotPath.empty() && framesRun_ > 0) {
        renderer_->render(engine);
        if (!writeScreenshot()) code = 1;
    }
    detach();
    return code;
}
