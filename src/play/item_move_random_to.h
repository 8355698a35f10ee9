// The flying item icon: a copy of an item's picture that tumbles from where it was won or bought to
// the button that holds it, then vanishes.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/node_ref.h"
#include "platform/routine.h"
#include "platform/vector3.h"

class ItemMoveRandomTo : public Behaviour {
  public:
    NodeRef targetObj;       // where the icon flies
    float timeDelay = 0.0f;  // seconds before it sets off

    void start() override;

    // The curves' knots: x reaches the target at this distance, y (after its dip) at the end.
    static constexpr float kXArrive = 0.4f;
    static constexpr float kYDip = 0.2f;
    static constexpr float kEnd = 0.5f;

    // A new icon showing `picture` (of `size`) under parent at the position `from` of that space.
    static ItemMoveRandomTo* spawn(Node* parent, const std::string& picture, Vector3 size, Vector3 from,
                                   Node* target, float delay = 0.0f);

  private:
    Routine fly();
};
