// The game's scenes by name, registered once before the first one loads.
//
// Each scene is a builder registered here; the game loads "Main" at start. A scene written later
// (in screens/) is added with one more line in registerScenes.
#pragma once

#include "platform/engine.h"
#include "platform/resources.h"
#include "play/play_scene.h"
#include "screens/edge_anchors.h"
#include "screens/level_scenes.h"
#include "screens/main_menu.h"
#include "screens/online_scenes.h"
#include "screens/popup_screens.h"
#include "screens/sound_screens.h"
#include "screens/touch_sizes.h"
#include "screens/tutorial_scene.h"
#include "services/services_setup.h"

// The scene the game opens with.
inline constexpr const char* kFirstScene = "Main";

// levels: where the level files are read (must outlive the engine).
inline void registerScenes(Engine& engine, const Resources& levels) {
    registerMainScene(engine);
    registerPlayScene(engine, levels);
    registerLevelScenes(engine);
    registerTutorialScene(engine, levels);
    registerOnlineScenes(engine);
    registerPopupScreens(engine);
    registerSoundScreens(engine);
    // Last: its extensions give way to what the screens already put in a scene.
    registerServiceExtensions(engine);
    // After everything a scene holds is built: edge items to the safe edges of a wide window, and
    // fingertip sizes on small, dense screens.
    EdgeAnchors::registerFor(engine);
    TouchSizes::registerFor(engine);
}
