// "Help": built on the play screen so the tutorial board is the real board, then trimmed to what the
// lesson needs: no countdown, no score, free items, a way home and a line that says what to do.
#include "screens/tutorial_scene.h"

#include <algorithm>
#include <string>

#include "board/map.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/ui_builder.h"
#include "play/play_scene.h"
#include "play/play_seams.h"
#include "screens/tutorial.h"
#include "screens/tutorial_finger.h"

namespace {

void hide(Node* n) {
    if (n) n->setActive(false);
}

// The item button now answers to the tutorial, under the name its step points at; its count goes,
// since nothing is spent here.
void answerToTutorial(Node* button, const char* name, Tutorial* tutorial) {
    if (!button) return;
    button->name = name;
    hide(button->find("count"));
    hide(button->find("badge"));
    if (Button* b = button->get<Button>()) {
        b->onClick.clear();
        b->addListener([tutorial, n = std::string(name)] { tutorial->onClickButton(n); });
    }
}

}  // namespace

void buildTutorialScene(Engine& e, Node& root, const Resources& resources) {
    buildPlayScene(e, root, resources);
    UiBuilder ui{e};
    Node* mapNode = root.find("Map");
    Map* map = mapNode ? mapNode->getBehaviour<Map>() : nullptr;
    Node* canvas = root.find("Canvas");
    if (!map || !canvas) return;
    map->isTutorial = true;

    Node* top = canvas->find("TopBar");
    hide(canvas->find("TopBar/TimeBar"));
    hide(canvas->find("TopBar/ScoreBar"));
    hide(canvas->find("TopBar/AutoResetMap"));
    hide(canvas->find("TopBar/btn_Setting"));
    hide(canvas->find("tutorialHint"));
    hide(canvas->find("objBottom/btn_MagicWand"));

    Node* ctl = ui.node("Tutorial", &root, {});
    Tutorial* tutorial = ctl->addBehaviour<Tutorial>();
    tutorial->map = map;
    tutorial->mapObject = mapNode;

    answerToTutorial(map->btn_hint, "HintButton", tutorial);
    answerToTutorial(canvas->find("objBottom/btn_random"), "RandomButton", tutorial);
    // Home takes the pause button's place on the top bar's left end, wherever the window puts it.
    Node* pause = canvas->find("TopBar/btn_Setting");
    const Vector3 homeAt = pause ? pause->localPosition : Vector3(-640.0f + 60.0f, 0.0f, 0.0f);
    ui.iconButton("BackButton", top, "icon_home", homeAt, [tutorial, &e] {
        PlaySeams::buttonClick(e.audio());
        tutorial->onClickToExit();
    });

    // What to do, in a rounded card across the top where the countdown would be.
    // Narrower on a narrow bar, clear of the home button.
    const float cardWidth = std::min(880.0f, 2.0f * (-homeAt.x - 70.0f));
    Node* card = ui.image("pn_tutorial", top, "builtin/panel", {20.0f, -4.0f, 0.0f}, {cardWidth, 72.0f, 0.0f},
                          Colour::fromBytes(250, 247, 240));
    Node* say = ui.text("txt_step", card, "", {}, 28, Colour::fromBytes(60, 64, 82));
    say->get<Text>()->size = Vector3(cardWidth - 60.0f, 0.0f, 0.0f);
    tutorial->txt_step = say;

    tutorial->finger = tutorial_finger::make(e, canvas, [tutorial] { tutorial->onClick(); });
}

void registerTutorialScene(Engine& e, const Resources& resources) {
    // The play screen's registration brings the board's templates and sorting layer.
    if (!e.scenes().hasScene(kPlaySceneName)) registerPlayScene(e, resources);
    const Resources* res = &resources;
    e.scenes().registerScene(kTutorialSceneName,
                             [res](Engine& engine, Node& root) { buildTutorialScene(engine, root, *res); });
}
