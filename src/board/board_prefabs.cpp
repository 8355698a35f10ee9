// Builders of the board's templates and the small clips the tile animator plays.
#include "board/board_prefabs.h"

#include <cmath>

#include "board/board_feel.h"
#include "board/kobble.h"
#include "board/path_item.h"
#include "platform/engine.h"

namespace {
// Registers a builder for each board template: it makes a node under the given parent, adds its
// components and returns it. The animator clips are shared by the tile and the eaten picture. They
// compute scale and alpha afresh from t, taken as running from 0 to 1, and from the base scale
// found by baseScale, so replaying a clip does not build up drift. The sorting orders set here
// only make sense together with those Kobble gives the tiles.
constexpr float kTwoPi = 6.2831853f;

// Clips multiply this stored size instead of the node's live scale, which they overwrite
// themselves. A Kobble comes first, then a detached picture; a node with neither gives its current
// scale.
Vector3 baseScale(Node& n) {
    if (Kobble* k = n.getBehaviour<Kobble>()) return k->localScale;
    if (DetachedPicture* d = n.getBehaviour<DetachedPicture>()) return d->baseScale;
    return n.localScale;
}

// As a child of the tile, the plate moves and scales with it. At 1.12 units against a picture of
// 1, it shows a rim of 0.06 on each side.
void addPlate(Engine& e, Node* tile, const char* name, const char* picture, bool visible) {
    Node* plate = e.createNode(name, tile);
    Sprite& s = plate->add<Sprite>();
    s.picture = picture;
    s.size = Vector3(Kobble::kPlateOverPicture, Kobble::kPlateOverPicture, 0.0f);
    s.sortingLayer = "Item";
    plate->setActive(visible);
}

void addTileClips(Animator& a) {
    // A gentle pulse while a pair is hinted.
    a.addClip({"Hint", 0.8f, true, [](Node& n, float t) {
                   Vector3 b = baseScale(n);
                   // One full sine per loop: 1.12 at t = 0.25, 0.88 at 0.75, and 1 at both ends,
                   // so the loop has no jump.
                   float k = 1.0f + 0.12f * std::sin(t * kTwoPi);
                   n.localScale = Vector3(b.x * k, b.y * k, 1.0f);
               }});
    // The pulse can be cut off at any size, so the base scale is written back.
    a.addClip({"RemoveHint", 0.1f, false, [](Node& n, float) { n.localScale = baseScale(n); }});
    // A small pop, then shrinking and fading with its plate: long enough to see which pair went.
    a.addClip({"Dissapear", 0.25f, false, [](Node& n, float t) {
                   Vector3 b = baseScale(n);
                   // Both branches give 1.18 at t = 0.3. The scale then falls to 0.18, not zero;
                   // alpha, which reaches 0 at t = 1, hides the rest. At t = 0.7 the scale is
                   // about 0.61 and alpha 0.5.
                   float k = t < 0.3f ? 1.0f + 0.6f * t : 1.18f - 1.0f * (t - 0.3f) / 0.7f;
                   n.localScale = Vector3(b.x * k, b.y * k, 1.0f);
                   float alpha = t < 0.4f ? 1.0f : 1.0f - (t - 0.4f) / 0.6f;
                   if (Sprite* s = n.get<Sprite>()) s->colour.a = alpha;
                   // Depends on the child name given in the eaten picture's template; a node
                   // without such a child fades its picture alone.
                   if (Node* plate = n.find("plate"))
                       if (Sprite* s = plate->get<Sprite>()) s->colour.a = alpha;
               }});
}

Node* effect(Engine& e, Node* parent, const char* name, const char* templateName, Colour colour, float life) {
    Node* n = e.createNode(name, parent);
    ParticleBurst& p = n->add<ParticleBurst>();
    p.templateName = templateName;
    p.colour = colour;
    p.lifetime = life;
    return n;
}

// A pair's bursts: more sparks than the ice's (their path system sizes them to the cell).
Node* pairBurst(Engine& e, Node* parent, const char* name, Colour colour) {
    Node* n = effect(e, parent, name, "sparkle", colour, 0.5f);
    // Dereferenced unchecked because effect has just added the component.
    ParticleBurst& p = *n->get<ParticleBurst>();
    p.count = 14;
    return n;
}
}  // namespace

void registerBoardPrefabs(PrefabRegistry& prefabs) {
    prefabs.add("item", [](Engine& e, Node* parent) {
        Node* tile = e.createNode("item", parent);
        Sprite& s = tile->add<Sprite>();
        s.sortingLayer = "Item";
        s.size = Vector3(1.0f, 1.0f, 0.0f);
        // Kobble looks up the Animator on its own node in awake, so it is added before the
        // behaviour.
        addTileClips(tile->add<Animator>());
        Kobble* k = tile->addBehaviour<Kobble>();
        // All plates start hidden; Kobble shows the one that suits the tile's id and picture set.
        addPlate(e, tile, "backDefault", "plate_default", false);
        addPlate(e, tile, "backNew", "plate_new", false);
        addPlate(e, tile, "backKawai", "plate_kawai", false);
        addPlate(e, tile, "backBox", "plate_box", false);
        // These lookups must use the same names as the addPlate calls, or the pointers do not
        // reach their plates.
        k->backDefault = tile->find("backDefault");
        k->backNew = tile->find("backNew");
        k->backKawai = tile->find("backKawai");
        k->backBox = tile->find("backBox");
        Node* lock = e.createNode("lockFreeze", tile);
        Sprite& ls = lock->add<Sprite>();
        ls.picture = "lock";
        ls.size = Vector3(1.0f, 1.0f, 0.0f);
        ls.sortingLayer = "Item";
        lock->setActive(false);
        k->lockFreeze = lock;
        k->_sprites = Kobble::defaultPictureSet();
        return tile;
    });
    prefabs.add("Prefab/EatenPicture", [](Engine& e, Node* parent) {
        Node* n = e.createNode("eaten", parent);
        Sprite& s = n->add<Sprite>();
        s.sortingLayer = "Item";
        Node* plate = e.createNode("plate", n);
        plate->add<Sprite>().sortingLayer = "Item";
        addTileClips(n->add<Animator>());
        n->addBehaviour<DetachedPicture>();
        return n;
    });
    prefabs.add("Prefab/Select", [](Engine& e, Node* parent) {
        Node* n = e.createNode("Select", parent);
        Sprite& s = n->add<Sprite>();
        s.picture = "select_ring";
        s.size = Vector3(1.2f, 1.2f, 0.0f);
        s.sortingLayer = "Item";
        // Above the tiles and the ice: with 12 rows and 18 columns Kobble::setOrder peaks at 353,
        // and ice blocks sit at 1000.
        s.sortingOrder = 2000;
        return n;
    });
    prefabs.add("Prefab/ItemExplore", [](Engine& e, Node* parent) {
        return pairBurst(e, parent, "ItemExplore", Colour::fromBytes(255, 178, 40));
    });
    prefabs.add("Prefab/ItemExploreEnemy", [](Engine& e, Node* parent) {
        return pairBurst(e, parent, "ItemExploreEnemy", Colour::fromBytes(255, 150, 150));
    });
    prefabs.add("Prefab/IceBreakParticle", [](Engine& e, Node* parent) {
        return effect(e, parent, "IceBreakParticle", "shard", Colour::fromBytes(190, 230, 255), 2.0f);
    });
    prefabs.add("Prefab/Line", [](Engine& e, Node* parent) {
        Node* n = e.createNode("Line", parent);
        Line& l = n->add<Line>();
        // A bright core on a dark edge reads on light and dark backgrounds alike.
        l.colour = Colour::fromBytes(255, 232, 110);
        l.outlineColour = Colour::fromBytes(70, 30, 10, 230);
        l.outlineWidth = 1.5f;
        l.sortingLayer = "Item";
        // Above the selection ring's 2000, so the path stays visible across selected tiles.
        l.sortingOrder = 3000;
        n->addBehaviour<PathItem>();
        return n;
    });
}
