// The stand-ins behind the level lists' seams.
#include "screens/level_seams.h"

#include "persistence/key_table.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "play/play_seams.h"

void LevelSeams::loadGamePlay(Engine& engine) {
    if (loadLevelGamplayNormal) {
        loadLevelGamplayNormal(engine);
        return;
    }
    if (engine.scenes().activeScene() == "GamePlay") return;
    engine.scenes().loadAsync("GamePlay");
}

void LevelSeams::show(Node& popup) {
    if (showPopup) {
        showPopup(popup);
        return;
    }
    popup.setActive(true);
    if (Node* cover = popup.parent()) cover->setActive(true);
}

void LevelSeams::hide(Node& popup) {
    if (hidePopup) {
        hidePopup(popup);
        return;
    }
    PlaySeams::buttonClick(popup.engine().audio());
    if (Node* cover = popup.parent()) cover->setActive(false);
}

void LevelSeams::musicBack(Engine& engine) {
    if (playMusicBack) {
        playMusicBack(engine);
        return;
    }
    if (Keys::read(Save::store(), Keys::isMusic) == 1) PlaySeams::music(engine.audio(), 0.3f);
}

void LevelSeams::musicFromStart(Engine& engine) {
    if (playMusicOff) {
        playMusicOff(engine);
        return;
    }
    engine.audio().stopMusic();
    musicBack(engine);
}
