// A headless player: reads the board's listed pairs as a player reads the board, and taps them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "board/map.h"
#include "board/vec2.h"
#include "platform/random.h"
#include "platform/vector3.h"
#include "play/board_sketch.h"

class Engine;

// Frames between taps at 60 frames a second: about 0.4 s between the tiles of a pair, 0.3 s
// between pairs.
struct LevelBotPace {
    int framesBetweenTaps = 24;
    int framesBetweenPairs = 18;
    // Frames with no listed pair and no reshuffle running before the reshuffle item is pressed.
    int framesBeforeItem = 30;
    // A person's pace: game seconds spent looking at the board before each pair's first touch, in
    // place of framesBetweenPairs, drawn evenly within the spread around it. The look only counts
    // while the board takes touches, so a reshuffle or a panel is looked at afresh. 0 is unpaced.
    double searchSeconds = 0.0;
    double searchSpread = 0.0;

    // A person who takes `seconds` a pair on the whole: never exactly as long twice, a quarter of
    // the pace either way.
    static LevelBotPace atPace(double seconds) {
        LevelBotPace p;
        p.searchSeconds = seconds;
        p.searchSpread = seconds / 4.0;
        return p;
    }
};

class LevelBot {
  public:
    LevelBot(Engine& engine, Map& map, std::uint32_t seed, LevelBotPace pace = {});

    // Called once before each frame: looks at the board and queues at most one tap for that frame.
    void beforeFrame();

    // The reshuffle button of the play screen; the default spends an item and reshuffles, as the
    // item button does. Returns false when nothing happened (no item).
    std::function<bool()> pressReshuffleItem;

    int tapsQueued() const { return taps_; }
    int reshuffleItemsUsed() const { return itemsUsed_; }

    // The cell's centre as a screen pixel (origin bottom-left), through the board's transform.
    static Vector3 pixelOf(const Map& map, Vec2 cell, int screenWidth, int screenHeight);

  private:
    struct Pair {
        Vec2 a, b;
    };
    bool canTouchBoard() const;
    std::optional<Pair> choosePair();
    int pairWeight(const Pair& p) const;
    // The weight of the board the pair leaves behind once its ice has broken and its lines slid,
    // with the best next pair's at half weight when lookFurther.
    int foresee(const BoardSketch& before, const Pair& p, bool lookFurther);
    bool isStillPair(const Pair& p) const;
    void tap(Vec2 cell);
    void waitFrames(int frames);
    // The paced bot's look at the board before a pair: true once it has lasted its drawn time.
    bool hasLookedLongEnough();

    Engine& engine_;
    Map& map_;
    SeededRandom random_;
    // Its own stream, so the pace's draws never change which pairs are chosen.
    SeededRandom paceRandom_;
    LevelBotPace pace_;
    double lastTime_ = 0.0;
    std::optional<double> lookLeft_;  // seconds still to look before the next first touch
    int wait_ = 0;
    int stuckFrames_ = 0;
    std::optional<Pair> pending_;  // first tile tapped, second to come
    int taps_ = 0;
    int itemsUsed_ = 0;
    Map probe_;  // a bare board that only counts the pairs of a foreseen grid
};
