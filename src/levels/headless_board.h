// The core of a play screen without its interface: the board node "Map" with its line drawer and the
// level's rules objects, wired to each other (for the tools, tests and fuzzing that deal real boards).
#pragma once

class Engine;
class LevelRules;
class LogicLevel;
class Map;
class PathSystem;

struct HeadlessBoard {
    Map* map = nullptr;
    PathSystem* pathSystem = nullptr;
    LogicLevel* logic = nullptr;
    LevelRules* rules = nullptr;  // owned by the board
};

// Also registers the board's and the levels' templates; the grid is the play screen's 12 x 18.
HeadlessBoard buildHeadlessBoard(Engine& engine);
