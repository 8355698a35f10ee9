// The play screen "GamePlay", built headless: world board plus an interface canvas of 1280 x 720 units.
#include "play/play_scene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/board_prefabs.h"
#include "board/map.h"
#include "board/path_system.h"
#include "levels/level_prefabs.h"
#include "levels/logic_level.h"
#include "persistence/play_modes.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/ui_builder.h"
#include "play/game_static.h"
#include "play/info_bar.h"
#include "play/item_controller.h"
#include "play/logic_level_play.h"
#include "play/map_play.h"
#include "play/play_layout.h"
#include "play/play_looks.h"
#include "play/result_bar.h"
#include "play/score_bar.h"
#include "play/star_lighting.h"
#include "play/time_bar.h"
#include "play/time_bar_look.h"

namespace {

constexpr float kCanvasW = 1280.0f;

using Ui = UiBuilder;

// An item button's count badge: centre and side in design units (the button is 88 wide, its icon
// 60): clear of the icon, and inside the 124-unit item column, whose edge is the window's.
constexpr Vector3 kBadgeAt{46.0f, 44.0f, 0.0f};
constexpr float kBadgeSide = 32.0f;
// The top bar's coin counter (140 wide) after the pause button and the sound mark, from the bar's
// left end.
constexpr float kCoinSlotX = 255.0f;
// The room the countdown's time plate (96 wide) takes left of the bar, with its gap.
constexpr float kTimePlateRoom = 108.0f;

// The time left on its plate, at `at` in `parent`, drawn `k` times its design size.
Node* addTimePlate(Ui& ui, Node* parent, Vector3 at, float k) {
    Node* plate = ui.image("time_plate", parent, "builtin/panel", {at.x, at.y - 1.0f / k, 0.0f},
                           {96.0f, 50.0f, 0.0f}, ui_look::kPlate);
    plate->localScale = Vector3(k, k, 1.0f);
    Node* text = ui.text("txt_time_left", parent, "0:00", at, 30);
    text->localScale = Vector3(k, k, 1.0f);
    return text;
}

void buildTopBar(Ui& ui, Node* canvas, Map* map, const PlayLayout& layout) {
    MapPlay* play = MapPlay::of(*map);
    // Built in design units inside a node scaled to dp; its ends sit on the safe edges.
    Node* top = ui.node(
        "TopBar", canvas,
        {layout.topBar.x + layout.topBar.width / 2, layout.topBar.y + layout.topBar.height / 2, 0.0f});
    top->localScale = Vector3(layout.barScale, layout.barScale, 1.0f);
    const float half = layout.topBarDesignWidth() / 2;
    ui.iconButton("btn_Setting", top, "icon_pause", {-half + 60.0f, 0.0f, 0.0f},
                  [play] { play->showSetting(); });
    Node* mark = ui.image("obj_music_off", top, "icon_mute", {-half + 150.0f, 0.0f, 0.0f}, {48, 48, 0});
    play->obj_music_off = mark;

    // The coins held sit after the sound mark; the counter itself is added with the shop's
    // services, at this slot. A narrow bar leaves the coins and the time plate to the item bar.
    const bool full = layout.isTopBarFull();
    if (full) ui.node("coin_slot", top, {-half + kCoinSlotX, 0.0f, 0.0f});
    const float plateRoom = full ? kTimePlateRoom : 0.0f;

    // From the right edge: the shuffles left, then the score.
    const float resetX = half - 110.0f, scoreX = half - 303.0f;
    // The countdown and its time plate take the room between the two groups, centred there; the
    // bar is shortened (never squashed) when narrow, the plate keeps its size.
    const float roomLeft = -half + (full ? kCoinSlotX + 80.0f : 190.0f), roomRight = scoreX - 115.0f;
    const float barK = std::clamp((roomRight - roomLeft - plateRoom) / 540.0f, 0.3f, 1.0f);
    const float groupLeft = (roomLeft + roomRight) / 2 - (plateRoom + 540.0f * barK) / 2;
    const float barX = groupLeft + plateRoom + 270.0f * barK;

    // The countdown: a back, a fill, its two ends and the three star marks.
    Node* barNode = ui.image("TimeBar", top, "bar_back", {barX, 0.0f, 0.0f}, {520.0f, 36.0f, 0.0f});
    barNode->localScale = Vector3(barK, barK, 1.0f);
    Node* fill = ui.image("fill", barNode, "bar_fill", {}, {510.0f, 28.0f, 0.0f});
    fill->get<Image>()->fillMethod = FillMethod::Horizontal;
    TimeBar* bar = barNode->addBehaviour<TimeBar>();
    bar->fillImage = fill;
    bar->start = ui.node("start", barNode, {255.0f, 0.0f, 0.0f});
    bar->end = ui.node("end", barNode, {-255.0f, 0.0f, 0.0f});
    for (const char* s : {"Star1", "Star2", "Star3"}) ui.image(s, barNode, "star_full", {}, {40, 40, 0});
    bar->onTimeOut = [map](bool timeOver) { map->gameOver(timeOver); };
    play->timeBar = bar;
    TimeBarLook* look = barNode->addBehaviour<TimeBarLook>();
    look->bar = bar;
    look->fill = fill;
    // The time left, beside the bar at the bar's own size however short the bar is.
    if (full) {
        const float plateX = (groupLeft + kTimePlateRoom / 2 - 4.0f - barX) / barK;
        look->timeText = addTimePlate(ui, barNode, {plateX, 0.0f, 0.0f}, 1.0f / barK);
    }

    // Soft plates under the texts keep them readable over any of the backgrounds, light or dark.
    Node* scoreNode = ui.node("ScoreBar", top, {scoreX, 0.0f, 0.0f});
    ui.image("plate", scoreNode, "builtin/panel", {0.0f, -2.0f, 0.0f}, {210.0f, 78.0f, 0.0f},
             ui_look::kPlate);
    ScoreBar* score = scoreNode->addBehaviour<ScoreBar>();
    score->scoreTxt = ui.text("scoreTxt", scoreNode, "Score: 0", {0.0f, 14.0f, 0.0f}, 28);
    score->levelTxt = ui.text("levelTxt", scoreNode, "Lv: 1", {0.0f, -18.0f, 0.0f}, 27);
    play->scoreBar = score;

    Node* reset = ui.node("AutoResetMap", top, {resetX, 0.0f, 0.0f});
    ui.image("plate", reset, "builtin/panel", {-4.0f, 0.0f, 0.0f}, {136.0f, 64.0f, 0.0f}, ui_look::kPlate);
    ui.image("icon", reset, reshuffleCounterIcon(PlayModes::modePlay), {-30.0f, 0.0f, 0.0f}, {48, 48, 0});
    map->txt_AutoResetMap = ui.text("txt_AutoResetMap", reset, "0", {24.0f, 0.0f, 0.0f}, 32);

    // The level block of the side panel; hidden behind the score line on narrow screens.
    Node* infoNode = ui.text("InfoBar", canvas, "", {kCanvasW / 2 - 90.0f, 0.0f, 0.0f}, 24);
    play->infoBar = infoNode->addBehaviour<InfoBar>();
    infoNode->setActive(false);
}

// The board places its pointer a little off the tile, as a pointing hand wants; the ring sits on it.
class CentreOnPointedTile : public Behaviour {
  public:
    void update() override {
        // In cells, so the ring fits the tile however large the board's cells are.
        const float cell = static_cast<float>(Map::CELL_WIDH) / 55.0f;
        node().localPosition = Vector3(-2.0f, 8.0f, 0.0f) * cell;
        if (Sprite* s = node().get<Sprite>()) s->size = Vector3(68.0f, 68.0f, 0.0f) * cell;
    }
};

// The line that says what to do speaks for the pointer: it goes once the mode's guidance is finished.
class GuidanceLine : public Behaviour {
  public:
    explicit GuidanceLine(Map* map) : map_(map) {}
    void update() override {
        const bool on = map_->tutorialFlag() == 0;
        if (Text* t = node().get<Text>()) t->enabled = on;
        if (Image* i = node().get<Image>()) i->enabled = on;
    }

  private:
    Map* map_;
};

// The pointer at ice that can no longer break: a hand one cell high, in the board's own units.
class IceLossPointer : public Behaviour {
  public:
    void update() override {
        if (Sprite* s = node().get<Sprite>())
            s->size = Vector3(static_cast<float>(Map::CELL_WIDH), static_cast<float>(Map::CELL_HEIGHT), 0.0f);
    }
};

void buildIceLossPointer(Ui& ui, Map* map) {
    Node* finger = ui.e.createNode("finger", &map->node());
    Sprite& hand = finger->add<Sprite>();
    hand.picture = "icon_finger";
    hand.sortingLayer = "Item";
    hand.sortingOrder = 2600;  // over the tiles, their ice and the selection
    finger->addBehaviour<IceLossPointer>();
    finger->setPosition(Vector3(9999.0f, 9999.0f, 0.0f));
    map->finger = finger;
}

void buildItems(Ui& ui, Node* canvas, Map* map, const PlayLayout& layout) {
    MapPlay* play = MapPlay::of(*map);
    const Rect& r = layout.itemBar;
    Node* bottom = ui.node("objBottom", canvas, {r.x + r.width / 2, r.y + r.height / 2, 0.0f});
    bottom->localScale = Vector3(layout.barScale, layout.barScale, 1.0f);
    play->objBottom = bottom;
    const bool narrowTop = !layout.isTopBarFull();
    // A column shares its height with the coins and the time when the top bar can't hold them.
    const float step = narrowTop && layout.itemsAtSide
                           ? std::min(PlayLayout::kItemStep, (r.height / layout.barScale - 40.0f) / 5.0f)
                           : PlayLayout::kItemStep;
    if (narrowTop) {
        // A narrow top bar: the coins at this bar's one end, the time left at the other.
        // (In a column the coins keep clear of the hint's badge, inside the column's ends.)
        const float reach = layout.itemsAtSide
                                ? std::min(2.25f * step, r.height / layout.barScale / 2 - 45.0f)
                                : r.width / layout.barScale / 2 - 100.0f;
        const Vector3 first = layout.itemsAtSide ? Vector3(0.0f, reach, 0.0f) : Vector3(-reach, 0.0f, 0.0f);
        ui.node("coin_slot", bottom, first);
        if (TimeBarLook* look = play->timeBar->node().getBehaviour<TimeBarLook>())
            look->timeText = addTimePlate(ui, bottom, -first, 1.0f);
    }
    struct Item {
        const char* name;
        const char* icon;
        ItemController::ItemType type;
        std::function<void()> fn;
        float at;
    };
    // A row along the bottom edge, or a column down the right edge, hint first.
    Item items[] = {
        {"btn_hint", "icon_hint", ItemController::ItemType::hint, [map] { map->Hint(); }, -1.0f},
        {"btn_random", "icon_shuffle", ItemController::ItemType::random, [play] { play->ItemRandomMap(); },
         0.0f},
        {"btn_MagicWand", "icon_wand", ItemController::ItemType::magicWand,
         [play] { play->ItemMagicWandMap(); }, 1.0f},
    };
    for (Item& it : items) {
        Vector3 at =
            layout.itemsAtSide ? Vector3(0.0f, -it.at * step, 0.0f) : Vector3(it.at * step, 0.0f, 0.0f);
        Node* b = ui.iconButton(it.name, bottom, it.icon, at, it.fn);
        // The count rides on a round badge at the button's top right, as on a phone's app icons,
        // clear of the icon's square.
        ui.image("badge", b, "builtin/circle", {kBadgeAt.x, kBadgeAt.y, 0.0f}, {kBadgeSide, kBadgeSide, 0},
                 Colour::fromBytes(236, 120, 84));
        Node* count = ui.text("count", b, "0", {kBadgeAt.x, kBadgeAt.y, 0.0f}, 24, Colour::white());
        count->addBehaviour<ItemController>(it.type);
        if (it.type == ItemController::ItemType::hint) map->btn_hint = b;
        if (it.type == ItemController::ItemType::magicWand) {
            play->btn_MagicWand = b;
            addWandArmedLook(*b, map);
        }
    }
    // The guidance pointer stands on the board, in the board's own units: a glowing ring over the
    // tile to touch. The line of text under the board says what to do while guidance is on.
    Node* pointer = ui.e.createNode("tutorialObj", &map->node());
    Node* ringNode = ui.e.createNode("ring", pointer);
    ringNode->addBehaviour<CentreOnPointedTile>();
    ringNode->addBehaviour<Pulse>();
    Sprite& ring = ringNode->add<Sprite>();
    ring.picture = "select_ring";
    ring.size = Vector3(68.0f, 68.0f, 0.0f);  // a little over the largest cell the layout makes
    ring.sortingLayer = "Item";
    ring.sortingOrder = 2500;
    pointer->setActive(false);
    map->tutorialObj = pointer;
    // It stands where the item row will be once guidance is over.
    Node* hint = ui.text("tutorialHint", canvas, "Touch the glowing tile, then its twin",
                         {r.x + r.width / 2, r.y + r.height / 2, 0.0f}, 28);
    hint->localScale = Vector3(layout.barScale, layout.barScale, 1.0f);
    hint->get<Text>()->enabled = map->tutorialFlag() == 0;
    // On a plate, like the top bar's texts, so it reads over any background.
    Image& back = hint->add<Image>();
    back.picture = "builtin/panel";
    back.size = Vector3(600.0f, 58.0f, 0.0f);
    back.colour = ui_look::kPlate;
    back.enabled = hint->get<Text>()->enabled;
    hint->addBehaviour<GuidanceLine>(map);
}

// The end and offer panels are modal: while one is up, a cover under it catches every touch, so the
// board, the item bar and the pause button stay still as under the pause panel.
class ModalCover : public Behaviour {
  public:
    std::vector<NodeRef> panels;
    void update() override {
        bool up = false;
        for (const NodeRef& p : panels) up = up || (p && p->activeInHierarchy());
        if (Image* i = node().get<Image>()) i->enabled = up;
    }
};

Node* buildModalCover(Ui& ui, Node* canvas) {
    Node* cover = ui.image("modalCover", canvas, "builtin/panel", {}, {6000.0f, 6000.0f, 0.0f},
                           Colour::fromBytes(34, 40, 56, 120));
    Image* i = cover->get<Image>();
    i->raycastTarget = true;
    i->enabled = false;
    cover->addBehaviour<ModalCover>();
    return cover;
}

void buildResult(Ui& ui, Node* canvas, Map* map) {
    MapPlay* play = MapPlay::of(*map);
    play->pn_win = ui.panel("pn_win", canvas, "Level complete!", {640.0f, 520.0f, 0.0f});
    play->pn_champion = ui.panel("pn_champion", canvas, "Champion!", {640.0f, 520.0f, 0.0f});
    Node* rb = ui.node("ResultBar", canvas, {});
    ResultBar* bar = rb->addBehaviour<ResultBar>();
    bar->map = map;
    Node* stars = ui.node("starBar", rb, {0.0f, 130.0f, 0.0f});
    stars->add<Animator>();
    stars->addBehaviour<StarLighting>();
    for (int k = 0; k < 3; ++k)
        ui.image(("Star" + std::to_string(k + 1)).c_str(), stars, "star_full", {(k - 1) * 80.0f, 0.0f, 0.0f},
                 {64, 64, 0});
    bar->starBar = stars;
    bar->txtTime = ui.text("txtTime", rb, "0", {0.0f, 60.0f, 0.0f}, 48);
    bar->txtLevel = ui.text("txtLevel", rb, "Level: 1", {-140.0f, 10.0f, 0.0f}, 28);
    bar->txtBest = ui.text("txtBest", rb, "Best: 0", {140.0f, 10.0f, 0.0f}, 28);
    Node* rewards = ui.node("rewards", rb, {0.0f, -45.0f, 0.0f});
    ui.image("icon_hint", rewards, "icon_hint", {-230.0f, 0.0f, 0.0f}, {40, 40, 0});
    bar->txtHint = ui.text("txtHint", rewards, "+0", {-180.0f, 0.0f, 0.0f}, 28);
    ui.image("icon_shuffle", rewards, "icon_shuffle", {-100.0f, 0.0f, 0.0f}, {40, 40, 0});
    bar->txtRandom = ui.text("txtRandom", rewards, "+0", {-50.0f, 0.0f, 0.0f}, 28);
    ui.image("icon_coin", rewards, "icon_coin", {30.0f, 0.0f, 0.0f}, {40, 40, 0});
    bar->txt_coinsReward = ui.text("txt_coinsReward", rewards, "0", {80.0f, 0.0f, 0.0f}, 28);
    bar->obj_life = ui.node("obj_life", rewards, {170.0f, 0.0f, 0.0f});
    ui.image("icon_heart", bar->obj_life, "icon_heart", {-20.0f, 0.0f, 0.0f}, {40, 40, 0});
    bar->txt_life = ui.text("txt_life", bar->obj_life, "+  0", {30.0f, 0.0f, 0.0f}, 28);
    Node* group = ui.node("gr_btn_win", rb, {0.0f, -170.0f, 0.0f});
    bar->btnNext = ui.button("btnNext", group, "Next", {170.0f, 0.0f, 0.0f}, [map] { map->nextLevel(); });
    bar->btnReplay =
        ui.button("btnReplay", group, "Replay", {-170.0f, 0.0f, 0.0f}, [play] { play->ButtonReplay(); });
    ui.iconButton("btnLevel", group, "icon_home", {0.0f, 0.0f, 0.0f}, [play] { play->ButtonLevel(); });
    bar->gr_btn_win = group;
    rb->setActive(false);
    play->resultBar = bar;
}

void buildPanels(Ui& ui, Node* canvas, Map* map) {
    MapPlay* play = MapPlay::of(*map);
    // The pause panel (pn_Setting) comes from the screens layer, through a scene extension.
    Node* classic = ui.panel("pn_replay_classic", canvas, "Restart the run?", {560.0f, 320.0f, 0.0f});
    ui.button("btnYes", classic, "Restart", {-130.0f, -60.0f, 0.0f}, [play] { play->ButtonReplayClassic(); });
    ui.button("btnNo", classic, "Back", {130.0f, -60.0f, 0.0f}, [play] { play->ButtonResume(); });
    play->pn_replay_classic = classic;

    Node* fail = ui.panel("pn_LeveFail", canvas, "Level failed");
    play->txt_fail_score = ui.text("txt_score", fail, "0", {0.0f, 40.0f, 0.0f}, 40);
    ui.text("txt_label", fail, "Score", {0.0f, 90.0f, 0.0f}, 28, ui_look::kMuted);
    ui.button("btnReplay", fail, "Replay", {-130.0f, -110.0f, 0.0f}, [play] { play->ButtonReplayFail(); });
    ui.button("btnLevel", fail, "Levels", {130.0f, -110.0f, 0.0f}, [play] { play->ButtonLevel(); });
    play->pn_LeveFail = fail;

    Node* time = ui.panel("pn_OutOfTime", canvas, "Out of time");
    ui.image("icon", time, "icon_clock", {0.0f, 80.0f, 0.0f}, {96, 96, 0});
    ui.text("txt_ask", time, "Thirty more seconds to finish?", {0.0f, 5.0f, 0.0f}, 28);
    ui.button("btn30s", time, "+30s", {-130.0f, -110.0f, 0.0f}, [play] { play->Button30s(); });
    ui.button(
        "btnCancel", time, "No thanks", {130.0f, -110.0f, 0.0f}, [play] { play->ButtonCancel(); },
        {220.0f, 72.0f, 0.0f}, ui_look::kButtonAlt);
    play->pn_OutOfTime = time;

    Node* life = ui.panel("pn_OutOfLife", canvas, "No shuffle left");
    ui.image("icon", life, "icon_shuffle", {0.0f, 80.0f, 0.0f}, {96, 96, 0});
    ui.text("txt_ask", life, "One more life to shuffle the board?", {0.0f, 5.0f, 0.0f}, 28);
    ui.button("btn1Life", life, "+1 Life", {-130.0f, -110.0f, 0.0f}, [play] { play->Button1Life(); });
    ui.button(
        "btnCancel", life, "No thanks", {130.0f, -110.0f, 0.0f}, [play] { play->ButtonCancel(); },
        {220.0f, 72.0f, 0.0f}, ui_look::kButtonAlt);
    play->pn_OutOfLife = life;

    Node* offer = ui.panel("pn_1LifeOr30s", canvas, "", {560.0f, 380.0f, 0.0f});
    play->txt_offer_title = offer->find("title");
    ui.image("icon_coin", offer, "icon_coin", {-40.0f, 40.0f, 0.0f}, {48, 48, 0});
    play->txt_offer_price = ui.text("txt_price", offer, "5", {20.0f, 40.0f, 0.0f}, 40);
    ui.button("btnBuy", offer, "Buy", {-130.0f, -60.0f, 0.0f}, [play] { play->ButtonBuyCoin(); });
    ui.button("btnVideo", offer, "Watch", {130.0f, -60.0f, 0.0f}, [play] { play->ButtonShowAdsReward(); });
    ui.button(
        "btnCancel", offer, "Cancel", {0.0f, -140.0f, 0.0f}, [play] { play->ButtonCancel(); },
        {220.0f, 72.0f, 0.0f}, ui_look::kButtonAlt);
    play->pn_1LifeOr30s = offer;

    Node* ice = ui.panel("pn_continue_die_froze", canvas, "Frozen!");
    ui.text("txt_price", ice, "Continue for 100 coins", {0.0f, 60.0f, 0.0f}, 32);
    ui.button("btnBuy", ice, "Buy", {-130.0f, -40.0f, 0.0f},
              [play] { play->ButtonBuyCoinContinueClassic(); });
    ui.button("btnVideo", ice, "Watch", {130.0f, -40.0f, 0.0f}, [play] { play->ButtonContinueClassic(); });
    ui.button(
        "btnCancel", ice, "No thanks", {0.0f, -130.0f, 0.0f}, [play] { play->ButtonCancelContinueClassic(); },
        {220.0f, 72.0f, 0.0f}, ui_look::kButtonAlt);
    play->pn_continue_die_froze = ice;
}

}  // namespace

void buildPlayScene(Engine& e, Node& root, const Resources& resources) {
    Ui ui{e};
    // The board lives in the world under its own node; the camera stays at its play view.
    int bg = (std::max(1, PlayModes::currentLevel) - 1) % 14 + 1;
    ui.backdrop(root, "Bg/" + std::to_string(bg));

    Node* mapNode = ui.node("Map", &root, {});
    Map* map = mapNode->addBehaviour<Map>();
    PathSystem* path = mapNode->addBehaviour<PathSystem>();
    LogicLevel* logic = mapNode->addBehaviour<LogicLevel>();
    map->pathSystem = path;
    path->mapCS = map;
    path->map = mapNode;
    logic->map = map;
    logic->resources = &resources;
    map->logicLevel = logic;
    LogicLevelPlay* levelPlay = mapNode->addBehaviour<LogicLevelPlay>();
    levelPlay->logic = logic;
    // The play screen's board follows the levels' rules and the level's life cycle.
    auto rules = std::make_unique<MapPlay>(*map);
    MapPlay* play = rules.get();
    play->logicLevelPlay = levelPlay;
    map->setRules(std::move(rules));
    play->isPlayScreen = true;
    play->fill.configureKobbleTypes(PlayModes::modePlay);

    // The board fills the world between the top bar and the item buttons, inside the safe area.
    // The guidance line takes the item row's place, so while it shows the row stays at the bottom.
    const PlayLayout layout = PlayLayout::of(SafeFrame::of(e.screen()), map->tutorialFlag() != 0);
    const CanvasScaler scaler = e.canvasScaler();
    Vector3 low =
        e.camera().screenToWorldPoint(scaler.canvasToScreen(Vector3(layout.free.x, layout.free.y, 0.0f)));
    Vector3 high = e.camera().screenToWorldPoint(scaler.canvasToScreen(
        Vector3(layout.free.x + layout.free.width, layout.free.y + layout.free.height, 0.0f)));
    map->fitLeft = low.x;
    map->fitBottom = low.y;
    map->fitWidth = high.x - low.x;
    map->fitHeight = high.y - low.y;

    Node* canvas = ui.node("Canvas", &root, {});
    canvas->add<Canvas>();
    buildTopBar(ui, canvas, map, layout);
    buildItems(ui, canvas, map, layout);
    buildIceLossPointer(ui, map);
    // In the tree before every panel, so each panel and its buttons stay above it.
    Node* cover = buildModalCover(ui, canvas);
    buildResult(ui, canvas, map);
    buildPanels(ui, canvas, map);
    ModalCover* modal = cover->getBehaviour<ModalCover>();
    for (Node* p : {play->pn_win, play->pn_champion, &play->resultBar->node(), play->pn_replay_classic,
                    play->pn_LeveFail, play->pn_OutOfTime, play->pn_OutOfLife, play->pn_1LifeOr30s,
                    play->pn_continue_die_froze})
        modal->panels.emplace_back(p);

    // The run's state object of this screen: it hands the screen's objects to the game-wide statics.
    GameStatic* state = ui.node("GameStatic", &root, {})->addBehaviour<GameStatic>();
    GameStatic::SceneObjects& o = state->objects;
    o.map = map;
    o.logicLevel = logic;
    o.timeBar = play->timeBar;
    o.canvas = canvas;
    if (Node* b = canvas->find("objBottom/btn_hint/count")) o.itemHint = b->getBehaviour<ItemController>();
    if (Node* b = canvas->find("objBottom/btn_random/count"))
        o.itemRandom = b->getBehaviour<ItemController>();
    state->publish();
}

void registerPlayScene(Engine& e, const Resources& resources) {
    registerBoardPrefabs(e.prefabs());
    registerLevelPrefabs(e.prefabs());
    if (std::find(e.sortingLayers.begin(), e.sortingLayers.end(), "Item") == e.sortingLayers.end())
        e.sortingLayers.push_back("Item");
    const Resources* res = &resources;
    e.scenes().registerScene(kPlaySceneName,
                             [res](Engine& engine, Node& root) { buildPlayScene(engine, root, *res); });
}
