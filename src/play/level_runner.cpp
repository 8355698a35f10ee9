// The headless level runner: builds one level, lets the bot play it frame by frame, reads the outcome.
#include "play/level_runner.h"

#include <algorithm>
#include <string>

#include "board/map.h"
#include "levels/logic_level.h"
#include "persistence/play_modes.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "play/game_static.h"
#include "play/map_play.h"
#include "play/play_scene.h"
#include "play/time_bar.h"

namespace {

// Several causes can hold on one lost board; the first that matches, in this order, is the one
// reported.
std::string lossReason(const LevelPlay& play) {
    Map& map = *play.map;
    if (MapPlay* p = MapPlay::of(map); p && p->deadTypeTimeOver) return "time";
    for (int left : map.lst_temp)
        if (left == 1) return "locked";
    if (map.checkGameOverByAllFrozen(map.indexMap) || map.checkGameOver()) return "ice";
    // Four tiles or more give "no_reshuffle", three or fewer "no_move": LevelBot::foresee draws
    // the same line.
    if (map.numberKobbleRemain > 3) return "no_reshuffle";
    return "no_move";
}

}  // namespace

bool buildLevelPlay(Engine& engine, const Resources& resources, const LevelRunOptions& options,
                    LevelPlay& play, std::string& error) {
    // The run state the level list (or the classic run) leaves for the play screen.
    PlayModes::modePlay = options.modePlay;
    PlayModes::levelCurrent = options.level;
    // Only ever raised: level 12 lifts a maximum of 5 to 12, while level 3 leaves a maximum of 10
    // alone.
    PlayModes::maxLevel = std::max(PlayModes::maxLevel, options.level);
    if (options.modePlay == PlayMode::classic) Save::saveLevel_classic(options.level);
    if (options.modePlay == PlayMode::major) MapPlay::setLevelMajor(options.level);

    // The game's own play screen, as the level list opens it.
    registerPlayScene(engine, resources);
    engine.scenes().load(kPlaySceneName);
    // One frame builds the screen, the next runs start(): the level is chosen and its filling begins.
    Map* map = nullptr;
    LogicLevel* logic = nullptr;
    // Stops at the first frame that shows a failed load or a board; if three frames pass without
    // either, the checks below name the cause.
    for (int frame = 0; frame < 3; ++frame) {
        engine.step(options.frameSeconds);
        map = engine.findBehaviour<Map>();
        logic = map ? map->logicLevel : nullptr;
        if (logic && (logic->levelLoadFailed || logic->levelData.numberMap() > 0)) break;
    }
    MapPlay* rules = map ? MapPlay::of(*map) : nullptr;
    // The countdown is required because runLevel uses play.timeBar without a null check.
    if (!map || !logic || !rules || !rules->timeBar) {
        error = "the play screen has no board, rules object or countdown";
        return false;
    }
    if (logic->levelLoadFailed) {
        error = logic->levelData.error().empty() ? "the level cannot be read" : logic->levelData.error();
        return false;
    }
    if (logic->levelData.numberMap() == 0) {
        error = "the level has no board (\"list_map\" is empty)";
        return false;
    }
    // Filled in only on success, so after a false return the caller must not use these pointers.
    play.map = map;
    play.logic = logic;
    play.timeBar = rules->timeBar;
    return true;
}

LevelRunResult runLevel(Engine& engine, const Resources& resources, const LevelRunOptions& options) {
    LevelRunResult result;
    result.level = options.level;
    // Taken before the level is built, so the result holds only the change: 500 before and 740
    // after give 240.
    const int scoreBefore = PlayModes::currentScore;
    const double startTime = engine.time();
    LevelPlay play;
    if (!buildLevelPlay(engine, resources, options, play, result.error)) {
        result.reason = "bad_level";
        return result;
    }
    Map& map = *play.map;
    // Unsigned arithmetic wraps, so any seed will do. The same seed and level repeat the bot's
    // choices, while another level shifts its random stream.
    LevelBot bot(engine, map, options.seed * 2654435761u + static_cast<std::uint32_t>(options.level),
                 options.pace);

    // A 120 second level with the default grace is given up once more than 150 seconds have
    // passed, counted from before the build.
    const double limit = play.logic->levelData.time_dead + options.graceSeconds;
    bool wasEating = false, wasReseting = false;
    while (true) {
        // The bot goes first because its tap is queued for the frame that step() then plays.
        bot.beforeFrame();
        engine.step(options.frameSeconds);
        if (options.afterFrame) options.afterFrame(play);
        // A pair is eaten; the touch lock alone also holds while the board is dealt.
        const bool eating = map.mapState == MapState::eating;
        // Eating can last many frames, so a pair counts only on the frame where it begins;
        // reshuffles are counted the same way.
        if (eating && !wasEating) ++result.pairs;
        if (map.isReseting && !wasReseting) ++result.reshuffles;
        wasEating = eating;
        wasReseting = map.isReseting;
        result.seconds = engine.time() - startTime;

        // Tested before the loss and the limits, so a win reached on the same frame as one of them
        // still counts as won.
        if (map.mapState == MapState::result) {
            result.won = true;
            result.reason = "won";
            break;
        }
        if (map.isGameOver) {
            result.reason = lossReason(play);
            break;
        }
        // A pair counts as soon as it starts to be eaten, so the stop waits for the touch lock to
        // clear and lets that pair finish.
        if (options.stopAfterPairs >= 0 && result.pairs >= options.stopAfterPairs && !map.checking_paire) {
            result.reason = "stopped";
            break;
        }
        if (result.seconds > limit) {
            result.reason = "stuck";
            break;
        }
    }
    play.timeBar->pause();
    result.reshuffles += bot.reshuffleItemsUsed();

    if (result.won) result.stars = play.timeBar->getNumStar();
    result.score = PlayModes::currentScore - scoreBefore;
    return result;
}

// A stopped run keeps its stored state, as if the app had been closed; any other classic result
// without a win restarts it, "stuck" and "bad_level" included.
void afterLevel(PlayMode modePlay, const LevelRunResult& result) {
    if (modePlay == PlayMode::classic && !result.won && result.reason != "stopped")
        GameStatic::restartClassicRun();
}
