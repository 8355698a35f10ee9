// LogicLevel: reading the level's definition for the board.
#include <string>

#include "board/map.h"
#include "levels/logic_level.h"
#include "persistence/custom_debug.h"
#include "platform/resources.h"

void LogicLevel::loadLevelData(int n) {
    levelLoadFailed = false;
    if (!resources) {
        levelData = LevelData();
        levelLoadFailed = true;
        CustomDebug::Log("no level resources for level " + std::to_string(n));
        return;
    }
    levelData = LevelData(n, *resources);
    if (!levelData.isValid()) {
        levelLoadFailed = true;
        CustomDebug::Log(levelData.error());
    } else if (levelData.numberMap() == 0) {
        // Reads fine, but play always happens on board 0: an empty screen waiting for its countdown.
        levelLoadFailed = true;
        CustomDebug::Log("level " + std::to_string(n) + ": no board in \"list_map\"");
    }
    // The board takes the largest cells its outline allows in the room the play screen leaves.
    if (map && !levelLoadFailed) map->fitToOutline(levelData.outline());
}
