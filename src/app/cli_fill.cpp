// pairvale-cli fill: fills a level's board headless with the game's own filling and prints the result.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli_commands.h"
#include "app/cli_common.h"
#include "board/map.h"
#include "levels/headless_board.h"
#include "levels/level_rules.h"
#include "levels/logic_level.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/file_read.h"
#include "platform/memory_preference_store.h"
#include "platform/resources.h"
#include "platform/sqlite_preference_store.h"

#ifndef PAIRVALE_ASSETS_DIR
// Used when the build defines no assets folder. The path is relative, so shipped levels are then
// found only from a working folder that holds "assets".
#define PAIRVALE_ASSETS_DIR "assets"
#endif

namespace {

constexpr const char* kUsage = "fill --mode M --level L --seed S [--file LEVEL.json] [--prefs PATH]";
// Far more frames than the slowest drop (eleven rows, 0.1 s apart) needs at 60 frames a second.
constexpr int kFrameLimit = 60 * 60;

// Both branches either return a filled LevelData or leave through fail(), so the caller needs no
// check for a failed read. With --file the level number picks no file; without it, maxLevel is
// first raised to at least `level`.
LevelData readLevel(const CliArgs& parsed, int mode, int level) {
    LevelData data;
    if (auto file = parsed.flag("file")) {
        if (file->empty()) fail("--file needs a file path");
        std::string why;
        std::optional<std::string> text = readFileLimited(*file, LevelData::kMaxFileBytes, &why);
        if (!text) fail(why);
        if (!data.parse(*text, *file)) fail(data.error());
        // The board count of a level given by path is published to the global by hand here,
        // because parse() is called directly on the text.
        PlayModes::numberMap = data.numberMap();
        return data;
    }
    // The shipped level of this play and number, as the level list would load it.
    PlayModes::maxLevel = std::max(PlayModes::maxLevel, level);
    FolderResources assets(PAIRVALE_ASSETS_DIR);
    if (!data._makeLevelData(level, assets)) fail(data.error() + " (levels folder " + assets.root() + ")");
    return data;
}

// The output's restore of the global run state and log sink, whatever way the command ends.
struct RunStateGuard {
    // The initializer does the swap: it installs a sink that drops every message and keeps the one
    // that was active. Creating the guard is therefore what silences the log.
    DebugLogSink previousSink = setDebugLogSink([](const std::string&) {});
    // Also runs when fail() throws, since CliFailure unwinds through runFill.
    ~RunStateGuard() {
        Save::bind(nullptr);
        setDebugLogSink(previousSink);
    }
};

}  // namespace

int runFill(const std::vector<std::string>& args) {
    CliArgs parsed = parseArgs(args, {"mode", "level", "seed", "file", "prefs"});
    if (!parsed.positional.empty()) fail("unexpected argument \"" + parsed.positional[0] + "\": " + kUsage);
    const int mode = parseInt(parsed.require("mode"), "--mode");
    // Must come before the cast to PlayMode below, which would accept a number such as 3 without
    // complaint.
    if (mode < 0 || mode > 2)
        fail("--mode must be 0 (mission), 1 (classic) or 2 (major), not " + std::to_string(mode));
    const int level = parseInt(parsed.require("level"), "--level");
    if (level < 1) fail("--level must be 1 or more, not " + std::to_string(level));
    const std::int64_t seed = parseInt64(parsed.require("seed"), "--seed");
    // The seed is parsed as 64 bits so that the whole unsigned 32-bit range fits. Without this
    // check the later cast would wrap: 4294967296 would become 0 and deal the board of seed 0.
    if (seed < 0 || seed > 0xFFFFFFFFll) fail("--seed must be in 0 .. 4294967295");

    RunStateGuard guard;
    PlayModes::modePlay = static_cast<PlayMode>(mode);
    PlayModes::currentLevel = level;
    PlayModes::levelCurrent = level;
    LevelData data = readLevel(parsed, mode, level);
    // Checked before the store is opened, so a level without a board never touches the --prefs
    // file.
    if (data.numberMap() == 0) fail("the level has no board to fill (\"list_map\" is empty)");

    std::unique_ptr<PreferenceStore> store;
    if (auto path = parsed.flag("prefs")) {
        checkPrefsPath(*path);
        auto sqlite = openPreferenceStore(*path);
        if (sqlite->isInUse()) fail(sqlite->openNote());
        if (!sqlite->openNote().empty()) note(sqlite->openNote());
        store = std::move(sqlite);
    } else {
        // Without --prefs the run starts from an empty store and leaves nothing on disk.
        store = std::make_unique<MemoryPreferenceStore>();
    }
    Save::bind(store.get());

    // Declared before the engine, which is handed this object, so it is destroyed after the
    // engine.
    SeededRandom random(static_cast<std::uint32_t>(seed));
    Engine engine;
    engine.setRandom(random);
    engine.setScreenSize(1280, 720);
    engine.sortingLayers = {"Default", "Item"};
    HeadlessBoard board = buildHeadlessBoard(engine);
    Map* map = board.map;
    LogicLevel* logic = board.logic;
    // `data` is moved from here on; later code has to read logic->levelData, as the loop over the
    // boards does.
    logic->levelData = std::move(data);
    logic->level = level;
    MapFill& fill = board.rules->fill;
    fill.configureKobbleTypes(PlayModes::modePlay);
    engine.step(1.0 / 60.0);  // the board's start()

    // Every board's routine is started before the next step, so the fillings advance together in
    // the same frames and draw on one random sequence.
    std::vector<RoutineHandle> fillings;
    for (int k = 0; k < logic->levelData.numberMap(); ++k)
        fillings.push_back(map->startRoutine(fill._randomMap(k)));
    auto running = [&] {
        return std::any_of(fillings.begin(), fillings.end(),
                           [](const RoutineHandle& h) { return h.isRunning(); });
    };
    // Time is simulated, not waited for: 3600 steps of 1/60 s make 60 s, while eleven rows at 0.1
    // s need about 1.1 s, or 66 steps. A filling that ends on the last permitted step still
    // passes, because running() is asked before the limit is tested.
    for (int frame = 0; running(); ++frame) {
        if (frame >= kFrameLimit)
            fail("the filling did not end within " + std::to_string(kFrameLimit) + " frames");
        engine.step(1.0 / 60.0);
    }

    // One inner array per row, so grid[r][c] in the output is the cell g[r][c].
    nlohmann::ordered_json grid = nlohmann::ordered_json::array();
    const IntGrid& g = map->MAP[0];
    for (int r = 0; r < g.rows(); ++r) {
        nlohmann::ordered_json line = nlohmann::ordered_json::array();
        for (int c = 0; c < g.cols(); ++c) line.push_back(g[r][c]);
        grid.push_back(line);
    }
    // The ordered type keeps keys in the order they are assigned; a plain nlohmann::json, which
    // printJson takes, would sort them by name.
    nlohmann::ordered_json out;
    out["grid"] = grid;
    out["total_kobble"] = fill.total_kobble;
    out["total_kobble_type"] = fill.total_kobble_type;
    out["number_kobble_6"] = fill.number_kobble_6;
    out["number_kobble_4"] = fill.number_kobble_4;
    out["number_kobble_2"] = fill.number_kobble_2;
    out["temp2"] = fill.lastFillSurplus;
    out["lst_idLock"] = map->lst_idLock;
    out["_numberResetMap"] = map->_numberResetMap;
    std::cout << out.dump() << '\n' << std::flush;
    return 0;
}
