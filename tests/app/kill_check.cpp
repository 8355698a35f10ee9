// Crash safety: plays classic and mission levels with `pairvale-cli play`, kills it with SIGKILL at random
// moments and right after chosen commits (PAIRVALE_KILL_AT, honoured by the test copy of the CLI), and
// after every kill reopens the store and checks that nothing the game had stored is lost: the store
// opens, progress never goes backwards, "map_data" is empty or a snapshot that resumes, both play logs
// are JSON arrays, and every level result is there whole or not at all (its count, its log entry and
// the progress it made agree).
//
//   pairvale_kill_check --cli PATH --dir DIR --assets DIR [--kills N] [--aimed N] [--seed S] [--max-ms M]
//   pairvale_kill_check --assets DIR --check STORE      (the resume check alone, on a kept store)
//
// The random kill moments are real time by nature; whatever moment is hit, every check must hold, so
// the outcome never depends on the timing. The seed is printed so a failing run can be repeated.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "board/map.h"
#include "persistence/game_config.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/memory_preference_store.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/sqlite_preference_store.h"
#include "play/game_static.h"
#include "play/level_runner.h"
#include "play/map_play.h"
#include "play/snapshot_data.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Args {
    std::string cli, dir, assets;
    int kills = 300;
    int aimed = 60;  // of the kills, those made right after a chosen commit
    std::uint32_t seed = 0;
    int maxMs = 400;
    std::string check;  // a kept store to run the resume check on, instead of a run
};

[[noreturn]] void usage(const std::string& why) {
    std::cerr << "pairvale_kill_check: " << why
              << "\nusage: pairvale_kill_check --cli PATH --dir DIR --assets DIR [--kills N] [--seed S]"
                 " [--max-ms M]\n       pairvale_kill_check --assets DIR --check STORE\n";
    std::exit(2);
}

Args parseArgs(int argc, char** argv) {
    Args a;
    a.seed = static_cast<std::uint32_t>(std::random_device{}());
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (i + 1 >= argc) usage(flag + " needs a value");
        std::string v = argv[++i];
        if (flag == "--cli")
            a.cli = v;
        else if (flag == "--dir")
            a.dir = v;
        else if (flag == "--assets")
            a.assets = v;
        else if (flag == "--kills")
            a.kills = std::stoi(v);
        else if (flag == "--aimed")
            a.aimed = std::stoi(v);
        else if (flag == "--seed")
            a.seed = static_cast<std::uint32_t>(std::stoul(v));
        else if (flag == "--max-ms")
            a.maxMs = std::stoi(v);
        else if (flag == "--check")
            a.check = v;
        else
            usage("unknown flag " + flag);
    }
    if (!a.check.empty() && !a.assets.empty()) return a;
    if (a.cli.empty() || a.dir.empty() || a.assets.empty()) usage("--cli, --dir and --assets are needed");
    return a;
}

// One run of the CLI until it ends or is killed; `lines` holds what it printed by then.
struct Child {
    bool killed = false;
    std::vector<std::string> lines;
};

Child runAndKill(const std::vector<std::string>& argv, int delayMs, const std::string& killAt = "") {
    int out[2];
    if (pipe(out) != 0) std::abort();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 2);
        close(out[0]);
        close(out[1]);
        std::vector<char*> args;
        for (const std::string& s : argv) args.push_back(const_cast<char*>(s.c_str()));
        args.push_back(nullptr);
        if (!killAt.empty()) setenv("PAIRVALE_KILL_AT", killAt.c_str(), 1);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    Child child;
    std::string text;
    auto drain = [&](int timeoutMs) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return true;
        char buf[4096];
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) return false;  // the child is gone
        text.append(buf, static_cast<std::size_t>(n));
        return true;
    };
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(delayMs);
    bool open = true;
    while (open) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        open = drain(static_cast<int>(left));
    }
    int status = 0;
    if (open && waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        child.killed = true;
    }
    while (drain(-1)) {
    }
    close(out[0]);
    waitpid(pid, &status, 0);
    if (child.killed && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) child.killed = false;
    // Killed by its own hand at the aimed commit.
    if (!child.killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) child.killed = true;
    // A line cut by the kill was never a whole promise.
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        child.lines.push_back(text.substr(start, nl - start));
    return child;
}

int failures = 0;

void fail(int round, const std::string& what) {
    std::cerr << "round " << round << ": " << what << '\n';
    ++failures;
}

// The stored values that only ever grow: progress, coins, stars, records.
bool isRaiseOnly(const std::string& key) {
    for (const char* prefix : {"number_star_level", "best_score", "count_classic"})
        if (key.rfind(prefix, 0) == 0) return true;
    return key == "unlock_level" || key == "level_classic" || key == "player_coin" || key == "high_score" ||
           key == "number_level_pass";
}

// Copies what the file holds into memory, so the resume check never writes to the file.
void copyInto(const PreferenceStore& from, MemoryPreferenceStore& to) {
    to.deleteAll();
    for (const PrefEntry& e : from.entries()) {
        if (const int* i = std::get_if<int>(&e.value))
            to.setInt(e.key, *i);
        else if (const double* d = std::get_if<double>(&e.value))
            to.setFloat(e.key, *d);
        else
            to.setString(e.key, std::get<std::string>(e.value));
    }
}

// Enters the classic run as the main menu does and lets the play screen take the snapshot up: the
// board must come back with the saved cells. Empty when it does, else what went wrong.
std::string resumeProblem(const PreferenceStore& file, const std::string& assetsDir) {
    MemoryPreferenceStore memory;
    copyInto(file, memory);
    Save::bind(&memory);
    struct Unbind {
        ~Unbind() {
            GameStatic::mapData = nullptr;
            Save::bind(nullptr);
        }
    } unbind;
    const std::string text = Save::getMapData();
    std::string error;
    std::optional<SnapshotData> saved = SnapshotData::parse(text, 12, 18, error);
    if (!saved) return "the stored snapshot does not read: " + error;
    // Killed before the classic guidance was finished: the rule is to start the run over, not resume.
    if (memory.getInt("str_tutorial_classic", 0) == 0) return {};

    PlayModes::currentMode = GameMode::normal;
    PlayModes::modePlay = PlayMode::classic;
    PlayModes::levelCurrent = std::min(Save::getLevel_classic(), GameConfig::num_level);
    GameStatic::mapData = nullptr;
    GameStatic::loadOldGameRegular();
    if (!GameStatic::hasMapData()) return "entering the run dropped the snapshot";

    FolderResources assets(assetsDir);
    SeededRandom random(1);
    Engine engine;
    engine.setRandom(random);
    engine.setScreenSize(1280, 720);
    LevelRunOptions options;
    options.modePlay = PlayMode::classic;
    options.level = PlayModes::levelCurrent;
    // The board reshuffles itself when the restored cells hold no pair, as a snapshot taken between a
    // pair's removal and the pair count may: it says so in the developer log.
    bool reshuffled = false;
    std::string dropped;
    DebugLogSink quiet = setDebugLogSink([&](const std::string& line) {
        if (line.find(":::::Reset MAP::::") != std::string::npos) reshuffled = true;
        if (line.find("saved game dropped") != std::string::npos) dropped = line;
    });
    struct RestoreSink {
        DebugLogSink sink;
        ~RestoreSink() { setDebugLogSink(sink); }
    } restore{quiet};
    LevelPlay play;
    if (!buildLevelPlay(engine, assets, options, play, error)) return "the level does not start: " + error;
    Map& map = *play.map;
    MapPlay& rules = *MapPlay::of(map);
    for (int frame = 0; frame < 600 && (rules.fill.hasLoadedSnapshot || rules.snapshotRestorePending);
         ++frame)
        engine.step(1.0 / 60.0);
    if (rules.fill.hasLoadedSnapshot || rules.snapshotRestorePending) return "the restore never happened";
    if (!GameStatic::hasMapData()) return "the play screen dropped the snapshot: " + dropped;

    std::map<int, int> want, got;
    int differ = 0;
    std::string first;
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 16; ++c) {
            const int v = saved->map_data[0][r][c], b = map.MAP[0][r][c];
            ++want[v];
            ++got[b];
            if (v != b && differ++ == 0)
                first = "(" + std::to_string(r) + "," + std::to_string(c) + ") saved " + std::to_string(v) +
                        ", board " + std::to_string(b);
        }
    // A board with no pair left is reshuffled at once: the same tiles, other cells.
    if (differ > 0 && !(reshuffled && want == got))
        return "the resumed board of classic level " + std::to_string(options.level) +
               " differs from the snapshot in " + std::to_string(differ) + " cells, first " + first +
               (reshuffled ? " (reshuffled)" : "") + (want == got ? " (same tiles)" : "");
    return {};
}

// The wins of each level as the store counts them, mission and classic apart.
std::map<std::string, int> winCounts(const PreferenceStore& store) {
    std::map<std::string, int> out;
    for (const PrefEntry& e : store.entries())
        if (e.key.rfind("count", 0) == 0 && std::get_if<int>(&e.value)) out[e.key] = std::get<int>(e.value);
    return out;
}

// One event of the rules is stored whole or not at all: a won level's count and its "Pass" entry in the
// play log come in one commit, with the progress it makes. `before` holds the counts at the round's
// start, when the run stood at level `from`. Empty when every result agrees.
std::string resultProblem(const PreferenceStore& store, int last, int mode, int from, bool restarted,
                          const std::map<std::string, int>& before) {
    std::map<int, int> logged;
    const json log = json::parse(store.getString("log_level_data", "[]"), nullptr, false);
    if (log.is_array())
        for (const json& e : log)
            if (e.is_object() && e.value("status", 0) == 1 && e.contains("level") &&
                e["level"].is_number_integer())
                ++logged[e["level"].get<int>()];
    for (int n = 1; n <= last; ++n) {
        const int counted = store.getInt("count" + std::to_string(n), 0) +
                            store.getInt("count_classic" + std::to_string(n), 0);
        const int entries = logged.count(n) ? logged[n] : 0;
        if (counted != entries)
            return "level " + std::to_string(n) + " was won " + std::to_string(counted) +
                   " times by its counts but " + std::to_string(entries) + " by the play log";
    }
    if (restarted) return {};
    // The run plays on from `from`: the progress stands just past the levels won in a row from there.
    const std::string prefix = mode == 1 ? "count_classic" : "count";
    auto grew = [&](int n) {
        const std::string key = prefix + std::to_string(n);
        auto it = before.find(key);
        return store.getInt(key, 0) > (it == before.end() ? 0 : it->second);
    };
    int wonInARow = 0;
    while (from + wonInARow <= last && grew(from + wonInARow)) ++wonInARow;
    const int progress = mode == 1 ? store.getInt("level_classic", 1) : store.getInt("unlock_level", 1);
    // The last level opens nothing past it.
    if (std::min(progress, last) != std::min(from + wonInARow, last))
        return std::string(mode == 1 ? "level_classic" : "unlock_level") + " is " + std::to_string(progress) +
               " but the run from level " + std::to_string(from) + " has " + std::to_string(wonInARow) +
               " wins in a row stored";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const Args args = parseArgs(argc, argv);
    setDebugLogSink([](const std::string&) {});
    if (!args.check.empty()) {
        SqlitePreferenceStore kept(args.check);
        const std::string problem = resumeProblem(kept, args.assets);
        std::cout << (problem.empty() ? "resumes" : problem) << '\n';
        return problem.empty() ? 0 : 1;
    }
    std::cout << "pairvale_kill_check: seed " << args.seed << ", " << args.kills << " kills, " << args.aimed
              << " of them aimed at commits\n";
    std::mt19937 rng(args.seed);
    fs::create_directories(args.dir);
    const std::string prefs = (fs::path(args.dir) / "prefs.db").string();
    fs::remove(prefs);
    for (const char* s : {"-wal", "-shm"}) fs::remove(prefs + s);

    std::map<std::string, int> seen;  // the highest value of each raise-only key read so far
    int kills = 0, aimedKills = 0, finished = 0, resumed = 0, rounds = 0;
    const int last = GameConfig::num_level;
    while (kills < args.kills && failures == 0) {
        const int round = ++rounds;
        const int mode = std::uniform_int_distribution<int>(0, 2)(rng) == 0 ? 0 : 1;
        int from = 1;
        std::map<std::string, int> countsBefore;
        {
            std::unique_ptr<PreferenceStore> store = openPreferenceStore(prefs);
            from = mode == 1 ? store->getInt("level_classic", 1) : store->getInt("unlock_level", 1);
            countsBefore = winCounts(*store);
        }
        if (from > last) {
            // The run is over: start again on a fresh store.
            fs::remove(prefs);
            seen.clear();
            continue;
        }
        const int to = std::min(last, from + 40);
        const std::string seed = std::to_string(std::uniform_int_distribution<int>(0, 1 << 20)(rng));
        // Every other round until the aimed kills are made: right after the commit that moves the run
        // on (classic), that pays the coins of a win (mission), or after any commit at all.
        std::string killAt;
        if (aimedKills < args.aimed && round % 2 == 0) {
            const int pick = std::uniform_int_distribution<int>(0, 2)(rng);
            const int nth = std::uniform_int_distribution<int>(1, 3)(rng);
            if (pick == 2)
                killAt = "*:" + std::to_string(std::uniform_int_distribution<int>(1, 60)(rng));
            else
                killAt = std::string(mode == 1 ? "level_classic" : "player_coin") + ":" + std::to_string(nth);
        }
        const int delay = killAt.empty() ? std::uniform_int_distribution<int>(0, args.maxMs)(rng) : 60000;
        Child child =
            runAndKill({args.cli, "play", "--mode", std::to_string(mode), "--from", std::to_string(from),
                        "--to", std::to_string(to), "--seed", seed, "--prefs", prefs},
                       delay, killAt);
        (child.killed ? kills : finished)++;
        if (child.killed && !killAt.empty()) ++aimedKills;

        auto store = std::make_unique<SqlitePreferenceStore>(prefs);
        const StoreOpenOutcome outcome = store->openOutcome();
        if (outcome != StoreOpenOutcome::Opened && !(outcome == StoreOpenOutcome::Created && seen.empty())) {
            fail(round, "the store did not open cleanly: " + store->openNote());
            break;
        }

        // A lost classic level restarts the run at level 1, as the game's restart does: from there
        // the run's level may be lower than before, and only what came after the loss is promised.
        bool classicRestarted = false;
        if (mode == 1)
            for (const std::string& line : child.lines) {
                json j = json::parse(line, nullptr, false);
                if (!j.is_discarded() && j.contains("won") && !j["won"].get<bool>() &&
                    j.value("reason", std::string()) != "stopped")
                    classicRestarted = true;
            }
        if (classicRestarted) seen.erase("level_classic");

        // Progress never goes backwards from anything read before.
        for (const PrefEntry& e : store->entries()) {
            if (!isRaiseOnly(e.key)) continue;
            const int* v = std::get_if<int>(&e.value);
            if (!v) {
                fail(round, e.key + " is not an integer");
                continue;
            }
            auto it = seen.find(e.key);
            if (it != seen.end() && *v < it->second)
                fail(round,
                     e.key + " went back from " + std::to_string(it->second) + " to " + std::to_string(*v));
            seen[e.key] = std::max(*v, it == seen.end() ? *v : it->second);
        }
        for (const auto& [key, value] : seen)
            if (!store->hasKey(key)) fail(round, key + " was lost");

        // Every level line printed before the kill was already stored: its stars, and the progress it
        // made (the classic run moves on past every level played, the mission list only past the
        // unlocked level when it is won).
        const std::string progressKey = mode == 1 ? "level_classic" : "unlock_level";
        int promised = from;
        for (const std::string& line : child.lines) {
            json j = json::parse(line, nullptr, false);
            if (j.is_discarded() || !j.contains("level") || !j.contains("won") || !j.contains("stars")) {
                fail(round, "the CLI printed a line that is not a level result: " + line);
                continue;
            }
            const int level = j["level"];
            const bool won = j["won"];
            if (mode == 1 && !won && j.value("reason", std::string()) != "stopped")
                promised = 1;
            else if (mode == 1)
                promised = std::max(promised, won ? level + 1 : level);
            if (mode == 0 && won && level == promised) promised = level + 1;
            const std::string starKey =
                (mode == 1 ? "number_star_level_classic" : "number_star_level") + std::to_string(level);
            if (won && store->getInt(starKey, 0) < j["stars"].get<int>())
                fail(round, starKey + " lost the stars of a won level");
        }
        promised = std::min(promised, last);
        if (store->getInt(progressKey, 1) < promised)
            fail(round, progressKey + " is " + std::to_string(store->getInt(progressKey, 1)) +
                            ", behind the levels the CLI reported (" + std::to_string(promised) + ")");

        if (std::string problem = resultProblem(*store, last, mode, from, classicRestarted, countsBefore);
            !problem.empty())
            fail(round, (killAt.empty() ? "" : "killed after commit " + killAt + ": ") + problem);

        // Both histories stay JSON arrays.
        for (const char* key : {"log_level_data", "log_use_coin_data"}) {
            const std::string text = store->getString(key, "");
            if (text.empty()) continue;
            json j = json::parse(text, nullptr, false);
            if (j.is_discarded() || !j.is_array()) fail(round, std::string(key) + " is not a JSON array");
        }

        if (!store->getString("map_data", "").empty()) {
            const std::string problem = resumeProblem(*store, args.assets);
            if (!problem.empty()) fail(round, "map_data: " + problem);
            ++resumed;
        }
        if (failures > 0) {
            // Kept for a look: the store as the failing check found it.
            store.reset();
            const std::string kept =
                (fs::path(args.dir) / ("failed-round-" + std::to_string(round) + ".db")).string();
            fs::copy_file(prefs, kept, fs::copy_options::overwrite_existing);
            std::cerr << "the store is kept as " << kept << '\n';
        }
    }
    std::cout << "pairvale_kill_check: " << kills << " kills survived (" << aimedKills << " aimed), "
              << finished << " runs ended on their own, " << resumed << " snapshots resumed, " << failures
              << " failures\n";
    return failures == 0 ? 0 : 1;
}
