// Measures a generated level with the game's paced bot: a fresh engine and store for every play.
#include "pace_bot.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "persistence/key_table.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/memory_preference_store.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "play/level_runner.h"

namespace levelgen {

namespace {

// The file as measured: its layout with limits no play reaches, so every play runs to its end.
std::string measuredText(const BuiltLevel& b) {
    LevelSpec s = b.sketch;
    const int pairs = std::max(1, pairsOf(s));
    s.timeDead = static_cast<int>(pairs * (kMeasuredPaces.back() * 1.6 + 3.0)) + 120;
    s.timeStar3 = s.timeDead / 4;
    s.timeStar2 = s.timeDead / 3;
    s.timeStar1 = s.timeDead / 2;
    return levelJson(s);
}

LevelRunResult playOnce(const Resources& resources, int modePlay, int level, std::uint32_t seed,
                        double pace) {
    // A player past the guidance, as every level after the first meets one.
    MemoryPreferenceStore store;
    store.setInt(Keys::str_tutorial_mission.name, 1);
    store.setInt(Keys::str_tutorial_classic.name, 1);
    Save::bind(&store);
    PlayModes::currentMode = GameMode::normal;
    // The level check's roles carry the menu's number.
    PlayModes::modePlay = static_cast<PlayMode>(modePlay);
    PlayModes::currentScore = 0;
    LevelRunOptions options;
    options.modePlay = PlayModes::modePlay;
    options.level = level;
    options.seed = seed;
    options.pace = LevelBotPace::atPace(pace);
    SeededRandom random(seed);
    Engine engine;
    engine.setRandom(random);
    engine.setScreenSize(1280, 720);
    LevelRunResult result = runLevel(engine, resources, options);
    Save::bind(nullptr);
    return result;
}

double middleOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

constexpr size_t kMeasureSeedCount = sizeof kMeasureSeeds / sizeof kMeasureSeeds[0];

// The play the level's limit paces are meant for: a classic file that is also a mission level
// follows the mission curve, so it is measured as that mission level.
PlaySetup curvesPlay(const LevelPlan& p) {
    PlaySetup chosen = p.plays.front();
    for (const PlaySetup& s : p.plays)
        if (s.tutorialDone && s.modePlay == 0) chosen = s;
    return chosen;
}

}  // namespace

PaceTimes measureTimes(const BuiltLevel& b) {
    MemoryResources resources;
    resources.put(b.plan.path, measuredText(b));
    const DebugLogSink previous = setDebugLogSink([](const std::string&) {});
    const PaceTimes guess = estimatedTimes(pairsOf(b.sketch));
    const PlaySetup measured = curvesPlay(b.plan);
    PaceTimes out;
    for (size_t i = 0; i < kMeasuredPaces.size(); ++i) {
        std::vector<double> won;
        std::vector<int> wonPairs;
        std::vector<std::pair<double, int>> partial;
        for (std::uint32_t seed : kMeasureSeeds) {
            LevelRunResult r =
                playOnce(resources, measured.modePlay, measured.level, seed, kMeasuredPaces[i]);
            if (r.reason == "bad_level") throw std::runtime_error(b.plan.path + ": " + r.error);
            if (r.won) {
                won.push_back(r.seconds);
                wonPairs.push_back(r.pairs);
            } else if (r.pairs > 0) {
                partial.emplace_back(r.seconds, r.pairs);
            }
        }
        // A lost play shows the pace it kept: stretched to the pairs a won play needs, it says how
        // long the board would have taken. Plays lost in their first third say little.
        int fullPairs = pairsOf(b.sketch);
        if (!wonPairs.empty()) {
            std::vector<double> p(wonPairs.begin(), wonPairs.end());
            fullPairs = static_cast<int>(middleOf(p) + 0.5);
        }
        // Won plays are the ones a countdown can judge; lost ones stand in only when few are won.
        std::vector<double> all = won;
        if (won.size() * 3 < kMeasureSeedCount)
            for (const auto& [seconds, pairs] : partial)
                if (pairs * 3 >= fullPairs) all.push_back(seconds * fullPairs / pairs);
        out.seconds[i] = all.empty() ? guess.seconds[i] : middleOf(all);
    }
    setDebugLogSink(previous);
    // Slower never takes less time; a dead end at one pace must not bend the curve backwards.
    for (size_t i = 1; i < kMeasuredPaces.size(); ++i)
        out.seconds[i] = std::max(out.seconds[i], out.seconds[i - 1]);
    return out;
}

std::vector<PaceTimes> measureAll(const std::vector<const BuiltLevel*>& levels, int jobs) {
    jobs = std::max(1, std::min(jobs, static_cast<int>(levels.size())));
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("pairvale-levelgen-measure-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    std::vector<pid_t> workers;
    for (int k = 0; k < jobs; ++k) {
        std::cout.flush();
        std::cerr.flush();
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a measuring process");
        if (pid == 0) {
            // A worker: every jobs-th level, one line each, then out without running exit handlers
            // of the parent's objects.
            int code = 0;
            try {
                std::ofstream out(work / ("part" + std::to_string(k)));
                for (size_t i = static_cast<size_t>(k); i < levels.size(); i += static_cast<size_t>(jobs)) {
                    PaceTimes t = measureTimes(*levels[i]);
                    out << i;
                    char v[32];
                    for (double s : t.seconds) {
                        std::snprintf(v, sizeof v, " %.3f", s);
                        out << v;
                    }
                    out << '\n' << std::flush;
                    if (k == 0)
                        std::cerr << "pairvale-levelgen: measured " << i + 1 << " of " << levels.size()
                                  << "\r" << std::flush;
                }
                code = out ? 0 : 1;
            } catch (const std::exception& e) {
                std::cerr << "pairvale-levelgen: " << e.what() << '\n';
                code = 1;
            }
            std::_Exit(code);
        }
        workers.push_back(pid);
    }
    bool ok = true;
    for (pid_t pid : workers) {
        int status = 0;
        ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    }
    std::cerr << '\n';
    std::vector<PaceTimes> out(levels.size());
    std::vector<bool> seen(levels.size(), false);
    for (int k = 0; k < jobs && ok; ++k) {
        std::ifstream in(work / ("part" + std::to_string(k)));
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            size_t i = 0;
            PaceTimes t;
            fields >> i;
            for (double& s : t.seconds) fields >> s;
            if (!fields || i >= levels.size()) continue;
            out[i] = t;
            seen[i] = true;
        }
    }
    std::filesystem::remove_all(work);
    if (!ok || std::find(seen.begin(), seen.end(), false) != seen.end())
        throw std::runtime_error("a measuring process failed; nothing was measured");
    return out;
}

}  // namespace levelgen
