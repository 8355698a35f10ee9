// Fuzz target: arbitrary "map_data" text through the run's loader and onto a dealt board, which must
// never crash and never be left half built.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "board/map.h"
#include "levels/headless_board.h"
#include "levels/logic_level.h"
#include "persistence/custom_debug.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/debug_log.h"
#include "platform/engine.h"
#include "platform/json_depth.h"
#include "platform/memory_preference_store.h"
#include "platform/recording_audio_out.h"
#include "play/game_static.h"
#include "play/map_play.h"
#include "play/snapshot_data.h"
#include "play/time_bar.h"
#include "support/level_invariants.h"

namespace {

// Three rows of tiles, a stone, a crate, two ice blocks and a generator.
const char* const kLevel = R"({"time_dead":300,"time_star_1":100,"time_star_2":200,"time_star_3":250,
"list_map":[{"shape":[
{"shape_row":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},
{"shape_row":[0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,0]},
{"shape_row":[0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,0]},
{"shape_row":[0,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,0]},
{"shape_row":[0,1,1,0,0,2,2,0,0,0,0,0,0,0,0,0,0,0]}],
"stones_fixed":[{"row":4,"col":1}],"stones_moving":[{"row":4,"col":2}],
"frozens_fixed":[{"row":2,"col":3},{"row":3,"col":10}]}],
"auto_gen":[{"type":1,"time_gen_wait":1,"time_gen":50}]})";

struct World {
    World() {
        setDebugLogSink([](const std::string&) {});
        Save::bind(&store);
        store.setInt("str_tutorial_classic", 1);
        PlayModes::modePlay = PlayMode::classic;
        engine.setScreenSize(1280, 720);
        engine.setAudio(&audio);
        engine.setRandom(random);
        engine.sortingLayers = {"Default", "Item"};
        HeadlessBoard board = buildHeadlessBoard(engine);
        map = board.map;
        logic = board.logic;
        // The saved game is the play layer's: the board takes the play rules in place of the tools'.
        auto rules = std::make_unique<MapPlay>(*map);
        play = rules.get();
        map->setRules(std::move(rules));
        map->LMap(12, 18, 0);
        play->timeBar = engine.createNode("TimeBar")->addBehaviour<TimeBar>();
        engine.step(1.0 / 60.0);
        if (!logic->levelData.parse(kLevel, "fuzz level")) std::abort();
        play->timeBar->startBar(300.0f);
        map->startRoutine(play->fill._randomMap(0));
        for (int i = 0; i < 240; ++i) engine.step(1.0 / 60.0);
        dealt = SnapshotData::capture(*map, 300).toJson();
    }

    // The board's own rules after any input: ids and objects agree, ice only on tiles and every record of
    // it following the ice grid, an empty margin.
    void check() const {
        const std::string broken = level_invariants::firstBroken(*map);
        if (broken.empty()) return;
        std::fprintf(stderr, "snapshot_fuzz: %s\n", broken.c_str());
        std::abort();
    }

    MemoryPreferenceStore store;
    RecordingAudioOut audio;
    SeededRandom random{7};
    Engine engine;
    Map* map = nullptr;
    MapPlay* play = nullptr;
    LogicLevel* logic = nullptr;
    nlohmann::ordered_json dealt;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World* w = new World();
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The run's loader keeps only a text that fits the play board.
    w->store.setString("map_data", text);
    GameStatic::mapData = nullptr;
    GameStatic::loadOldGameRegular();
    if (GameStatic::hasMapData()) {
        std::string error;
        if (!SnapshotData::read(GameStatic::mapData, 12, 18, error)) std::abort();
    }

    // Straight onto the board, as a screen resuming it would hand it over (never a text nested past
    // the limit: the loader drops those before anything reads them).
    nlohmann::ordered_json j = jsonNestingWithin(text)
                                   ? nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false)
                                   : nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    if (!j.is_discarded()) {
        w->map->_numberResetMap = 3;
        w->map->isGameOver = false;
        w->play->_loadOldMap(j, 0);
        w->engine.step(1.0 / 60.0);
        w->check();
        // Back to the dealt board for the next input.
        w->play->_loadOldMap(w->dealt, 0);
        w->engine.step(1.0 / 60.0);
        w->check();
    }
    GameStatic::mapData = nullptr;
    CustomDebug::pDocument.clear();
    return 0;
}
