// The game "pairvale": reads its flags, opens the store, registers the scenes and runs the SDL front end.
#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "app/state_dump.h"
#include "app/web_storage.h"
#include "backend/sdl/asset_resources.h"
#include "backend/sdl/sdl_game.h"
#include "backend/sdl/sdl_url_opener.h"
#include "board/map.h"
#include "levels/level_data.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/file_read.h"
#include "platform/game_services.h"
#include "platform/sqlite_preference_store.h"
#include "platform/wall_clock.h"
#include "play/map_play.h"
#include "screens/screen_calls.h"
#include "services/desktop_ad_service.h"
#include "services/desktop_analytics_service.h"
#include "services/desktop_notification_service.h"
#include "services/services_setup.h"

namespace {

constexpr const char* kUsage =
    "usage: pairvale [--prefs PATH] [--seed N] [--size WxH] [--fullscreen] [--frames N]\n"
    "                [--screenshot FILE] [--input FILE] [--headless]\n"
    "                [--scene NAME [--mode M] [--level L] [--level-file FILE]]\n"
    "                [--bench N] [--dump FILE] [--from-notification] [--no-ads] [--sheet F:E:N]\n"
    "                [--renderer auto|software|accelerated] [--scale K] [--safe-area L,T,R,B] [--paced]\n"
    "  --scale K         pixels per dp (a phone's density; default: the display's, 1 on a desktop)\n"
    "  --safe-area L,T,R,B  pixels to keep clear at the left, top, right and bottom edges\n"
    "  --bench N         time N frames after a short warm-up; prints CPU (the main thread's and all\n"
    "                    threads') and wall ms per frame\n"
    "  --paced           with --headless: wait out each 60 Hz frame and mix the sound as a window does,\n"
    "                    so a benchmark meets the caches a sleeping game wakes to and the mixer's\n"
    "                    thread (time still steps 1/60 s a frame)\n"
    "  --sheet F:E:N     with --screenshot: a contact sheet of N frames, E apart, from frame F\n"
    "  --dump FILE       at the end, write the scene, the buttons and the board (cells, pairs, pixels)\n"
    "                    as JSON; also whenever the process gets SIGUSR1 (for scripts driving a window)\n"
    "  --level-file FILE play this level definition in place of the one the scene would read\n"
    "  --from-notification  start as if a reminder notification had been tapped\n"
    "  --no-ads          no advertisements this run (as the store's \"ads_off\" 1)\n"
    "  --renderer R      what draws a window: auto (the graphics card's, SDL's software renderer when\n"
    "                    that is a rasteriser in software), software or accelerated; default from\n"
    "                    PAIRVALE_RENDERER, else auto\n";

struct Options {
    std::string prefs;
    std::optional<std::uint32_t> seed;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::uint64_t frames = 0;
    std::string screenshot;
    std::uint64_t sheetFirst = 0, sheetEvery = 1, sheetCount = 0;
    std::string input;
    bool headless = false;
    bool paced = false;
    bool help = false;
    // Start straight on a scene (e.g. "GamePlay"), with the play mode and level it plays.
    std::string scene;
    int mode = 0;
    int level = 1;
    std::string levelFile;
    std::uint64_t bench = 0;
    std::string dump;
    bool fromNotification = false;
    bool noAds = false;
    std::string renderer;
    float scale = 0.0f;
    SafeInsets safeInsets;
};

template <class T>
bool parseNumber(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    if (!parseNumber(s.substr(0, x), w) || !parseNumber(s.substr(x + 1), h)) return false;
    return w >= 16 && h >= 16 && w <= 16384 && h <= 16384;
}

// FIRST:EVERY:COUNT, each a whole number of frames; at most 64 pictures on one sheet.
bool parseSheet(const std::string& s, std::uint64_t& first, std::uint64_t& every, std::uint64_t& count) {
    auto a = s.find(':'), b = s.find(':', a == std::string::npos ? a : a + 1);
    if (a == std::string::npos || b == std::string::npos) return false;
    if (!parseNumber(s.substr(0, a), first) || !parseNumber(s.substr(a + 1, b - a - 1), every) ||
        !parseNumber(s.substr(b + 1), count))
        return false;
    return first >= 1 && first <= 1000000 && every >= 1 && every <= 1000000 && count >= 1 && count <= 64;
}

// "L,T,R,B": four whole numbers of pixels.
bool parseInsets(const std::string& s, SafeInsets& out) {
    int v[4];
    std::size_t at = 0;
    for (int k = 0; k < 4; ++k) {
        std::size_t comma = k < 3 ? s.find(',', at) : s.size();
        if (comma == std::string::npos) return false;
        if (!parseNumber(s.substr(at, comma - at), v[k]) || v[k] < 0 || v[k] > 16384) return false;
        at = comma + 1;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// A decimal number without exponent, as "2.625".
bool parseScale(const std::string& s, float& out) {
    std::size_t dot = s.find('.');
    int whole = 0;
    if (!parseNumber(s.substr(0, dot), whole)) return false;
    double value = whole;
    if (dot != std::string::npos) {
        std::string frac = s.substr(dot + 1);
        if (frac.empty() || frac.size() > 6 || frac.find_first_not_of("0123456789") != std::string::npos)
            return false;
        int digits = 0;
        parseNumber(frac, digits);
        value += digits / std::pow(10.0, static_cast<double>(frac.size()));
    }
    if (value < 0.5 || value > 8.0) return false;
    out = static_cast<float>(value);
    return true;
}

// Fills `o`; on a bad command line returns the message to show.
std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--paced") {
            o.paced = true;
        } else if (a == "--from-notification") {
            o.fromNotification = true;
        } else if (a == "--no-ads") {
            o.noAds = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene" || a == "--mode" || a == "--level") {
            std::string v;
            if (!value(v)) return a + " wants a value";
            if (a == "--scene") {
                o.scene = v;
            } else if (a == "--mode") {
                if (!parseNumber(v, o.mode) || o.mode < 0 || o.mode > 2)
                    return "--mode wants 0 (mission), 1 (classic) or 2 (major), not \"" + v + "\"";
            } else if (!parseNumber(v, o.level) || o.level < 1) {
                return "--level wants a whole number from 1 on, not \"" + v + "\"";
            }
        } else if (a == "--prefs" || a == "--seed" || a == "--size" || a == "--frames" ||
                   a == "--screenshot" || a == "--input" || a == "--bench" || a == "--dump" ||
                   a == "--level-file" || a == "--sheet" || a == "--renderer" || a == "--scale" ||
                   a == "--safe-area") {
            if (!value(v) || v.empty()) return a + " needs a value";
            if (a == "--prefs") {
                o.prefs = v;
            } else if (a == "--screenshot") {
                o.screenshot = v;
            } else if (a == "--input") {
                o.input = v;
            } else if (a == "--sheet") {
                if (!parseSheet(v, o.sheetFirst, o.sheetEvery, o.sheetCount))
                    return "--sheet wants FIRST:EVERY:COUNT in frames (count up to 64), such as 200:3:12, "
                           "not \"" +
                           v + "\"";
            } else if (a == "--dump") {
                o.dump = v;
            } else if (a == "--level-file") {
                o.levelFile = v;
            } else if (a == "--renderer") {
                RendererChoice choice;
                if (!parseRendererChoice(v, choice))
                    return "--renderer wants auto, software or accelerated, not \"" + v + "\"";
                o.renderer = v;
            } else if (a == "--scale") {
                if (!parseScale(v, o.scale))
                    return "--scale wants pixels per dp from 0.5 to 8, such as 2.625, not \"" + v + "\"";
            } else if (a == "--safe-area") {
                if (!parseInsets(v, o.safeInsets))
                    return "--safe-area wants LEFT,TOP,RIGHT,BOTTOM in pixels, such as 0,0,88,0, not \"" + v +
                           "\"";
            } else if (a == "--bench") {
                if (!parseNumber(v, o.bench) || o.bench == 0 || o.bench > 1000000)
                    return "--bench wants a number of frames from 1 to 1000000, not \"" + v + "\"";
            } else if (a == "--seed") {
                std::uint32_t seed = 0;
                if (!parseNumber(v, seed))
                    return "--seed wants a whole number from 0 to 4294967295, not \"" + v + "\"";
                o.seed = seed;
            } else if (a == "--size") {
                if (!parseSize(v, o.width, o.height))
                    return "--size wants WIDTHxHEIGHT in pixels (16 to 16384), such as 1280x720, not \"" + v +
                           "\"";
            } else if (a == "--frames") {
                if (!parseNumber(v, o.frames) || o.frames == 0)
                    return "--frames wants a whole number of frames from 1 on, not \"" + v + "\"";
            }
        } else if (a.rfind("-", 0) == 0) {
            return "unknown flag " + a;
        } else {
            return "unexpected argument \"" + a + "\"";
        }
    }
    if (!o.levelFile.empty() && o.scene.empty()) return "--level-file needs --scene";
    if (o.sheetCount > 0 && o.screenshot.empty()) return "--sheet needs --screenshot";
    if (o.paced && !o.headless) return "--paced needs --headless (a window is paced anyway)";
    return std::nullopt;
}

// The level files, with one definition swapped for a file of the player's (or a benchmark's).
class LevelOverlay : public Resources {
  public:
    LevelOverlay(const Resources& base, std::string path, std::string text)
        : base_(base), path_(std::move(path)), text_(std::move(text)) {}
    std::optional<std::string> readText(const std::string& path) const override {
        if (!path_.empty() && path == path_) return text_;
        return base_.readText(path);
    }

  private:
    const Resources& base_;
    std::string path_, text_;
};

#ifdef __EMSCRIPTEN__
Engine* pageEngine = nullptr;  // the running engine, for pairvale_state
#endif

// Set from the signal handler, read by the frame loop: a state dump was asked for.
std::atomic<bool> dumpAsked{false};
extern "C" void askForDump(int) {
    dumpAsked.store(true);
}

std::uint32_t seedFromTime() {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(now ^ (now >> 32)) ^ std::random_device{}();
}

std::string defaultPrefsPath() {
#ifdef __EMSCRIPTEN__
    return web_storage::kStorePath;  // a folder the page keeps in the browser's storage
#else
    char* folder = SDL_GetPrefPath("pairvale", "pairvale");
    if (!folder) return "prefs.db";  // no writable home: the working folder is better than nothing
    std::string path = std::string(folder) + "prefs.db";
    SDL_free(folder);
    return path;
#endif
}

// The window, its frames and the pictures to take, from the flags; false after saying why when the
// renderer asked for or the --input script is bad.
bool describeLaunch(const Options& options, GameLaunch& launch) {
    launch.display.width = options.width;
    launch.display.height = options.height;
    launch.display.fullscreen = options.fullscreen && !options.headless;
    launch.display.headless = options.headless;
    launch.pacedHeadless = options.paced;
    const char* rendererFromEnvironment = std::getenv("PAIRVALE_RENDERER");
    const std::string renderer = !options.renderer.empty() ? options.renderer
                                 : rendererFromEnvironment ? rendererFromEnvironment
                                                           : "auto";
    if (!parseRendererChoice(renderer, launch.display.renderer)) {
        std::fprintf(stderr, "pairvale: PAIRVALE_RENDERER wants auto, software or accelerated, not \"%s\"\n",
                     renderer.c_str());
        return false;
    }
    launch.frames = options.frames;
    launch.scale = options.scale;
    launch.safeInsets = options.safeInsets;
    launch.benchFrames = options.bench;
    if (options.bench > 0) launch.frames = SdlGame::kBenchWarmUp + options.bench;
    launch.screenshotPath = options.screenshot;
    launch.sheetFirst = options.sheetFirst;
    launch.sheetEvery = options.sheetEvery;
    launch.sheetCount = options.sheetCount;
    if (!options.input.empty()) {
        std::string why;
        launch.script = ScriptedInput::load(options.input, &why);
        if (!launch.script) {
            std::fprintf(stderr, "pairvale: bad --input: %s\n", why.c_str());
            return false;
        }
    }
    return true;
}

// What the front end calls around its frames: the store flushed and the level paused when the game
// leaves the screen, the page's store saved, the state dump written when asked for. `store` and
// `running` are filled in later and must outlive the front end's loop.
void addFrameHooks(GameLaunch& launch, const Options& options, std::unique_ptr<PreferenceStore>& store,
                   Engine*& running) {
    launch.onBackground = [&store, &running] {
        // Through Save, so a failure shows its notice.
        if (store) Save::store().flush();
        // Leaving the screen mid-level pauses it, as the pause button would.
        if (running)
            if (Map* map = running->findBehaviour<Map>())
                if (MapPlay* play = MapPlay::of(*map)) play->pauseForBackground();
    };

#ifdef __EMSCRIPTEN__
    launch.afterFrame = [path = options.prefs.empty() ? defaultPrefsPath() : options.prefs] {
        web_storage::saveIfChanged(path);
    };
#endif
    if (!options.dump.empty()) {
        std::signal(SIGUSR1, askForDump);
        // Written beside and renamed into place, so a reader never sees half a file.
        launch.afterFrame = [&running, path = options.dump] {
            if (!running || !dumpAsked.exchange(false)) return;
            if (writeGameState(*running, path + ".part")) std::rename((path + ".part").c_str(), path.c_str());
        };
    }
}

// The store file at `prefsPath`; nothing, after saying why, when it cannot be this game's.
std::unique_ptr<SqlitePreferenceStore> openGameStore(const std::string& prefsPath) {
    std::error_code folderEc;
    if (std::filesystem::is_directory(prefsPath, folderEc)) {
        // Never a store: treated as a damaged one it would be renamed, with the player's files in it.
        std::fprintf(stderr, "pairvale: --prefs %s is a folder; give the path of the store file\n",
                     prefsPath.c_str());
        return nullptr;
    }
    std::string storeNote;
    std::unique_ptr<SqlitePreferenceStore> fileStore = openPreferenceStore(prefsPath, &storeNote);
    if (fileStore->isInUse()) {
        std::fprintf(stderr, "pairvale: %s; close it first (progress is never shared by two copies)\n",
                     storeNote.c_str());
        return nullptr;
    }
    if (!storeNote.empty()) debugLog("pairvale: store " + prefsPath + ": " + storeNote);
    return fileStore;
}

// Level files ship with the game's assets; a build tree run falls back to the source folder.
// Through SDL_RWops, which also read inside an Android package.
AssetFolder levelFolderOf(SdlGame& game) {
    AssetFolder levelFolder = game.assets();
#ifdef PAIRVALE_ASSETS_DIR
    if (!AssetResources(levelFolder).readText("Level/Misson/level1.json"))
        levelFolder = AssetFolder(std::string(PAIRVALE_ASSETS_DIR) + "/");
#endif
    return levelFolder;
}

// The text of --level-file and the level file it stands in for; false after saying why it cannot be read.
bool readLevelFile(const Options& options, std::string& overridePath, std::string& overrideText) {
    std::string why;
    std::optional<std::string> text = readFileLimited(options.levelFile, LevelData::kMaxFileBytes, &why);
    if (!text) {
        std::fprintf(stderr, "pairvale: cannot read --level-file: %s\n", why.c_str());
        return false;
    }
    overridePath =
        LevelData::resourcePath(static_cast<PlayMode>(options.mode), options.level, PlayModes::maxLevel) +
        ".json";
    overrideText = *text;
    return true;
}

// The scene --scene names, set up for the mode and level it plays, or the first scene; false after
// saying so when there is no such scene.
bool loadFirstScene(Engine& engine, const Options& options) {
    if (!options.scene.empty() && !engine.scenes().hasScene(options.scene)) {
        std::fprintf(stderr, "pairvale: no scene \"%s\"\n", options.scene.c_str());
        return false;
    }
    if (!options.scene.empty()) {
        PlayModes::modePlay = static_cast<PlayMode>(options.mode);
        PlayModes::levelCurrent = options.level;
        PlayModes::currentLevel = options.level;
        if (options.mode == 1) Save::saveLevel_classic(options.level);
        if (options.mode == 2) MapPlay::setLevelMajor(options.level);
    }
    engine.scenes().load(options.scene.empty() ? kFirstScene : options.scene.c_str());
    return true;
}

// The scenes on the level files, the first one loaded, played until the front end stops; then --dump.
// Returns the exit code.
int runScenes(SdlGame& game, Engine& engine, const Options& options, Engine*& running) {
    AssetResources folder(levelFolderOf(game));
    std::string overridePath, overrideText;
    if (!options.levelFile.empty() && !readLevelFile(options, overridePath, overrideText)) return 1;
    LevelOverlay levels(folder, overridePath, overrideText);
    registerScenes(engine, levels);
    installServiceManagers(engine);
    // The screens registered their parts of the lower layers' calls; the services answer theirs.
    ScreenCalls::use(&ScreenCalls::Parts::services);
    running = &engine;
#ifdef __EMSCRIPTEN__
    pageEngine = &engine;
#endif
    if (!loadFirstScene(engine, options)) return 1;
    int code = game.run(engine);
    if (!options.dump.empty() && !writeGameState(engine, options.dump)) {
        std::fprintf(stderr, "pairvale: cannot write --dump %s\n", options.dump.c_str());
        code = 1;
    }
    return code;
}

// The engine with the desktop's services for the length of the run; returns the exit code.
int playGame(SdlGame& game, const Options& options, std::uint32_t seed, Random& random, WallClock& wallClock,
             Engine*& running) {
    // Declared before the engine so that they outlive the managers holding on to them.
    std::optional<DesktopAdService> ads;
    std::optional<DesktopNotificationService> notifications;
    std::optional<DesktopAnalyticsService> analytics;
    Engine engine;
    engine.setRandom(random);
    engine.setWallClock(wallClock);
    const bool noAds = options.noAds;
    ads.emplace(
        engine, [noAds] { return !noAds && DesktopAdService::isSwitchedOn(Save::store()); }, seed);
    std::optional<NotificationIntent> intent;
    if (options.fromNotification) intent = NotificationIntent{"notify_1", ""};
    notifications.emplace(GameServices::dataFolder, wallClock, intent);
    analytics.emplace(GameServices::dataFolder, wallClock);
    GameServices::ads = &*ads;
    GameServices::notifications = &*notifications;
    GameServices::analytics = &*analytics;
    debugLog("pairvale: " + game.describe() + ", seed " + std::to_string(seed));
    int code = runScenes(game, engine, options, running);
    running = nullptr;
    GameServices::ads = nullptr;
    GameServices::notifications = nullptr;
    GameServices::analytics = nullptr;
    return code;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The page reads what the game shows through this, as desktop scripts read --dump (the browser test).
extern "C" EMSCRIPTEN_KEEPALIVE const char* pairvale_state() {
    static std::string text;
    text = pageEngine ? describeGameState(*pageEngine) : "{}";
    return text.c_str();
}
#endif

int main(int argc, char** argv) {
    Options options;
    if (auto bad = parseOptions(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::fprintf(stderr, "pairvale: %s\n%s", bad->c_str(), kUsage);
        return 1;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    GameLaunch launch;
    if (!describeLaunch(options, launch)) return 1;
    // The store is flushed from the hooks, so it must outlive the front end's loop.
    std::unique_ptr<PreferenceStore> store;
    Engine* running = nullptr;
    addFrameHooks(launch, options, store, running);

    SdlGame game(std::move(launch));
    if (!game.isOk()) {
        std::fprintf(stderr, "pairvale: %s\n", game.error().c_str());
        return 1;
    }

    std::string prefsPath = options.prefs.empty() ? defaultPrefsPath() : options.prefs;
    store = openGameStore(prefsPath);
    if (!store) return 1;
    Save::bind(store.get());

    std::uint32_t seed = options.seed ? *options.seed : seedFromTime();
    SeededRandom random(seed);
    SystemWallClock wallClock;
    // A headless run (tests, screenshots) must never start a browser.
    SdlUrlOpener urlOpener;
    if (!options.headless) GameServices::urlOpener = &urlOpener;
    // The other files the game keeps live beside the store.
    GameServices::dataFolder = std::filesystem::path(prefsPath).parent_path().string();
    if (GameServices::dataFolder.empty()) GameServices::dataFolder = ".";
    int code = playGame(game, options, seed, random, wallClock, running);
    GameServices::urlOpener = nullptr;
    store->flush();
    Save::bind(nullptr);
    return code;
}
