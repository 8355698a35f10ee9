// The tutorial's steps: the first shown once the scripted board is laid, each next one on the touch
// or press the current one asks for.
#include "screens/tutorial.h"

#include "board/map.h"
#include "levels/level_rules.h"
#include "levels/logic_level.h"
#include "persistence/custom_debug.h"
#include "persistence/save.h"
#include "persistence/string_utils.h"
#include "platform/engine.h"
#include "play/play_seams.h"
#include "screens/tutorial_finger.h"

void Tutorial::awake() {
    instance = this;
}

void Tutorial::onDestroy() {
    if (instance == this) instance = nullptr;
}

void Tutorial::start() {
    if (!map) return;
    map->onTutorialTouch = [this](int r, int c) { return onClick(r, c); };
    // The board has read the tutorial's level by now (its start runs first); lay its tiles.
    LevelRules* rules = LevelRules::of(*map);
    if (rules && map->logicLevel && !map->logicLevel->levelLoadFailed)
        map->startRoutine(rules->fill._randomMap(0));
}

void Tutorial::update() {
    if (!showStep1 && TUTORIAL_MODE == 0 && map && !map->MAP.empty() && map->MAP[0][1][1] != -1) {
        // Started counts as seen: leaving early still sends the level list straight to the levels.
        Save::setTutorial(1);
        step = 1;
        showStep();
        showStep1 = true;
    }
    if (finger && finger->activeSelf()) tutorial_finger::bob(finger, engine().realtimeSinceStartup());
}

void Tutorial::showStep() {
    const tutorial_steps::Step* s = tutorial_steps::at(step);
    if (!s) return;
    if (txt_step)
        if (Text* t = txt_step->get<Text>()) t->text = s->say;
    if (s->type == TYPE_GAME) {
        OptVec2 cell = map ? tutorial_steps::cellOf(*s, *map) : std::nullopt;
        if (cell) tutorial_finger::pointAtTile(finger, mapObject, *map, *cell);
        return;
    }
    Node* button = engine().find(s->button);
    CustomDebug::Log(std::string("tutorial finger on ") + s->button);
    tutorial_finger::pointAtUi(finger, button, tutorial_finger::kOffset);
}

void Tutorial::onClick() {
    const tutorial_steps::Step* s = tutorial_steps::at(step);
    if (!showStep1 || !s || s->type != TYPE_UI) return;
    PlaySeams::buttonClick(engine().audio());
    switch (step) {
        case 9:
            // The hint reads the pairs counted after the last pair: wait until that count is done.
            if (!map || map->checking_paire) return;
            map->Hint();
            nextTutorial();
            break;
        case 12:
            nextTutorial();
            break;
        case 13:
            onClickToExit();
            break;
        default:
            break;
    }
}

void Tutorial::onClickButton(const std::string& name) {
    const tutorial_steps::Step* s = tutorial_steps::at(step);
    if (s && s->type == TYPE_UI && name == s->button) onClick();
}

void Tutorial::onClickToExit() {
    if (step < 100) engine().scenes().load(StringUtils::scene_main, LoadMode::Background);
}
