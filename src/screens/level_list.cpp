// The second level list: items laid two to a column from stored progress, and the popup into play.
#include "screens/level_list.h"

#include <cmath>

#include "persistence/const.h"
#include "persistence/key_table.h"
#include "persistence/save.h"
#include "platform/engine.h"
#include "platform/ui_builder.h"
#include "play/game_static.h"
#include "play/play_seams.h"
#include "play/star.h"
#include "screens/level_scroll_rect.h"
#include "screens/level_seams.h"
#include "screens/timeout.h"

namespace {

// Builds a sideways scrolling level list in two rows, and a panel that shows the chosen level's
// best result before play. registerLevelList() has to run before the scene is loaded, since
// ListLevel::start() makes its items from the template registered there. A tap runs
// Level::choose(), which puts the level in ListLevel::CurrentLevel and opens the panel. Only
// LevelRank::play() copies that choice to LevelController::levelCurrent, so closing the panel
// leaves the play screen's level as it was.
constexpr Vector3 kItemSize{170.0f, 170.0f, 0.0f};
constexpr Vector3 kViewSize{1280.0f, 460.0f, 0.0f};
constexpr float kViewCentreY = -14.0f;
constexpr float kSwipeHintSeconds = 5.0f;

const Colour kGreen = Colour::fromBytes(120, 180, 160);
const Colour kMist = Colour::fromBytes(214, 219, 228);

// The child names are part of the contract: setLevel() looks up "Star1" to "Star3" by name, and
// ListLevel::start() looks up "Back" and "Lock". The Button sits on "Back", not on the item's own
// node, and is reached through item->button.
Node* buildItem(Engine& e, Node* parent) {
    UiBuilder ui{e};
    Node* n = ui.node("ItemLevel", parent, {});
    Level* item = n->addBehaviour<Level>();
    Node* back = ui.image("Back", n, "builtin/panel", {}, kItemSize, kGreen);
    back->add<Button>();
    item->button = back;
    item->gray = {"builtin/panel", kMist};
    item->txtLevel = ui.text("txtLevel", n, "1", {0.0f, 18.0f, 0.0f}, 56, Colour::white());
    Node* lock = ui.image("Lock", n, "icon_lock", {64.0f, 64.0f, 0.0f}, {36.0f, 36.0f, 0.0f});
    lock->setActive(false);
    // Each star starts lit, with its dark picture hidden; setLevel() switches off the ones not
    // earned.
    for (int k = 0; k < 3; ++k) {
        Node* s = ui.node(("Star" + std::to_string(k + 1)).c_str(), n,
                          {(k - 1) * 40.0f, k == 1 ? -40.0f : -36.0f, 0.0f});
        Star* star = s->addBehaviour<Star>();
        star->on = ui.image("on", s, "star_full", {}, {40.0f, 40.0f, 0.0f});
        star->off = ui.image("off", s, "star_empty", {}, {40.0f, 40.0f, 0.0f});
        star->off->setActive(false);
    }
    return n;
}

Star* starOf(Node& item, const char* name) {
    Node* n = item.find(name);
    return n ? n->getBehaviour<Star>() : nullptr;
}

}  // namespace

void Level::setLevel(int n) {
    level = n;
    if (txtLevel)
        if (Text* t = txtLevel->get<Text>()) t->text = std::to_string(n);
    star = Save::store().getInt(Keys::number_star_level.at(n), 0);
    // The tests build on each other: 3 stars switch nothing off, 2 switch off the third, 1 the
    // third and second, 0 all three. Nothing is switched on again here, so this expects a freshly
    // made item.
    if (star <= 2)
        if (Star* s = starOf(node(), "Star3")) s->SetActive(false);
    if (star <= 1)
        if (Star* s = starOf(node(), "Star2")) s->SetActive(false);
    if (star <= 0)
        if (Star* s = starOf(node(), "Star1")) s->SetActive(false);
}

void Level::choose() {
    PlaySeams::buttonClick(engine().audio());
    // Must be set before the panel opens, because showWithoutDownload() reads it for the title and
    // the stars. Without a panel the choice is still kept, but nothing opens.
    ListLevel::CurrentLevel = level;
    if (LevelRank::ins) LevelRank::ins->showWithoutDownload();
}

void ListLevel::start() {
    PreferenceStore& store = Save::store();
    // When nothing is stored yet, the member's initial value is written out, so later visits find
    // the key.
    if (store.hasKey(Keys::level_lock.name)) {
        level_lock = store.getInt(Keys::level_lock.name, Keys::level_lock.absent);
    } else {
        store.setInt(Keys::level_lock.name, level_lock);
        store.flush();
    }

    const int count = GameConfig::num_level;
    // The sample item sets the size and the first place. Without one, items use kItemSize and
    // start from the origin.
    Vector3 size = kItemSize;
    Vector3 origin;
    if (DEFAULT_POSITON) {
        if (Image* i = DEFAULT_POSITON->get<Image>()) size = i->size;
        origin = DEFAULT_POSITON->localPosition;
    }
    // A column is w + 20 wide and a row h + 50 high. With the sample built below, 170 square at
    // (115, 110), level 4 goes to column (4 - 1) / 2 = 1, so x = 115 + 190 = 305, and to the lower
    // row, y = 110 - 220 = -110.
    const float w = size.x, h = size.y;
    if (scrollRect) {
        // Adding 1 before halving gives an odd last level a column of its own: 5 levels need 3
        // columns, so the width is 10 + 190 * 3 = 580.
        scrollRect->contentSize = {10.0f + (w + 20.0f) * static_cast<float>((count + 1) / 2),
                                   scrollRect->contentSize.y, 0.0f};
        // Opens the list near the player's progress: with 100 levels and level_lock at 32 the
        // position is 30 / 100 = 0.3. The cast keeps this from being a whole-number division.
        scrollRect->setHorizontalNormalizedPosition(static_cast<float>(level_lock - 2) /
                                                    static_cast<float>(count));
    }

    items_.clear();
    for (int n = 1; n <= count; ++n) {
        Node* itemNode = engine().instantiate(levelPrefab, panel);
        if (!itemNode) continue;
        Level* item = itemNode->getBehaviour<Level>();
        if (!item) continue;
        items_.push_back(item);
        item->scroll = scrollRect;
        item->setLevel(n);
        // Odd levels on the top row, even ones under them: two levels to a column.
        itemNode->localPosition = {origin.x + std::floor((w + 20.0f) * static_cast<float>((n - 1) / 2)),
                                   origin.y + (h + 50.0f) * static_cast<float>(n % 2 - 1), 0.0f};
        itemNode->localScale = Vector3::one();
        Button* b = item->button ? item->button->get<Button>() : nullptr;
        if (b) {
            // A drag that ends on an item must not open the panel, so the scroll view is asked
            // first.
            b->addListener([item] {
                if (item->scroll && item->scroll->swallowsTap()) return;
                item->choose();
            });
        }
        // level_lock is the first locked level, not the last open one: at 5, levels 1 to 4 are
        // open. The mission list's unlock count differs, since there the level equal to the count
        // can be played.
        if (n >= level_lock) {
            if (Node* back = itemNode->find("Back"))
                if (Image* i = back->get<Image>()) {
                    i->picture = item->gray.picture;
                    i->colour = item->gray.colour;
                }
            if (Node* lock = itemNode->find("Lock")) lock->setActive(true);
            if (item->txtLevel)
                if (Text* t = item->txtLevel->get<Text>()) t->colour = ui_look::kMuted;
            // With debugKey set, locked items still look locked but can be tapped.
            if (!debugKey && b) b->interactable = false;
        }
    }
    // The sample serves only as a measure, so it is hidden once the items are placed.
    if (DEFAULT_POSITON) DEFAULT_POSITON->setActive(false);

    if (GameStatic::canShowRatePopup && Save::getRateStatus() == Const::STATUS_RATE_REMIND)
        GameStatic::canShowRatePopup = false;
}

void ListLevel::update() {
    // The back key counts for as long as it is held, so the scene check keeps this from loading
    // again once another scene is active.
    if (engine().input().backHeld() && engine().scenes().activeScene() == kLevelListSceneName)
        engine().scenes().load("Main");
}

void LevelRank::showWithoutDownload() {
    LevelSeams::show(node());
    if (level)
        if (Text* t = level->get<Text>()) t->text = "Level " + std::to_string(ListLevel::CurrentLevel);
    if (background) background->setActive(true);
    // The best result so far, as a reminder of what is left to win.
    const int best = Save::store().getInt(Keys::number_star_level.at(ListLevel::CurrentLevel), 0);
    // Without a star strip the loop does not run at all. A best result of 2 lights the first two
    // children and leaves the third dark.
    for (int k = 0; stars && k < 3; ++k)
        if (Node* s = stars->child(k))
            if (Image* i = s->get<Image>()) i->picture = k < best ? "star_full" : "star_empty";
}

void LevelRank::hidePopup() {
    LevelSeams::hide(node());
    if (background) background->setActive(false);
}

void LevelRank::play() {
    // The list's choice becomes the mission level the play screen starts.
    LevelController::levelCurrent = ListLevel::CurrentLevel;
    // The level and the mode are both set before the load, so the play screen starts with the new
    // choice.
    PlayModes::modePlay = PlayMode::mission;
    LevelSeams::loadGamePlay(engine());
    LevelSeams::musicFromStart(engine());
}

void registerLevelList(Engine& engine) {
    engine.prefabs().add(kLevelItemPrefab, buildItem);
    engine.scenes().registerScene(kLevelListSceneName, buildLevelList);
}

void buildLevelList(Engine& e, Node& root) {
    UiBuilder ui{e};
    ui.backdrop(root, "Bg/5");

    Node* canvas = ui.node("Canvas", &root, {});
    canvas->add<Canvas>();

    ui.image("Band", canvas, "builtin/panel", {0.0f, kViewCentreY, 0.0f}, {1400.0f, 500.0f, 0.0f},
             ui_look::kPanel.withAlpha(0.6f));
    Node* header = ui.image("Header", canvas, "builtin/panel", {0.0f, 314.0f, 0.0f}, {340.0f, 72.0f, 0.0f},
                            ui_look::kPanel);
    ui.text("txt_Title", header, "Levels", {}, 40, ui_look::kInk);
    // Said once per visit: it goes by itself once there was time to read it.
    Node* hint =
        ui.text("txt_Hint", canvas, "Swipe to see more levels", {0.0f, -292.0f, 0.0f}, 26, ui_look::kInk);
    hint->addBehaviour<TimeoutDisable>()->TIME_OUT = kSwipeHintSeconds;

    Node* view = ui.node("ScrollView", canvas, {0.0f, kViewCentreY, 0.0f});
    ScrollRect* scroll = view->addBehaviour<ScrollRect>();
    scroll->viewSize = kViewSize;
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = ScrollRect::Movement::Clamped;
    Node* content = ui.node("Content", view, {});
    scroll->content = content;
    // The sample item: the first column's top place, 20 units in from the content's left edge.
    Node* sample = ui.image("DEFAULT_POSITON", content, "builtin/panel",
                            {30.0f + kItemSize.x / 2, 110.0f, 0.0f}, kItemSize, kGreen);

    Node* listNode = ui.node("ListLevel", canvas, {});
    ListLevel* list = listNode->addBehaviour<ListLevel>();
    list->DEFAULT_POSITON = sample;
    list->panel = content;
    list->levelPrefab = kLevelItemPrefab;
    list->scrollRect = scroll;

    // Captures the engine and not the local builder, which is gone by the time the button is
    // touched.
    ui.iconButton("btn_Home", canvas, "icon_home", {-560.0f, 300.0f, 0.0f}, [&e] {
        PlaySeams::buttonClick(e.audio());
        e.scenes().load("Main");
    });

    // The popup: a cover that catches every touch, a dimming veil and the panel itself.
    Node* cover = ui.node("LevelRankCover", canvas, {});
    Node* veil = ui.image("Veil", cover, "", {}, {4000.0f, 4000.0f, 0.0f}, Colour(0.12f, 0.14f, 0.2f, 0.45f));
    veil->get<Image>()->raycastTarget = true;
    // The veil is switched apart from the panel: showWithoutDownload() turns it on and hidePopup()
    // turns it off.
    veil->setActive(false);
    Node* panelNode =
        ui.image("LevelRank", cover, "builtin/panel", {}, {520.0f, 360.0f, 0.0f}, ui_look::kPanel);
    panelNode->get<Image>()->raycastTarget = true;
    LevelRank* rank = panelNode->addBehaviour<LevelRank>();
    rank->background = veil;
    rank->level = ui.text("txt_Level", panelNode, "Level 1", {0.0f, 112.0f, 0.0f}, 48, ui_look::kInk);
    rank->stars = ui.node("Stars", panelNode, {0.0f, 36.0f, 0.0f});
    // Made from left to right, since showWithoutDownload() lights them by child index.
    for (int k = 0; k < 3; ++k)
        ui.image(("Star" + std::to_string(k + 1)).c_str(), rank->stars, "star_empty",
                 {(k - 1) * 64.0f, k == 1 ? 8.0f : 0.0f, 0.0f}, {58.0f, 58.0f, 0.0f});
    ui.text("txt_Ready", panelNode, "Clear the board before time runs out", {0.0f, -32.0f, 0.0f}, 24,
            ui_look::kMuted);
    ui.button(
        "btn_Play", panelNode, "Play", {0.0f, -108.0f, 0.0f}, [rank] { rank->play(); }, {240.0f, 80.0f, 0.0f},
        Colour::white());
    ui.iconButton(
        "btn_Close", panelNode, "icon_close", {214.0f, 134.0f, 0.0f}, [rank] { rank->hidePopup(); }, 60.0f);
    cover->setActive(false);
    scroll->blocker = cover;
}
