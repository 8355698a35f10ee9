// Kobble: picture and plate for the chosen tile set, scale to the cell, drawing order, visual states.
#include "board/kobble.h"

#include <cmath>

#include "board/map.h"
#include "persistence/custom_debug.h"
#include "persistence/save.h"
#include "platform/engine.h"

namespace {
// Tile pictures are drawn into a unit square; the node's scale sizes them to the cell.
constexpr float kPictureSize = 1.0f;

// Accepts null because a Kobble's plate pointers start out null.
Sprite* spriteOf(Node* n) {
    return n ? n->get<Sprite>() : nullptr;
}
void show(Node* n, bool visible) {
    if (n) n->setActive(visible);
}
}  // namespace

// Two names per kind plus three specials: the default 40 kinds give 83 names.
std::vector<std::string> Kobble::defaultPictureSet(int kinds) {
    std::vector<std::string> names;
    for (int n = 0; n < kinds; ++n) {
        names.push_back(pictureNameFor(n, Const::UI_DEFAULT_KOBBLE));
        names.push_back(pictureNameFor(n, Const::UI_DEFAULT_KAWAI));
    }
    names.insert(names.end(), {"brick", "Crate", "IceBox"});
    return names;
}

// Only the parity of the pack matters. The animal set counts from one and the other from zero, so
// id 0 is "animal (1)" or "0a".
std::string Kobble::pictureNameFor(int id, int pack) {
    if (pack % 2 == Const::UI_DEFAULT_KOBBLE) return "animal (" + std::to_string(id + 1) + ")";
    return std::to_string(id) + "a";
}

void Kobble::awake() {
    animator = node().get<Animator>();
    state = Const::STATE_NORMAL;
}

void Kobble::start() {
    animator = node().get<Animator>();
    if (Node* p = node().parent()) map = p->getBehaviourInParent<Map>();
    state = Const::STATE_NORMAL;
    // The shared set is replaced by each tile that starts with a non-empty list, so the last one
    // to start decides it.
    if (!_sprites.empty()) sprites = _sprites;
}

bool Kobble::isSpecial() const {
    return id == Const::STONE_FIXED_ID || id == Const::STONE_MOVING_ID || id == Const::FROZEN_FIXED_ID;
}

// Searches the tile's own list while the shared one is still empty, as it is before a tile has
// started.
std::optional<std::string> Kobble::GetSprite(const std::string& spriteName) const {
    const auto& set = sprites.empty() ? _sprites : sprites;
    for (const auto& s : set)
        if (s == spriteName) return s;
    return std::nullopt;
}

void Kobble::setPicture(const std::string& name) {
    Sprite& s = node().add<Sprite>();
    s.picture = name;
    s.size = Vector3(kPictureSize, kPictureSize, 0);
}

// backBox is left out: it belongs to the crate, and setInfo hides it separately.
void Kobble::hidePlates() {
    show(backDefault, false);
    show(backKawai, false);
    show(backNew, false);
}

void Kobble::placeAt(int row, int col, float x, float y, float z, Node* parent, const std::string& prefix) {
    POS = Vec2(row, col);
    // The parent is set before the position, which is local to it. A null parent leaves the node
    // where it hangs.
    if (parent) node().setParent(parent, false);
    node().localPosition = Vector3(x, y, z);
    node().name = prefix + std::to_string(row) + "_" + std::to_string(col);
}

void Kobble::setInfo(int id_, int row, int col, float pos_x, float pos_y, float pos_z, int width, int height,
                     Node* parent) {
    id = id_;
    placeAt(row, col, pos_x, pos_y, pos_z, parent, "kobble_clone_");
    // Must run before setOrder: it chooses the plate in back, and setOrder gives its order to that
    // plate.
    reloadUI();
    // Tiles need their drawing order from the first frame; the reload of the board refreshes it.
    setOrder();
    show(backBox, false);
}

std::string Kobble::reloadUI() {
    // Stones and ice look the same in every picture set, so they keep their picture and size.
    if (isSpecial()) return {};
    hidePlates();
    int pack = Save::getUsedPack();
    std::string name = pictureNameFor(id, pack);
    back = pack % 2 == Const::UI_DEFAULT_KOBBLE ? backNew : backDefault;
    show(back, true);
    // A name outside the set is still used as it is: with the default list that happens from id 40
    // up.
    setPicture(GetSprite(name).value_or(name));
    float cw = static_cast<float>(Map::CELL_WIDH), ch = static_cast<float>(Map::CELL_HEIGHT);
    // The picture takes 85% of the cell and its plate 1.12 times that, about 95%, which leaves a
    // thin gap between neighbours. For a cell of 100 that is 85 and 95.2.
    localScale = Vector3(std::fabs(cw * 0.85f / kPictureSize), std::fabs(-ch * 0.85f / kPictureSize), 1.0f);
    // The size is kept in localScale as well because the animator clips scale from that field.
    node().localScale = localScale;
    return name;
}

void Kobble::setSpecialInfo(int id_, int row, int col, float pos_x, float pos_y, float pos_z, int width,
                            int height, Node* parent) {
    id = id_;
    placeAt(row, col, pos_x, pos_y, pos_z, parent, "kobble_clone_");
    CustomDebug::Log("TEst vi tri " + std::to_string(pos_x) + ", " + std::to_string(pos_y) + ", " +
                     std::to_string(pos_z));
    // One cell, centred on it: the pictures are drawn centred, so no offset, and no overlap of the
    // neighbours.
    float sx = std::fabs(static_cast<float>(width) / kPictureSize),
          sy = std::fabs(-static_cast<float>(height) / kPictureSize);
    if (id == Const::STONE_FIXED_ID) {
        setPicture("brick");
    } else if (id == Const::STONE_MOVING_ID) {
        setPicture("Crate");
        hidePlates();
        show(backBox, true);
        // Ordering, tinting and selection reach the plate through back, so it has to name the
        // visible one.
        back = backBox;
        // Its plate is drawn a little over the picture: the plate, not the crate, fills the cell.
        sx /= kPlateOverPicture;
        // For a cell of 100 the crate is scaled to about 89.3, and its plate, 1.12 times larger,
        // comes to 100.
        sy /= kPlateOverPicture;
    } else if (id == Const::FROZEN_FIXED_ID) {
        setPicture("IceBox");
        // The setOrder call at the end returns early for ice, so this order stands.
        setSpecialOrder();
    } else {
        setPicture("");
    }
    localScale = Vector3(sx, sy, 1.0f);
    node().localScale = localScale;
    setOrder();
}

// Unlike the other overload, this one names the node with the caller's prefix, scales the crate to
// the full cell so that its plate reaches past it, and leaves the drawing order of stones as it
// was.
void Kobble::setSpecialInfo(int id_, const std::string& special_name, int row, int col, float pos_x,
                            float pos_y, float pos_z, int width, int height, Node* parent) {
    id = id_;
    placeAt(row, col, pos_x, pos_y, pos_z, parent, special_name);
    float sx = std::fabs(static_cast<float>(width) / kPictureSize);
    float sy = std::fabs(static_cast<float>(-height) / kPictureSize);
    if (id == Const::STONE_FIXED_ID) {
        setPicture("brick");
    } else if (id == Const::STONE_MOVING_ID) {
        setPicture("Crate");
        hidePlates();
        show(backBox, true);
        back = backBox;
    } else if (id == Const::FROZEN_FIXED_ID) {
        setPicture("IceBox");
        hidePlates();
        setSpecialOrder();
    } else {
        setPicture("");
    }
    localScale = Vector3(sx, sy, 1.0f);
    node().localScale = localScale;
}

void Kobble::updateInfo(Vec2 pos, float pos_x, float pos_y, float pos_z, float time_move) {
    POS = pos;
    // Follows the change of POS, from which the order is computed; the tile takes its new cell's
    // order at once, before the glide ends.
    setOrder();
    node().name = "kobble_clone_" + std::to_string(pos.R) + "_" + std::to_string(pos.C);
    // An earlier move still running would pull the tile towards its old target. This stops the
    // node's other tweens too.
    engine().tweens().cancelAll(&node());
    engine().tweens().moveLocal(&node(), Vector3(pos_x, pos_y, pos_z), time_move);
}

void Kobble::setOrder() {
    if (id == Const::FROZEN_FIXED_ID) return;
    int rows = Map::ins ? Map::ins->row : 12;
    // Each cell gets three consecutive orders: plate, picture, lock. With 12 rows, cell (1, 1)
    // gives (1 + 10 * 9) * 3 = 273, so 273 to 275; its right neighbour starts at 276 and (2, 1) at
    // 243. Lower row numbers and higher columns therefore draw over their neighbours.
    int b = (POS.C + (rows - 2) * (rows - POS.R - 2)) * 3;
    if (Sprite* s = spriteOf(back)) s->sortingOrder = b;
    if (Sprite* s = node().get<Sprite>()) s->sortingOrder = b + 1;
    if (Sprite* s = spriteOf(lockFreeze)) s->sortingOrder = b + 2;
}

void Kobble::setSpecialOrder() {
    if (Sprite* s = node().get<Sprite>()) s->sortingOrder = 1000;
}

void Kobble::setTint(int r, int g, int b, int a, const std::string& sortingLayer) {
    Colour c = Colour::fromBytes(r, g, b, a);
    // Only the picture and the current plate change; the lock and the selection ring keep their
    // colour and layer.
    for (Sprite* s : {node().get<Sprite>(), spriteOf(back)}) {
        if (!s) continue;
        s->colour = c;
        s->sortingLayer = sortingLayer;
    }
}

void Kobble::showSelectEffect() {
    // Selecting twice keeps one ring. The effect can be destroyed elsewhere, so a pointer that is
    // set does not prove it is still there.
    if (selectPaticle && !selectPaticle->isDestroyed()) return;
    selectPaticle = engine().instantiate("Prefab/Select", &node());
    if (selectPaticle) {
        selectPaticle->localPosition = Vector3::zero();
        selectPaticle->name = "Select";
    }
}

// The selection colours go on the plate, never over the creature: a tinted face is another animal.
void Kobble::Select() {
    if (Sprite* s = node().get<Sprite>()) s->colour = Colour::white();
    if (Sprite* s = spriteOf(back)) s->colour = kSelectedPlate;
    showSelectEffect();
}

void Kobble::SelectMagicWand() {
    if (Sprite* s = node().get<Sprite>()) s->colour = Colour::white();
    if (Sprite* s = spriteOf(back)) s->colour = kWandPlate;
    showSelectEffect();
    if (animator) {
        // The animator may have been switched off, so it is enabled before the trigger is set.
        animator->enabled = true;
        animator->setTrigger("Hint");
    }
}

// Also wipes a colour given by setTint. The hint pulse is not touched; RemoveHint deals with that.
void Kobble::DeSelect() {
    if (Sprite* s = node().get<Sprite>()) s->colour = Colour::white();
    if (Sprite* s = spriteOf(back)) s->colour = Colour::white();
    node().localRotation = 0.0f;
    if (selectPaticle) {
        if (!selectPaticle->isDestroyed()) selectPaticle->destroy();
        // Cleared so that the next selection makes a new ring.
        selectPaticle = nullptr;
    }
}

void Kobble::Hint() {
    if (animator) animator->setTrigger("Hint");
    isHint = true;
}

void Kobble::RemoveHint() {
    // An inactive tile returns here with isHint unchanged.
    if (!node().activeInHierarchy()) return;
    if (animator) animator->setTrigger("RemoveHint");
    isHint = false;
}
