// The board's state machine values; the numbers are stored in snapshots and must not change.
#pragma once

enum class MapState : int {
    eating = 0,
    playing = 1,
    moving = 2,
    none = 3,
    result = 4,
    pause = 5,
    dialog_recover = 6
};
