// Declares runLevel, its LevelRunOptions and LevelRunResult, and LevelPlay (what it drives).
// Plays one level headless with the bot and reports how it ended: the level designer's and CI's check.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "persistence/play_modes.h"
#include "play/level_bot.h"

class Engine;
class LogicLevel;
class Map;
class Resources;
class TimeBar;

struct LevelPlay;

struct LevelRunOptions {
    PlayMode modePlay = PlayMode::mission;
    int level = 1;
    std::uint32_t seed = 1;
    LevelBotPace pace;
    // Frame time of the headless run.
    double frameSeconds = 1.0 / 60.0;
    // Pairs after which the run stops as if the app were closed; negative for no limit.
    int stopAfterPairs = -1;
    // Game seconds past the level's own time limit after which a run that neither won nor lost
    // is given up ("stuck").
    double graceSeconds = 30.0;
    // Called after every frame of play, e.g. by tests checking the board's rules as it goes.
    std::function<void(const LevelPlay&)> afterFrame;
};

struct LevelRunResult {
    int level = 0;
    bool won = false;
    // "won"; or why not: "time", "no_move", "locked", "ice", "no_reshuffle", "stuck", "stopped",
    // "bad_level".
    std::string reason;
    int score = 0;
    int stars = 0;
    int pairs = 0;
    int reshuffles = 0;
    double seconds = 0.0;
    std::string error;  // the level file's message for "bad_level"
};

// What the runner drives: the board, its rules object and the countdown of one level.
struct LevelPlay {
    Map* map = nullptr;
    LogicLevel* logic = nullptr;
    TimeBar* timeBar = nullptr;
};

// Builds the play of options.level on a fresh engine and starts it (filling under way): the one
// place that knows how a play screen is put together; false with `error` set when the level can't be read.
bool buildLevelPlay(Engine& engine, const Resources& resources, const LevelRunOptions& options,
                    LevelPlay& play, std::string& error);

// Plays one level on `engine` (fresh, with its random source set) from the store bound to Save.
LevelRunResult runLevel(Engine& engine, const Resources& resources, const LevelRunOptions& options);

// What the game does to the stored run between one level and the next of a range: a lost classic
// level ends the run, which restarts with full lives, so the next level never inherits spent lives.
void afterLevel(PlayMode modePlay, const LevelRunResult& result);
