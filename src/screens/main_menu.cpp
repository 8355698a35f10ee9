// The main menu and the pieces of the scene flow it registers into the other scenes.
#include "screens/main_menu.h"

#include <cmath>
#include <string>

#include "board/map.h"
#include "persistence/key_table.h"
#include "persistence/save.h"
#include "persistence/string_utils.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/game_static.h"
#include "play/play_seams.h"
#include "screens/animal.h"
#include "screens/animation_controller.h"
#include "screens/background_fit.h"
#include "screens/camera_controller.h"
#include "screens/dont_destroy.h"
#include "screens/level_seams.h"
#include "screens/loading_scene.h"
#include "screens/main_scene_ui.h"
#include "screens/redirect_controller.h"
#include "screens/scene_keys.h"
#include "screens/screen_calls.h"
#include "screens/spawn_machine.h"

// --- The menu's buttons ---

void MainMenu::start() {
    // A paused or slowed scene may have left another time scale behind, and the clouds move by
    // scaled time.
    engine().setTimeScale(1.0);
    AudioOut& out = engine().audio();
    // Music needs a stored value of exactly 1; any other value turns the volume to 0.
    if (Keys::read(Save::store(), Keys::isMusic) == 1)
        PlaySeams::music(out, 0.3f);
    else
        out.setMusicVolume(0.0f);
}

// modePlay and the regular game's state are set before the play scene is requested, so both are
// ready when it is built. Classic and Major load the same scene, and here modePlay is what tells
// them apart.
void MainMenu::ButtonPlayClassic() {
    PlaySeams::buttonClick(engine().audio());
    modePlay = PlayMode::classic;
    GameStatic::loadOldGameRegular();
    async = engine().scenes().loadAsync(StringUtils::scene_play_off);
}

void MainMenu::ButtonPlayMajor() {
    PlaySeams::buttonClick(engine().audio());
    modePlay = PlayMode::major;
    GameStatic::loadOldGameRegular();
    async = engine().scenes().loadAsync(StringUtils::scene_play_off);
}

// Goes to the mission list instead of a board, so no game state is prepared here; the load is a
// plain one and async is left alone.
void MainMenu::ButtonMisson() {
    PlaySeams::buttonClick(engine().audio());
    modePlay = PlayMode::mission;
    engine().scenes().load(StringUtils::scene_level_mission);
}

// Leaves modePlay as it was; tutorialMode has to be 0 before the scene is requested.
void MainMenu::StartTutorial() {
    PlayModes::tutorialMode = 0;
    engine().scenes().load(StringUtils::scene_play_tutorial);
}

// The click is heard even when no panel was passed.
void MainMenu::ButtonCloseOpenApp(Node* panel) {
    PlaySeams::buttonClick(engine().audio());
    if (panel) panel->setActive(false);
}

// --- The scene ---

namespace {

constexpr const char* kNimbitPrefab = "Prefab/Nimbit";
constexpr const char* kSparklePrefab = "Prefab/MenuSparkle";

// Slides a node slowly sideways and back, a cloud in no hurry.
class Drift : public Behaviour {
  public:
    // reach is in canvas units, period in seconds and phase in whole turns, so 0.5 starts half a
    // cycle in. The period must not be 0, as update() divides by it.
    Drift(float reach, float period, float phase) : reach_(reach), period_(period), phase_(phase) {}
    // Taken at start, so the position the builder gave the node becomes the middle of the swing.
    void start() override { home_ = node().localPosition; }
    void update() override {
        t_ += engine().deltaTime();
        // With a period of 40 and phase 0, ten seconds make a quarter turn: the sine is 1 and the
        // node stands its full reach to the right.
        const float a = (t_ / period_ + phase_) * 6.2831853f;
        // Set from home_ each frame instead of added up, so the node cannot wander off. The
        // vertical part runs twice as fast, which bends the path into a flat figure of eight.
        node().localPosition = home_ + Vector3(reach_ * std::sin(a), 4.0f * std::sin(a * 2.0f), 0.0f);
    }

  private:
    float reach_, period_, phase_;
    float t_ = 0.0f;
    Vector3 home_;
};

// Unequal width and height stretch the circle into an ellipse, which is how hills, leaves and
// puffs get their shapes.
Node* blob(UiBuilder& ui, Node* parent, const char* name, Vector3 at, Vector3 size, Colour colour) {
    return ui.image(name, parent, "builtin/circle", at, size, colour);
}

void buildSky(UiBuilder& ui, Node* canvas) {
    // Far wider and taller than any window, so a tall phone sees sky above and meadow below.
    ui.image("SkyTop", canvas, "", {0.0f, 450.0f + 3000.0f, 0.0f}, {6000.0f, 6000.0f, 0.0f},
             Colour::fromBytes(236, 246, 245));
    // Its top edge lies at 450, exactly where SkyTop's lower edge is (3450 - 3000), so the two
    // meet without a gap. Changing this height means moving SkyTop too.
    ui.image("Sky", canvas, "builtin/sky", {}, {6000.0f, 900.0f, 0.0f});
    Node* sun = blob(ui, canvas, "Sun", {430.0f, 170.0f, 0.0f}, {190.0f, 190.0f, 0.0f},
                     Colour::fromBytes(255, 236, 176, 150));
    // A child of the sun, so it stays centred on it; the smaller, less transparent disc leaves a
    // soft ring around itself.
    blob(ui, sun, "core", {}, {120.0f, 120.0f, 0.0f}, Colour::fromBytes(255, 240, 190, 230));

    struct Cloud {
        float x, y, w, period, phase;
    };
    // The last ones float in the sky only tall windows show.
    const Cloud clouds[] = {{-330.0f, 290.0f, 200.0f, 40.0f, 0.0f},  {300.0f, 40.0f, 150.0f, 55.0f, 0.3f},
                            {-380.0f, -150.0f, 130.0f, 47.0f, 0.6f}, {560.0f, 250.0f, 120.0f, 36.0f, 0.8f},
                            {120.0f, 520.0f, 260.0f, 60.0f, 0.2f},   {-420.0f, 760.0f, 200.0f, 50.0f, 0.5f},
                            {380.0f, 960.0f, 230.0f, 45.0f, 0.7f}};
    for (const Cloud& c : clouds) {
        // The puffs hang under one node so that Drift can move the whole cloud by moving that
        // node.
        Node* cloud = ui.node("Cloud", canvas, {c.x, c.y, 0.0f});
        const Colour white = Colour(1.0f, 1.0f, 1.0f, 0.75f);
        // Puff sizes and offsets follow from the width: w = 200 gives a base of 200 by 84, with
        // one puff 36 to the left and another 28 to the right, both raised.
        blob(ui, cloud, "puff", {0.0f, 0.0f, 0.0f}, {c.w, c.w * 0.42f, 0.0f}, white);
        blob(ui, cloud, "puff", {-c.w * 0.18f, c.w * 0.12f, 0.0f}, {c.w * 0.45f, c.w * 0.4f, 0.0f}, white);
        blob(ui, cloud, "puff", {c.w * 0.14f, c.w * 0.17f, 0.0f}, {c.w * 0.5f, c.w * 0.45f, 0.0f}, white);
        cloud->addBehaviour<Drift>(30.0f, c.period, c.phase);
    }
}

void buildMeadow(UiBuilder& ui, Node* canvas) {
    blob(ui, canvas, "HillBack", {-380.0f, -330.0f, 0.0f}, {1300.0f, 300.0f, 0.0f},
         Colour::fromBytes(190, 224, 186));
    blob(ui, canvas, "HillBack", {460.0f, -345.0f, 0.0f}, {1200.0f, 270.0f, 0.0f},
         Colour::fromBytes(178, 218, 180));
    // MeadowBottom's top edge is at -350, this ellipse's centre line, so the upper half shows as a
    // curved edge and the rest merges into the same colour.
    blob(ui, canvas, "Meadow", {0.0f, -350.0f, 0.0f}, {3200.0f, 190.0f, 0.0f},
         Colour::fromBytes(150, 202, 156));
    ui.image("MeadowBottom", canvas, "", {0.0f, -350.0f - 3000.0f, 0.0f}, {6000.0f, 6000.0f, 0.0f},
             Colour::fromBytes(150, 202, 156));
    // Room that only tall windows show: gentle bands of grass further down, with a few bushes.
    const Colour bands[] = {Colour::fromBytes(142, 196, 150), Colour::fromBytes(134, 190, 143),
                            Colour::fromBytes(127, 183, 137)};
    for (int i = 0; i < 3; ++i) {
        // Gives -560, -790 and -1020. Each GrassBelow starts at its band's centre and reaches far
        // down, so the next band must be created later to lie over it.
        const float y = -560.0f - i * 230.0f;
        blob(ui, canvas, "GrassBand", {(i % 2 ? 260.0f : -240.0f), y, 0.0f}, {2200.0f, 260.0f, 0.0f},
             bands[i]);
        ui.image("GrassBelow", canvas, "", {0.0f, y - 3000.0f, 0.0f}, {6000.0f, 6000.0f, 0.0f}, bands[i]);
        for (int k = 0; k < 3; ++k) {
            // The first row stands at x = -440, -10 and 420; each row below is shifted 90 to the
            // right so the bushes do not line up in columns.
            Node* b = ui.node("Shrub", canvas, {-440.0f + k * 430.0f + i * 90.0f, y + 40.0f, 0.0f});
            blob(ui, b, "leaf", {-16.0f, 0.0f, 0.0f}, {60.0f, 44.0f, 0.0f}, Colour::fromBytes(112, 172, 124));
            blob(ui, b, "leaf", {18.0f, 4.0f, 0.0f}, {54.0f, 42.0f, 0.0f}, Colour::fromBytes(120, 182, 132));
        }
    }
    // Little flowers dotted over the grass.
    const Colour petals[] = {Colour::fromBytes(255, 250, 240), Colour::fromBytes(246, 206, 120),
                             Colour::fromBytes(242, 170, 160), Colour::fromBytes(190, 170, 226)};
    for (int i = 0; i < 16; ++i) {
        // The remainders scatter the flowers without random numbers, so the meadow looks the same
        // on each visit. Flower 1 lands at x = -503, y = -342, and y stays between -334 and -350.
        const float x = -600.0f + i * 80.0f + (i % 3) * 17.0f;
        const float y = -334.0f - (i * 37 % 5) * 4.0f;
        blob(ui, canvas, "Flower", {x, y, 0.0f}, {12.0f, 12.0f, 0.0f}, petals[i % 4]);
    }
}

// A bush at the meadow's edge that now and then tosses a sparkle into the air.
void buildSparkleBush(UiBuilder& ui, Node* canvas) {
    Node* bush = ui.node("Bush", canvas, {548.0f, -318.0f, 0.0f});
    blob(ui, bush, "leaf", {-18.0f, -4.0f, 0.0f}, {58.0f, 44.0f, 0.0f}, Colour::fromBytes(112, 176, 126));
    blob(ui, bush, "leaf", {16.0f, -6.0f, 0.0f}, {52.0f, 40.0f, 0.0f}, Colour::fromBytes(104, 168, 118));
    blob(ui, bush, "leaf", {0.0f, 10.0f, 0.0f}, {56.0f, 44.0f, 0.0f}, Colour::fromBytes(124, 188, 136));
    Node* element = ui.node("sparkle", canvas, {548.0f, -300.0f, 0.0f});
    element->setActive(false);
    Node* spawner = ui.node("SpawnMachine", canvas, {});
    SpawnMachine* m = spawner->addBehaviour<SpawnMachine>();
    m->element = element;
    // Just a name at this point: registerMainScene supplies the builder behind it, and has to run
    // before anything is spawned.
    m->elementPrefab = kSparklePrefab;
    m->time_min = 0.6f;
    m->time_max = 1.8f;
    m->force_min = 3000.0f;
    m->force_max = 9000.0f;
}

void buildTitle(UiBuilder& ui, Node* canvas) {
    Node* card =
        ui.image("TitleCard", canvas, "panel", {0.0f, 232.0f, 0.0f}, {560.0f, 170.0f, 0.0f}, ui_look::kPanel);
    ui.text("txt_Title", card, "Pairvale", {0.0f, 18.0f, 0.0f}, 84);
    ui.text("txt_Tagline", card, "Find the pairs, clear the board", {0.0f, -48.0f, 0.0f}, 24,
            ui_look::kMuted);
    // A gentle pop each time the title comes on screen.
    Animator& anim = card->add<Animator>();
    // The scale is 0.88 at t = 0, reaches 1 at 0.5, swells to about 1.013 near 0.72 and settles
    // back to 1 at t = 1. Scaling the card carries both texts along.
    anim.addClip({"show", 0.45f, false, [](Node& n, float t) {
                      const float s = 0.88f + 0.12f * t + 0.06f * std::sin(t * 3.14159265f);
                      n.localScale = Vector3(s, s, 1.0f);
                  }});
    card->addBehaviour<AnimationController>();
}

void buildButtons(UiBuilder& ui, Node* canvas, MainMenu* menu) {
    // One green family, each kind of play with its own shade and emblem.
    auto big = [&](const char* name, const char* label, const char* icon, float y, Colour tint,
                   void (MainMenu::*fn)()) {
        // menu and fn are captured by value because the tap comes long after this call has
        // returned. The pointer to menu stays raw, so the menu must live as long as its buttons;
        // both hang under the same canvas.
        Node* b = ui.button(
            name, canvas, label, {0.0f, y, 0.0f}, [menu, fn] { (menu->*fn)(); }, {340.0f, 84.0f, 0.0f}, tint);
        if (Node* l = b->find("label")) {
            l->get<Text>()->fontSize = 38;
            // Makes room for the icon, which covers x = -143 to -93 of a button whose left edge is
            // at -170.
            l->localPosition.x = 22.0f;
        }
        ui.image("icon", b, icon, {-118.0f, 2.0f, 0.0f}, {50.0f, 50.0f, 0.0f});
        return b;
    };
    // The rows are 100 apart and 84 high, which leaves 16 units between buttons; a taller button
    // needs a wider step.
    big("ButtonMisson", "Mission", "icon_star", 96.0f, Colour::white(), &MainMenu::ButtonMisson);
    big("ButtonPlayClassic", "Classic", "icon_play", -4.0f, Colour::fromBytes(255, 238, 190),
        &MainMenu::ButtonPlayClassic);
    big("ButtonPlayMajor", "Major", "icon_trophy", -104.0f, Colour::fromBytes(196, 226, 255),
        &MainMenu::ButtonPlayMajor);
    Node* help = ui.button(
        "StartTutorial", canvas, "How to play", {0.0f, -192.0f, 0.0f}, [menu] { menu->StartTutorial(); },
        {240.0f, 58.0f, 0.0f}, ui_look::kButtonAlt);
    if (Node* l = help->find("label")) l->get<Text>()->fontSize = 26;
}

void buildDecoration(UiBuilder& ui, Node* canvas) {
    // The walk crosses the meadow from its left end to its right one, rising and dipping with it.
    Node* pathNode = ui.node("MainPath", canvas, {});
    MainPath* path = pathNode->addBehaviour<MainPath>();
    // The points are listed from left to right, and their heights stay between -306 and -292 to
    // follow the grass.
    path->points = {{-610.0f, -298.0f, 0.0f}, {-420.0f, -292.0f, 0.0f}, {-210.0f, -304.0f, 0.0f},
                    {0.0f, -294.0f, 0.0f},    {210.0f, -306.0f, 0.0f},  {420.0f, -294.0f, 0.0f},
                    {610.0f, -300.0f, 0.0f}};
    Node* deco = ui.node("MainSceneUI", canvas, {});
    deco->addBehaviour<MainSceneUI>()->prefap_nimbit = kNimbitPrefab;
}

// Each scene that starts loads gets its own loader, on a canvas above everything else it draws.
void attachLoader(Engine& e, Node& root) {
    UiBuilder ui{e};
    Node* canvas = ui.node("LoaderCanvas", &root, {});
    // A canvas of its own lets the cover lie over the scene's other canvases, as long as those
    // keep a sorting order below 50.
    canvas->add<Canvas>().sortingOrder = 50;
    // The loader built here becomes LoadingScene::loadingScreen, replacing the previous scene's.
    LoadingScene::build(e, canvas);
    ui.node("SceneKeys", &root, {})->addBehaviour<SceneKeys>();
}

// The play scene's camera controller, wired to the board's zoom and reset, and its background.
void attachPlayCamera(Engine& e, Node& root) {
    Node* camNode = e.createNode("CameraController", &root);
    CameraController* cam = camNode->addBehaviour<CameraController>();
    // The map's callbacks may be called after the controller is gone; through the Ref they then do
    // nothing instead of using a dead pointer.
    Ref<CameraController> ref(cam);
    // A scene without a "Map" node still gets its camera controller, just without zoom and reset
    // wired to it.
    if (Node* mapNode = root.find("Map")) {
        if (Map* map = mapNode->getBehaviour<Map>()) {
            map->onZoomCamera = [ref](Vector3 target, float amount, float seconds) {
                if (CameraController* c = ref.get()) c->ZoomOrthoCamera(target, amount, seconds);
            };
            map->onResetCamera = [ref] {
                if (CameraController* c = ref.get()) c->resetCamera();
            };
        }
    }
    if (Node* back = root.find("Background")) {
        if (Sprite* s = back->get<Sprite>()) {
            // The backgrounds are 16:9 pictures; covering keeps their shape on any window.
            s->size = Vector3(320.0f * 16.0f / 9.0f, 320.0f, 0.0f);
            back->addBehaviour<BackgroundController>();
        }
    }
}

}  // namespace

void buildMainScene(Engine& e, Node& root) {
    UiBuilder ui{e};
    Node* canvas = ui.node("Canvas", &root, {});
    canvas->add<Canvas>();
    // Drawing follows creation order, so the scene is built from back to front: sky, meadow,
    // walkers, bush, title and finally the buttons.
    buildSky(ui, canvas);
    buildMeadow(ui, canvas);
    buildDecoration(ui, canvas);
    buildSparkleBush(ui, canvas);
    buildTitle(ui, canvas);

    Node* menuNode = ui.node("MainMenu", canvas, {});
    // Has to exist before buildButtons, whose callbacks keep this pointer.
    MainMenu* menu = menuNode->addBehaviour<MainMenu>();
    buildButtons(ui, canvas, menu);

    // Called directly because the main scene is not in registerMainScene's list of extended
    // scenes; adding it there as well would give the menu two loaders.
    attachLoader(e, root);
    // Kept from the first visit to the menu for the whole run; later visits' copies vanish.
    Node* redirect = ui.node("RedirectController", &root, {});
    redirect->addBehaviour<RedirectController>();
    redirect->addBehaviour<DontDestroy>();
}

void registerMainScene(Engine& e) {
    // Registering stores builders and creates no nodes yet. The names must match those that
    // buildDecoration and buildSparkleBush hand out.
    e.prefabs().add(kNimbitPrefab, [](Engine& engine, Node* parent) { return buildNimbit(engine, parent); });
    e.prefabs().add(kSparklePrefab, [](Engine& engine, Node* parent) {
        UiBuilder ui{engine};
        Node* n = ui.image("sparkle", parent, "sparkle", {}, {26.0f, 26.0f, 0.0f},
                           Colour::fromBytes(255, 246, 200));
        Body& body = n->add<Body>();
        // In canvas units a sparkle should rise a hand's width and drop back within a second.
        body.gravityScale = 40.0f;
        n->addBehaviour<Animal>()->TimeLive = 1.1f;
        return n;
    });
    e.scenes().registerScene(StringUtils::scene_main, buildMainScene);
    for (const std::string& scene :
         {StringUtils::scene_level_mission, StringUtils::scene_level, StringUtils::scene_play_off,
          StringUtils::scene_play_tutorial, StringUtils::scene_online_menu, StringUtils::scene_play_on})
        e.scenes().addExtension(scene, attachLoader);
    // The play scene now has two extensions: the loader from the loop above and this camera setup,
    // which looks up nodes by name in the root it is given.
    e.scenes().addExtension(StringUtils::scene_play_off, attachPlayCamera);
    // The level list's Play goes through the list's own loader, behind its cover.
    ScreenCalls::use(&ScreenCalls::Parts::levelLoader);
}
