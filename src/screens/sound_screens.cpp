// Wiring of the sound system and its panels into the scenes built by other layers.
#include "screens/sound_screens.h"

#include "board/map.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/map_play.h"
#include "play/play_seams.h"
#include "play/time_bar.h"
#include "screens/pause_bar.h"
#include "screens/play_off_ui.h"
#include "screens/setting_bar.h"
#include "screens/sound_system.h"

namespace {
// The menu's left column: shop, daily gift, then settings.
constexpr Vector3 kSettingsButton{-560.0f, -60.0f, 0.0f};

Node* canvasOf(Node& root) {
    return root.find("Canvas");
}

// A board in the scene plays its cues through the scene's sound system, and its countdown warns
// through the music channel.
void hookBoard(Map* map, SoundSystem* sound) {
    if (!map || map->node().isPersistent()) return;
    map->sounds = sound;
    if (MapPlay* play = MapPlay::of(*map); play && play->timeBar)
        play->timeBar->onOneMinuteLeft = [] {
            if (SoundSystem::ins) SoundSystem::ins->play_time_over_in_1_min();
        };
}
}  // namespace

Node* addSoundSystem(Engine& e, Node& root) {
    Node* n = e.createNode("SoundSystem", &root);
    n->addBehaviour<SoundSystem>();
    return n;
}

void extendMainWithSettings(Engine& e, Node& root) {
    addSoundSystem(e, root);
    Node* canvas = canvasOf(root);
    if (!canvas) return;
    UiBuilder ui{e};
    buildSettingBar(ui, canvas, kSettingsButton);
}

void extendPlayWithPause(Engine& e, Node& root) {
    Node* sound = addSoundSystem(e, root);
    Node* mapNode = root.find("Map");
    Map* map = mapNode ? mapNode->getBehaviour<Map>() : nullptr;
    hookBoard(map, sound->getBehaviour<SoundSystem>());
    Node* canvas = canvasOf(root);
    if (!canvas) return;
    UiBuilder ui{e};
    PauseBar* bar = buildPauseBar(ui, canvas, map);
    if (MapPlay* play = map ? MapPlay::of(*map) : nullptr) play->pn_Setting = bar->cover;
    // The leave panel opens over the pause panel.
    PlayOffUI* off = buildPlayOffUI(ui, canvas);
    Node* offPanel = off->node().parent();
    ui.iconButton(
        "btn_home", &bar->node(), "icon_home", {195.0f, -162.0f, 0.0f},
        [offPanel] {
            PlaySeams::buttonClick(offPanel->engine().audio());
            offPanel->setActive(true);
        },
        80.0f);
}

void registerSoundScreens(Engine& e) {
    installSoundSeams();
    e.scenes().addExtension("Main", extendMainWithSettings);
    e.scenes().addExtension("GamePlay", extendPlayWithPause);
    // The other menus only need their clicks and music to follow the switches.
    for (const char* scene : {"Level", "LevelSence", "Help"})
        e.scenes().addExtension(scene, [](Engine& engine, Node& root) {
            Node* sound = addSoundSystem(engine, root);
            // The tutorial's board, when its scene has one.
            hookBoard(engine.findBehaviour<Map>(), sound->getBehaviour<SoundSystem>());
        });
}
