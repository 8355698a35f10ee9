// The game's scenes by name, registered once before the first one loads.
//
// Each scene is a builder registered here; the game loads "Main" at start. A scene written later
// (in screens/) is added with one more line in registerScenes.
#pragma once

#include "app/placeholder_main_scene.h"
#include "platform/engine.h"

// The scene the game opens with.
inline constexpr const char* kFirstScene = "Main";

inline void registerScenes(Engine& engine) {
    engine.scenes().registerScene("Main", buildPlaceholderMain);
}
