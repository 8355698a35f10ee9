// The board's answers on screen: detached removal pictures, rising points, refused-pair shakes, glides.
#include "board/board_feel.h"

#include <cmath>
#include <string>

#include "board/kobble.h"
#include "platform/engine.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
// A deep orange reads over the light tiles and the dark backgrounds alike.
constexpr Colour kScoreColour = Colour::fromBytes(245, 112, 18);
// Above every tile and the selection ring, under the connecting line.
constexpr int kEatenOrder = 2100;

Sprite* spriteOf(Node* n) {
    return n ? n->get<Sprite>() : nullptr;
}

// Rises and fades; the text's own colour keeps its hue.
class RisingText : public Behaviour {
  public:
    float age = 0.0f;
    float rise = 22.0f;
    Vector3 from;
    void update() override {
        age += engine().deltaTime();
        float t = std::min(1.0f, age / board_feel::kScorePopLife);
        node().localPosition = from + Vector3(0.0f, rise * (1.0f - (1.0f - t) * (1.0f - t)), 0.0f);
        if (Text* txt = node().get<Text>()) txt->colour.a = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
        if (t >= 1.0f) node().destroy();
    }
};

// A short wobble of the tile's picture; with `flash` its plate glows red meanwhile.
class RefusedShake : public Behaviour {
  public:
    float age = 0.0f;
    bool flash = false;
    void update() override {
        age += engine().deltaTime();
        float t = std::min(1.0f, age / board_feel::kRefusedShakeLife);
        node().localRotation = 14.0f * (1.0f - t) * std::sin(t * 3.0f * kTwoPi);
        Kobble* k = node().getBehaviour<Kobble>();
        Sprite* plate = k ? spriteOf(k->back) : nullptr;
        // A tile touched again meanwhile shows its selection, not the flash.
        bool selected = k && k->selectPaticle;
        if (flash && plate && !selected)
            plate->colour =
                t < 1.0f ? Colour(1.0f, 0.45f + 0.55f * t, 0.45f + 0.55f * t, 1.0f) : Colour::white();
        if (t >= 1.0f) {
            node().localRotation = 0.0f;
            enabled = false;
        }
    }
};
}  // namespace

void DetachedPicture::update() {
    timeToLive -= engine().deltaTime();
    // A small twist as it goes; tilted, the renderer also skips making a sized copy of the
    // picture for every frame of the shrink.
    node().localRotation = 25.0f * (1.0f - std::max(0.0f, timeToLive) / board_feel::kEatenPictureLife);
    if (timeToLive <= 0.0f) node().destroy();
}

namespace board_feel {

Node* detachEatenPicture(Engine& e, const Kobble& tile) {
    Node* copy = e.instantiate("Prefab/EatenPicture", tile.node().parent());
    if (!copy) return nullptr;
    copy->name = "eaten_" + std::to_string(tile.POS.R) + "_" + std::to_string(tile.POS.C);
    copy->localPosition = tile.node().localPosition;
    copy->localScale = tile.localScale;
    if (DetachedPicture* d = copy->getBehaviour<DetachedPicture>()) d->baseScale = tile.localScale;
    const Sprite* from = tile.node().get<Sprite>();
    if (Sprite* s = copy->get<Sprite>(); s && from) {
        s->picture = from->picture;
        s->size = from->size;
        s->sortingOrder = kEatenOrder + 1;
    }
    const Sprite* plateFrom = spriteOf(tile.back);
    Node* plate = copy->find("plate");
    if (Sprite* p = spriteOf(plate); p && plateFrom) {
        p->picture = plateFrom->picture;
        p->size = plateFrom->size;
        p->sortingOrder = kEatenOrder;
    } else if (plate) {
        plate->setActive(false);
    }
    if (Animator* a = copy->get<Animator>()) a->setTrigger("Dissapear");
    return copy;
}

namespace {
// "+N" rising from `at` in `parent`, `fontSize` high, `rise` units up over its life.
Node* risingPoints(Engine& e, Node* parent, Vector3 at, int points, int fontSize, float rise) {
    Node* n = e.createNode("score_pop", parent);
    Text& t = n->add<Text>();
    t.text = "+" + std::to_string(points);
    t.fontSize = fontSize;
    t.colour = kScoreColour;
    n->localPosition = at;
    RisingText* r = n->addBehaviour<RisingText>();
    r->from = at;
    r->rise = rise;
    return n;
}
// On the canvas, in its units; in the board's world, about a cell high.
constexpr int kCanvasPointsSize = 44;
constexpr float kCanvasPointsRise = 50.0f;
constexpr int kWorldPointsSize = 16;
constexpr float kWorldPointsRise = 22.0f;
}  // namespace

Node* popScore(Engine& e, Node* parent, Vector3 at, int points) {
    // On the interface canvas when the screen has one: texts there draw over every tile.
    if (Node* canvas = e.sceneRoot().find("Canvas")) {
        Vector3 world = parent ? parent->transformPoint(at) : at;
        return risingPoints(e, canvas, e.canvasScaler().screenToCanvas(e.camera().worldToScreenPoint(world)),
                            points, kCanvasPointsSize, kCanvasPointsRise);
    }
    return risingPoints(e, parent, at, points, kWorldPointsSize, kWorldPointsRise);
}

Node* popScoreOnCanvas(Engine& e, Vector3 at, int points) {
    Node* canvas = e.sceneRoot().find("Canvas");
    return canvas ? risingPoints(e, canvas, at, points, kCanvasPointsSize, kCanvasPointsRise) : nullptr;
}

void shakeRefused(Engine&, Kobble& tile, bool sameKind) {
    RefusedShake* s = tile.node().getBehaviour<RefusedShake>();
    if (!s) s = tile.node().addBehaviour<RefusedShake>();
    s->age = 0.0f;
    s->flash = sameKind;
    s->enabled = true;
}

void glideFrom(Engine& e, Node& node, Vector3 from) {
    Vector3 to = node.localPosition;
    if (Vector3::distance(from, to) < 1e-3f) return;
    node.localPosition = from;
    e.tweens().moveLocal(&node, to, kShuffleGlide).setEase(Ease::EaseInOutSine);
}

}  // namespace board_feel
