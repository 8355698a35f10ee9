// What a player sees of the board's rules: a removed tile's last picture, a pair's points, a refused
// pair's shake, a reshuffled tile's glide. Pictures only: the grid has already changed.
#pragma once

#include "board/vec2.h"
#include "platform/vector3.h"

class Engine;
class Kobble;
class Node;

namespace board_feel {

// Seconds the picture of a removed tile plays on after the tile has left the board.
inline constexpr float kEatenPictureLife = 0.28f;
// Seconds a reshuffled tile takes from its old cell to its new one.
inline constexpr float kShuffleGlide = 0.3f;
inline constexpr float kScorePopLife = 0.7f;
inline constexpr float kRefusedShakeLife = 0.3f;

// A copy of the tile's picture and plate, not part of the board, playing "Dissapear" to the end.
Node* detachEatenPicture(Engine& e, const Kobble& tile);
// "+points" rising from the world point `at` under `parent` (drawn on the screen's canvas if any).
Node* popScore(Engine& e, Node* parent, Vector3 at, int points);
// The same from a point of the interface canvas; none without a canvas.
Node* popScoreOnCanvas(Engine& e, Vector3 at, int points);
// Two different pictures shake; a pair of one picture without a line flashes its plates red as well.
void shakeRefused(Engine& e, Kobble& tile, bool sameKind);
// The node is shown at `from` and glides to where it stands now.
void glideFrom(Engine& e, Node& node, Vector3 from);

}  // namespace board_feel

#include "platform/behaviour.h"

// The removed tile's copy: its own scale to pose from, and the time it has left.
class DetachedPicture : public Behaviour {
  public:
    Vector3 baseScale = Vector3::one();
    float timeToLive = board_feel::kEatenPictureLife;
    void update() override;
};
