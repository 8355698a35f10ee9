// One timed generator of the play screen: waits, shows a clock on a free tile, queues ice when it runs out.
#pragma once

#include <optional>

#include "board/vec2.h"
#include "levels/level_data.h"
#include "platform/behaviour.h"
#include "platform/node_ref.h"

class ClockCountDown;
class LevelRules;
class Map;

enum AUTOGEN_STATE { STATE_WAITING = 0, STATE_RUNNING = 1, STATE_END = 2 };

class AutoGenController : public Behaviour {
  public:
    // Nothing runs while there is none.
    std::optional<AutoGenData> autoGenData;
    ClockCountDown* clockCountDown = nullptr;
    Map* map = nullptr;
    // The current clock's cell; none while a clock runs with no tile to aim at.
    OptVec2 pos = Vec2(0, 0);
    AUTOGEN_STATE state = STATE_WAITING;
    float currentTime = 0.0f;
    bool isLock = false;
    bool isPlay = true;

    // Finds the board ("Map") and moves under "First", keeping the place on screen.
    void awake() override;
    void update() override;
    void onDestroy() override;

    void setAutoGenData(AutoGenData data) { autoGenData = data; }
    float getCurrentTime() const { return currentTime; }
    void setCurrentTime(float t) { currentTime = t; }

    void lockAutoGen();
    void pauseClockCountDown();
    void playClockCountDown();
    void disableClockCountDown();
    void handleAutoGen(Vec2 pos);
    void setAutoGenControllerData(AutoGenData autoGenData, float currentTime, float currentClockTime,
                                  Vec2 pos);

  private:
    void onClockEnd(bool);
    // map, or null once that board has been freed.
    Map* liveMap();
    // The levels rules of that board (its generators list and ice queue), or null.
    LevelRules* liveRules();
    Map* trackedMap_ = nullptr;
    Ref<Map> mapAlive_;
};
