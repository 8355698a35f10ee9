// pairvale-cli play: the headless bot plays a range of levels of a mode and prints one line per level.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/cli_commands.h"
#include "app/cli_common.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/sqlite_preference_store.h"
#include "play/level_runner.h"

#ifndef PAIRVALE_ASSETS_DIR
#define PAIRVALE_ASSETS_DIR "assets"
#endif

namespace {

constexpr const char* kUsage =
    "play --mode M --from A --to B --seed S --prefs PATH [--stop-after K] [--pace SECONDS [--pace-spread S]]";

// Ten minutes a pair is a typing slip, not a player.
constexpr double kLongestPace = 600.0;

// Puts back the global run state and log sink, whatever way the command ends.
struct RunStateGuard {
    DebugLogSink previousSink = setDebugLogSink([](const std::string&) {});
    ~RunStateGuard() {
        Save::bind(nullptr);
        setDebugLogSink(previousSink);
    }
};

nlohmann::ordered_json lineOf(const LevelRunResult& r) {
    nlohmann::ordered_json out;
    out["level"] = r.level;
    out["won"] = r.won;
    out["reason"] = r.reason;
    out["score"] = r.score;
    out["stars"] = r.stars;
    out["pairs"] = r.pairs;
    out["reshuffles"] = r.reshuffles;
    // Milliseconds are plenty, and keep the line short.
    out["seconds"] = static_cast<double>(static_cast<long long>(r.seconds * 1000.0 + 0.5)) / 1000.0;
    return out;
}

}  // namespace

int runPlay(const std::vector<std::string>& args) {
    CliArgs parsed =
        parseArgs(args, {"mode", "from", "to", "seed", "prefs", "stop-after", "pace", "pace-spread"});
    if (!parsed.positional.empty()) fail("unexpected argument \"" + parsed.positional[0] + "\": " + kUsage);
    const int mode = parseInt(parsed.require("mode"), "--mode");
    if (mode < 0 || mode > 2)
        fail("--mode must be 0 (mission), 1 (classic) or 2 (major), not " + std::to_string(mode));
    const int from = parseInt(parsed.require("from"), "--from");
    const int to = parseInt(parsed.require("to"), "--to");
    if (from < 1) fail("--from must be 1 or more, not " + std::to_string(from));
    if (to < from) fail("--to must not be below --from");
    const std::int64_t seed = parseInt64(parsed.require("seed"), "--seed");
    if (seed < 0 || seed > 0xFFFFFFFFll) fail("--seed must be in 0 .. 4294967295");
    const std::string prefs = parsed.require("prefs");
    checkPrefsPath(prefs);
    int stopAfter = -1;
    if (auto k = parsed.flag("stop-after")) {
        stopAfter = parseInt(*k, "--stop-after");
        if (stopAfter < 0) fail("--stop-after must be 0 or more");
    }

    LevelBotPace pace;
    if (auto p = parsed.flag("pace")) {
        const double seconds = parseDouble(*p, "--pace");
        if (seconds <= 0.0 || seconds > kLongestPace)
            fail("--pace must be above 0 and at most 600 seconds, not " + *p);
        pace = LevelBotPace::atPace(seconds);
    }
    if (auto s = parsed.flag("pace-spread")) {
        if (!parsed.has("pace")) fail("--pace-spread needs --pace");
        pace.searchSpread = parseDouble(*s, "--pace-spread");
        if (pace.searchSpread < 0.0 || pace.searchSpread > pace.searchSeconds)
            fail("--pace-spread must be from 0 to the pace, not " + *s);
    }

    RunStateGuard guard;
    std::string storeNote;
    std::unique_ptr<SqlitePreferenceStore> store = openPreferenceStore(prefs, &storeNote);
    if (store->isInUse()) fail(storeNote);
    if (!storeNote.empty()) note(storeNote);
    Save::bind(store.get());
    PlayModes::currentMode = GameMode::normal;
    PlayModes::modePlay = static_cast<PlayMode>(mode);
    PlayModes::currentScore = Save::getCurrentScore();

    FolderResources assets(PAIRVALE_ASSETS_DIR);
    int code = 0;
    // A range far past the last file would report the same error for ever (and step past the
    // largest int): a long run of levels that cannot be read ends it.
    constexpr int kUnreadableInARowToStop = 50;
    int unreadableInARow = 0;
    for (long long n = from; n <= to; ++n) {
        const int level = static_cast<int>(n);
        LevelRunOptions options;
        options.modePlay = static_cast<PlayMode>(mode);
        options.level = level;
        options.seed = static_cast<std::uint32_t>(seed);
        options.stopAfterPairs = stopAfter;
        options.pace = pace;
        LevelRunResult result;
        {
            // A fresh play screen per level, as the game reloads "GamePlay"; the same seed deals
            // the same board whatever level the range starts at.
            SeededRandom random(static_cast<std::uint32_t>(seed));
            Engine engine;
            engine.setRandom(random);
            engine.setScreenSize(1280, 720);
            result = runLevel(engine, assets, options);
        }
        if (result.reason == "bad_level") {
            std::cerr << "pairvale-cli play: level " << level << ": " << result.error << '\n';
            code = 1;
            if (++unreadableInARow == kUnreadableInARowToStop) {
                std::cerr << "pairvale-cli play: " << kUnreadableInARowToStop
                          << " levels in a row cannot be read; stopping after level " << level << '\n';
                break;
            }
            continue;
        }
        unreadableInARow = 0;
        std::cout << lineOf(result).dump() << '\n' << std::flush;
        afterLevel(static_cast<PlayMode>(mode), result);
        if (stopAfter >= 0) {
            stopAfter -= result.pairs;
            // Closed with the pairs played: what the store holds now is what the next start sees.
            if (stopAfter <= 0 || result.reason == "stopped") break;
        }
    }
    store->flush();
    return code;
}
