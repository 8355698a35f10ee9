// The run's game mode: how long the run is and whether the event's own item counts are used.
#pragma once

// Stored under "game_mode" and written into the play log as these numbers.
enum class GameMode : int {
    normal = 0,
    hard1 = 1,
    hard2 = 2,
    event = 3,
    online = 4,
};
