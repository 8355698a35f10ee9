// The mission list: buttons from stored progress, paged by a ScrollSnapRect, into "GamePlay" or "Main".
#include "screens/level_controller.h"

#include <algorithm>
#include <cmath>

#include "persistence/game_config.h"
#include "persistence/key_table.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/game_static.h"
#include "play/play_seams.h"
#include "screens/level_scroll_rect.h"
#include "screens/level_seams.h"
#include "screens/scroll_snap_rect.h"

namespace {

// Builds the mission screen and fills it with one button per level, whose look follows from the
// stored unlock count and star results. registerMissionList() has to run before the scene is
// loaded, since it registers both the scene and the button template that start() instantiates by
// name. buildMissionList() makes the canvas, the page nodes and the pager and hands them to the
// controller; start() then reads the progress and fills the pages. A tap passes the scroll view's
// drag check and reaches ButtonLevel(), which sets the shared level and mode before the play scene
// loads.
constexpr int kPerPage = 30;
constexpr int kPages = 5;  // the authored pages: 150 levels
// Six columns with thirty buttons a page make five rows. start() centres them by counting rows
// from 2 down to -2, so a change to either number needs that 2 changed as well.
constexpr int kColumns = 6;
constexpr float kColumnPitch = 160.0f;
constexpr float kRowPitch = 100.0f;
// With the pitches above, a full page covers 5 * 160 + 118 = 918 by 4 * 100 + 88 = 488 units,
// which fits inside the view size below.
constexpr Vector3 kButtonSize{118.0f, 88.0f, 0.0f};
constexpr float kViewCentreY = -18.0f;
// The sheet behind the grid: the page buttons at the sides stay outside it.
constexpr Vector3 kViewSize{1040.0f, 560.0f, 0.0f};

const Colour kGreen = Colour::fromBytes(120, 180, 160);
const Colour kPeach = Colour::fromBytes(236, 160, 120);
const Colour kMist = Colour::fromBytes(214, 219, 228);

// The next level to play breathes gently so the eye finds it on a full page.
class Breathe : public Behaviour {
  public:
    void update() override {
        float t = static_cast<float>(engine().time());
        // Swings between 0.955 and 1.045 once every 1.6 seconds. The scale is set afresh on each
        // update, so a scale given to this node elsewhere does not last.
        float k = 1.0f + 0.045f * std::sin(t * 6.2831853f / 1.6f);
        node().localScale = {k, k, 1.0f};
    }
};

Node* buildLevelButton(Engine& e, Node* parent) {
    UiBuilder ui{e};
    Node* n = ui.image("BtnLevel", parent, "builtin/panel", {}, kButtonSize, kGreen);
    n->add<Button>();
    UISelectLevel* level = n->addBehaviour<UISelectLevel>();
    level->txt_Level = ui.text("txt_Level", n, "1", {0.0f, 12.0f, 0.0f}, 38, Colour::white());
    level->img_Star = ui.node("img_Star", n, {0.0f, -26.0f, 0.0f});
    // showStrip() picks the stars by child index, so they must be the strip's first three
    // children, made from left to right.
    for (int k = 0; k < 3; ++k) {
        float lift = k == 1 ? 4.0f : 0.0f;  // the middle star a little higher, as on a medal
        ui.image(("Star" + std::to_string(k + 1)).c_str(), level->img_Star, "star_full",
                 {(k - 1) * 30.0f, lift, 0.0f}, {30.0f, 30.0f, 0.0f});
    }
    // Where a finished level shows its stars, a level not reached yet shows its lock.
    level->img_Lock = ui.image("img_Lock", n, "icon_lock", {0.0f, -24.0f, 0.0f}, {30.0f, 30.0f, 0.0f});
    return n;
}

void setText(Node* n, const std::string& s) {
    if (n)
        if (Text* t = n->get<Text>()) t->text = s;
}

}  // namespace

void UISelectLevel::ButtonLevel() {
    PlaySeams::buttonClick(engine().audio());
    LevelController::levelCurrent = id;
    // Mission play whatever way the list was reached: the play screen reads the chosen level only then.
    PlayModes::modePlay = PlayMode::mission;
    GameStatic::loadOldGameRegular();
    async = engine().scenes().loadAsync("GamePlay");
}

// Lights the first `lit` stars and darkens the rest: 2 gives lit, lit, dark. A missing strip, star
// or image is skipped.
void LevelController::showStrip(Node* strip, int lit) const {
    if (!strip) return;
    for (int k = 0; k < 3; ++k) {
        Node* star = strip->child(k);
        if (!star) continue;
        if (Image* i = star->get<Image>()) i->picture = k < lit ? starLit : starDark;
    }
}

void LevelController::start() {
    LevelSeams::musicBack(engine());
    engine().setTimeScale(1.0);

    // A damaged count below 1 would lock every level; the first level is always open.
    const int u = std::max(1, Save::getUnlockLevel());
    buttons_.clear();
    for (int i = 1; i <= GameConfig::num_level; ++i) {
        // A level with no stored result counts as 0 stars.
        const int s = Save::store().getInt(Keys::number_star_level.at(i), 0);
        // Levels count from 1 and pages from 0: level 30 gives 29 / 30 = 0, the first page, and
        // level 31 gives 30 / 30 = 1, the second.
        const std::size_t tab = static_cast<std::size_t>((i - 1) / kPerPage);
        // Past the last page a level has no place to go.
        Node* page = tab < lst_Tab.size() ? lst_Tab[tab] : nullptr;
        Node* n = engine().instantiate(prf_Btn_Level, page);
        if (!n) continue;
        n->localScale = Vector3::one();
        if (!page) n->setActive(false);
        // The place within the page, row by row from the top left. Level 8 has slot 7, so column 1
        // and row 1: x = (1 - 2.5) * 160 = -240 and y = (2 - 1) * 100 = 100.
        const int slot = (i - 1) % kPerPage;
        n->localPosition = {(slot % kColumns - (kColumns - 1) / 2.0f) * kColumnPitch,
                            (2 - slot / kColumns) * kRowPitch, 0.0f};
        UISelectLevel* button = n->getBehaviour<UISelectLevel>();
        if (!button) continue;
        // The promise that index 0 is level 1 holds only while no earlier level was skipped by one
        // of the checks above.
        buttons_.push_back(button);
        button->id = i;
        setText(button->txt_Level, std::to_string(i));

        Button* b = n->get<Button>();
        Image* back = n->get<Image>();
        auto look = [back](const LevelLook& l) {
            if (!back) return;
            back->picture = l.picture;
            back->colour = l.colour;
        };
        if (b) {
            // Copied to a local so the listener holds the scroll view itself and does not reach
            // through the controller.
            ScrollRect* sr = scroll;
            b->addListener([button, sr] {
                if (sr && sr->swallowsTap()) return;
                button->ButtonLevel();
            });
        }
        // u is the newest open level. With u = 5, levels 1 to 4 are shown as finished, 5 is the
        // next to play and 6 onwards are locked. A u beyond the last level leaves them all
        // finished and none breathing.
        if (button->img_Lock) button->img_Lock->setActive(i > u);
        if (i > u) {
            if (b) b->interactable = false;
            look(spr_Lock);
            if (button->img_Star) button->img_Star->setActive(false);
            if (Text* t = button->txt_Level ? button->txt_Level->get<Text>() : nullptr)
                t->colour = ui_look::kMuted;
        } else if (i == u) {
            if (b) b->interactable = true;
            look(spr_Unlock);
            if (button->img_Star) button->img_Star->setActive(false);
            n->addBehaviour<Breathe>();
        } else {
            if (b) b->interactable = true;
            look(spr_Complete);
            // The range check also guards the index into spr_Star: a stored 0, or a value such as
            // 4, hides the strip and the level stays playable.
            if (s >= 1 && s <= 3 && button->img_Star) {
                button->img_Star->setActive(true);
                showStrip(button->img_Star, spr_Star[s - 1]);
            } else if (button->img_Star) {
                button->img_Star->setActive(false);
            }
        }
    }
}

void LevelController::ButtonHome() {
    PlaySeams::buttonClick(engine().audio());
    engine().scenes().load("Main");
}

void registerMissionList(Engine& engine) {
    engine.prefabs().add(kLevelButtonPrefab, buildLevelButton);
    engine.scenes().registerScene(kLevelSceneName, buildMissionList);
}

void buildMissionList(Engine& e, Node& root) {
    UiBuilder ui{e};
    ui.backdrop(root, "Bg/2");

    Node* canvas = ui.node("Canvas", &root, {});
    canvas->add<Canvas>();

    // A soft sheet behind the grid keeps the numbers readable on any background.
    ui.image("Sheet", canvas, "builtin/panel", {0.0f, kViewCentreY, 0.0f}, kViewSize,
             ui_look::kPanel.withAlpha(0.72f));

    Node* header = ui.image("Header", canvas, "builtin/panel", {0.0f, 314.0f, 0.0f}, {340.0f, 72.0f, 0.0f},
                            ui_look::kPanel);
    ui.text("txt_Title", header, "Missions", {}, 40, ui_look::kInk);

    Node* view = ui.node("ScrollView", canvas, {0.0f, kViewCentreY, 0.0f});
    ScrollRect* scroll = view->addBehaviour<ScrollRect>();
    scroll->viewSize = kViewSize;
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->inertia = false;  // the pager glides on its own after a drag
    Node* content = ui.node("Content", view, {});
    scroll->content = content;

    Node* controllerNode = ui.node("LevelController", canvas, {});
    LevelController* c = controllerNode->addBehaviour<LevelController>();
    // start() works from these fields, so they have to be filled in before it runs.
    c->prf_Btn_Level = kLevelButtonPrefab;
    c->spr_Lock = {"builtin/panel", kMist};
    c->spr_Unlock = {"builtin/panel", kPeach};
    c->spr_Complete = {"builtin/panel", kGreen};
    c->scroll = scroll;
    const int pages = kPages;
    // Kept in page order because start() finds a level's page by its index in lst_Tab.
    for (int k = 0; k < pages; ++k)
        c->lst_Tab.push_back(ui.node(("Tab" + std::to_string(k + 1)).c_str(), content, {}));

    ScrollSnapRect* snap = view->addBehaviour<ScrollSnapRect>();
    snap->scrollRect = scroll;
    snap->startingPage = pages - 1;
    snap->unselectedPage = "builtin/circle";
    snap->selectedPage = "star_full";
    snap->unselectedPageSize = {18.0f, 18.0f, 0.0f};
    snap->selectedPageSize = {34.0f, 34.0f, 0.0f};
    Node* icons = ui.node("PageIcons", canvas, {0.0f, -322.0f, 0.0f});
    // Five dots 44 units apart, centred: x runs -88, -44, 0, 44, 88. The touch area of 40 is
    // larger than the 18 unit dot yet smaller than the spacing, so neighbours do not overlap.
    for (int k = 0; k < pages; ++k) {
        Node* icon = ui.image(("Page" + std::to_string(k + 1)).c_str(), icons, "builtin/circle",
                              {(k - (pages - 1) / 2.0f) * 44.0f, 0.0f, 0.0f}, snap->unselectedPageSize,
                              Colour::fromBytes(250, 214, 120));
        // Each dot is also a shortcut to its page.
        icon->add<Button>().hitSize = {40.0f, 40.0f, 0.0f};
        icon->get<Button>()->addListener([snap, k] { snap->MoveDownButton(k); });
    }
    snap->pageSelectionIcons = icons;

    // Both arrows are made without a handler and handed to the pager. Their inner edges lie at 574
    // - 38 = 536, just outside the sheet's edge at 520.
    snap->prevButton = ui.button("btn_Prev", canvas, "<", {-574.0f, kViewCentreY, 0.0f}, nullptr,
                                 {76.0f, 76.0f, 0.0f}, ui_look::kButton);
    snap->nextButton = ui.button("btn_Next", canvas, ">", {574.0f, kViewCentreY, 0.0f}, nullptr,
                                 {76.0f, 76.0f, 0.0f}, ui_look::kButton);
    for (Node* arrow : {snap->prevButton, snap->nextButton})
        if (Node* label = arrow->find("label")) label->get<Text>()->fontSize = 40;

    ui.iconButton("btn_Home", canvas, "icon_home", {-560.0f, 300.0f, 0.0f}, [c] { c->ButtonHome(); });
}
