// The shop walk: the same targets as the game tutorial, its own buttons moving it on.
#include "screens/tutorial_store.h"

#include "board/map.h"
#include "persistence/custom_debug.h"
#include "persistence/save.h"
#include "persistence/string_utils.h"
#include "platform/engine.h"
#include "play/play_seams.h"
#include "screens/tutorial_finger.h"

void TutorialStore::start() {
    // The map must be assigned before this runs, or board touches never reach the walk. The
    // callback holds a bare this, so the walk has to live as long as the map can call it.
    if (map) map->onTutorialTouch = [this](int r, int c) { return onClick(r, c); };
}

void TutorialStore::update() {
    // Waits until the board is filled in, then starts once: showStep1 blocks a second start and
    // also keeps onClick refusing touches until the first step is up.
    if (!showStep1 && Save::getTutorialStatus() == 0 && map && !map->MAP.empty() && map->MAP[0][1][1] != -1) {
        step = 1;
        showStep();
        showStep1 = true;
    }
    if (finger && finger->activeSelf()) tutorial_finger::bob(finger, engine().realtimeSinceStartup());
}

void TutorialStore::showStep() {
    const tutorial_steps::Step* s = tutorial_steps::at(step);
    if (!s) return;
    if (s->type == TYPE_GAME) {
        OptVec2 cell = map ? tutorial_steps::cellOf(*s, *map) : std::nullopt;
        // With no cell to show, the finger stays where the previous step left it.
        if (cell) tutorial_finger::pointAtTile(finger, mapObject, *map, *cell);
        return;
    }
    Node* button = engine().find(s->button);
    CustomDebug::Log(std::string("store tutorial finger on ") + s->button);
    if (!button || !topBar) return;
    tutorial_finger::pointAtUi(finger, topBar, Vector3());
    // Set after pointAtUi, so the button's own position plus kOffset replaces the zero offset
    // passed there.
    if (finger) finger->setPosition(button->position() + tutorial_finger::kOffset);
}

void TutorialStore::advanceFrom(int from) {
    PlaySeams::buttonClick(engine().audio());
    // The click sounds either way, but only the expected button advances: the coin tab pressed at
    // step 1 leaves step at 1.
    if (step == from) nextTutorial();
}

void TutorialStore::onClickToStore() {
    advanceFrom(1);
}
void TutorialStore::onClickToTabCoin() {
    advanceFrom(2);
}
void TutorialStore::onClickToBuyCoinFree() {
    advanceFrom(3);
}
void TutorialStore::onClickToTabItem() {
    advanceFrom(4);
}
void TutorialStore::onClickToBuyItemHint1() {
    advanceFrom(5);
}

void TutorialStore::onClickToExit() {
    PlaySeams::buttonClick(engine().audio());
    engine().scenes().load(StringUtils::scene_main, LoadMode::Background);
}
