// buildHeadlessBoard: the board, its line drawer, the level object and the levels rules, as the play
// screen joins them.
#include "levels/headless_board.h"

#include "board/board_prefabs.h"
#include "board/map.h"
#include "board/path_system.h"
#include "levels/level_prefabs.h"
#include "levels/level_rules.h"
#include "levels/logic_level.h"
#include "platform/engine.h"

// Builds a playable board without a screen: it registers the templates first, then creates the
// nodes and links board, line drawer and level object in both directions. The rules object is made
// last and handed to the board, which owns it.
HeadlessBoard buildHeadlessBoard(Engine& engine) {
    registerBoardPrefabs(engine.prefabs());
    registerLevelPrefabs(engine.prefabs());
    HeadlessBoard b;
    Node* mapNode = engine.createNode("Map");
    b.map = mapNode->addBehaviour<Map>();
    b.pathSystem = mapNode->addBehaviour<PathSystem>();
    b.map->pathSystem = b.pathSystem;
    b.pathSystem->mapCS = b.map;
    b.pathSystem->map = mapNode;
    b.map->row = GameConfig::map_start_row;
    b.map->col = GameConfig::map_start_col;
    b.logic = engine.createNode("LogicLevel")->addBehaviour<LogicLevel>();
    b.logic->map = b.map;
    b.map->logicLevel = b.logic;
    auto rules = std::make_unique<LevelRules>(*b.map);
    // Taken before the move, which empties the unique_ptr; the object itself stays at the same
    // address.
    b.rules = rules.get();
    b.map->setRules(std::move(rules));
    return b;
}
