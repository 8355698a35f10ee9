// The pointing hand: one picture whose size follows the space it is in, the board's or the canvas's.
#include "screens/tutorial_finger.h"

#include <cmath>

#include "board/map.h"
#include "platform/engine.h"

namespace tutorial_finger {

namespace {

// On the board in cells (the layout sets a cell's size in board units), on the canvas in its units.
constexpr float kBoardSize = 1.9f;
constexpr float kBoardRing = 1.35f;
constexpr float kBoardBob = 0.18f;
constexpr float kCanvasSize = 80.0f;
constexpr float kCanvasRing = 108.0f;
constexpr float kCanvasBob = 9.0f;

float cellSide() {
    return static_cast<float>(Map::CELL_WIDH);
}

Node* hand(Node* finger) {
    return finger ? finger->find("hand") : nullptr;
}
Node* ring(Node* finger) {
    return finger ? finger->find("ring") : nullptr;
}

void sizeFor(Node* finger, float side, float ringSide) {
    if (Button* b = finger->get<Button>()) b->hitSize = Vector3(side, side, 0.0f);
    if (Node* h = hand(finger))
        if (Sprite* s = h->get<Sprite>()) s->size = Vector3(side, side, 0.0f);
    if (Node* r = ring(finger))
        if (Sprite* s = r->get<Sprite>()) s->size = Vector3(ringSide, ringSide, 0.0f);
}

Sprite& picture(Engine& e, Node* parent, const char* name, const char* picture, int order) {
    Sprite& s = e.createNode(name, parent)->add<Sprite>();
    s.picture = picture;
    // Over the tiles and their selection rings.
    s.sortingLayer = "Item";
    s.sortingOrder = order;
    return s;
}

}  // namespace

Node* make(Engine& e, Node* parent, std::function<void()> onPress) {
    Node* finger = e.createNode("Finger", parent);
    finger->addBehaviour<Finger>();
    Button& b = finger->add<Button>();
    if (onPress) b.addListener(std::move(onPress));
    // A glow on the target, then the hand over it.
    picture(e, finger, "ring", "select_ring", 2900);
    picture(e, finger, "hand", "icon_finger", 3000);
    sizeFor(finger, kCanvasSize, kCanvasRing);
    finger->setActive(false);
    return finger;
}

Vector3 cellWorldPosition(const Map& map, Vec2 cell) {
    if (map.POS.empty()) return Vector3();
    const Vector3 local = map.POS[cell.R][cell.C];
    return map.boardRoot ? map.boardRoot->transformPoint(local) : map.node().transformPoint(local);
}

void pointAtTile(Node* finger, Node* mapObject, const Map& map, Vec2 cell) {
    if (!finger || !mapObject) return;
    finger->setParent(mapObject, false);
    finger->localScale = Vector3::one();
    sizeFor(finger, kBoardSize * cellSide(), kBoardRing * cellSide());
    const Vector3 target = cellWorldPosition(map, cell);
    finger->setPosition(target + kOffset);
    if (Node* r = ring(finger)) r->setPosition(target);
    finger->setActive(true);
}

void pointAtUi(Node* finger, Node* parent, Vector3 at) {
    if (!finger || !parent) return;
    finger->setParent(parent, false);
    finger->localScale = Vector3::one();
    sizeFor(finger, kCanvasSize, kCanvasRing);
    finger->localPosition = at;
    if (Node* r = ring(finger)) r->localPosition = Vector3() - at;
    finger->setActive(true);
}

void bob(Node* finger, double seconds) {
    Node* h = hand(finger);
    if (!h || !finger->parent()) return;
    const bool onCanvas = Engine::canvasOf(*finger) != nullptr;
    const float amount = onCanvas ? kCanvasBob : kBoardBob * cellSide();
    // Half a second down and up, then a rest: a tap, not a wobble.
    const double phase = std::fmod(seconds, 1.2) / 0.6;
    const float dip = phase < 1.0 ? static_cast<float>(std::sin(phase * 3.14159265)) : 0.0f;
    h->localPosition = Vector3(0.0f, -amount * 0.5f + amount * dip, 0.0f);
    if (Node* r = ring(finger)) {
        const float breathe = 1.0f + 0.08f * static_cast<float>(std::sin(seconds * 3.0));
        r->localScale = Vector3(breathe, breathe, 1.0f);
    }
}

}  // namespace tutorial_finger
