// The two level lists, registered together: the mission list "Level" and the second list "LevelSence".
#pragma once

#include "screens/level_controller.h"
#include "screens/level_list.h"

inline void registerLevelScenes(Engine& engine) {
    registerMissionList(engine);
    registerLevelList(engine);
}
