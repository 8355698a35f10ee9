// The level lists' calls, through the calls the program set.
#include "screens/level_seams.h"

#include "persistence/game_calls.h"

void LevelSeams::loadGamePlay(Engine& engine) {
    gameCalls().loadMissionPlay(engine);
}

void LevelSeams::show(Node& popup) {
    gameCalls().showPopup(popup);
}

void LevelSeams::hide(Node& popup) {
    gameCalls().hidePopup(popup);
}

void LevelSeams::musicBack(Engine& engine) {
    gameCalls().musicBack(engine);
}

void LevelSeams::musicFromStart(Engine& engine) {
    gameCalls().musicFromStart(engine);
}
