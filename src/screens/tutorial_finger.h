// Declares Finger.
// The tutorials' pointer: a pointing hand that is also a button, moved between the board and buttons.
#pragma once

#include <functional>

#include "board/vec2.h"
#include "platform/behaviour.h"
#include "platform/vector3.h"

class Engine;
class Map;
class Node;

// Marks the pointer object; it has no behaviour of its own.
class Finger : public Behaviour {};

namespace tutorial_finger {

// Where the fingertip sits from the point the finger is placed at: a little right of and below it,
// so the hand never hides what it points at.
inline const Vector3 kOffset{10.0f, -20.0f, 0.0f};

// The finger under parent, hidden until it first points; onPress runs when it is tapped.
Node* make(Engine& engine, Node* parent, std::function<void()> onPress);

// On a tile: under the board's container, at the tile's resting place (world) + kOffset.
void pointAtTile(Node* finger, Node* mapObject, const Map& map, Vec2 cell);
// On the interface: under parent at the local position `at` (canvas units).
void pointAtUi(Node* finger, Node* parent, Vector3 at);

// The cell's resting place in the world (a tile may still be dropping or sliding there).
Vector3 cellWorldPosition(const Map& map, Vec2 cell);

// A small tap towards the target, repeated: call once a frame with the engine's unscaled time.
void bob(Node* finger, double seconds);

}  // namespace tutorial_finger
