// How a board's random tiles split into kinds and copies: the one table board filling, the level
// check and the level generator all deal from.
#pragma once

#include <optional>
#include <vector>

// A mission level's kinds and free reshuffles; past the table a board keeps what it has.
struct MissionFill {
    int kinds = 0;
    int resets = 0;
};
std::optional<MissionFill> missionFill(int level);

// The kinds count filling uses; `tutorialDone` is the mode's guidance flag (classic play only).
int fillKinds(int modePlay, int level, bool tutorialDone);

// Kinds dealt six times. `previous` is the board's count before the filling: major play keeps it,
// and so does classic play before its guidance ends unless four copies of the rest would deal ids
// past the picture sets.
int fillSixCopyKinds(int modePlay, int totalKobble, int kinds, bool tutorialDone, int previous);

// How board filling splits the random tiles of a board into kinds and copies.
struct FillPlan {
    int total_kobble = 0;  // random tiles: playable cells less stones and hand-placed tiles
    int total_kobble_type = 0;
    int number_kobble_6 = 0;
    int number_kobble_4 = 0;
    int number_kobble_2 = 0;
    int temp2 = 0;          // random cells less pool entries, before the top-up
    std::vector<int> pool;  // the ids drawn for the random cells, top-up included
};

// `totalKobble` random tiles as `kinds` kinds, the first `six` of them six times.
FillPlan splitFill(int totalKobble, int kinds, int six);
// The same for a new board controller (six-copy kinds start at 0 where a play keeps the previous value).
FillPlan planFill(int modePlay, int level, int totalKobble, bool tutorialDone);
