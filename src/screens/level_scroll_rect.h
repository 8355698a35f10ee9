// Declares ScrollRect.
// A scroll view for the level lists: the content follows a dragging touch along the view's axis.
#pragma once

#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/vector3.h"

class Node;

// Sits on the viewport node, whose position is the view's centre; `content` is a child whose local
// position is what scrolling changes. Driven by the engine's touches, so a mouse drag in the window,
// a finger on a phone and a scripted "down / move / up" all scroll the same way.
//
// A touch pressed inside the view becomes a drag once it has moved `dragThreshold` pixels; from then
// on the content keeps the offset it had under the finger at the press. Listeners hear each drag
// event before the content moves for it, so the first drag event still sees where the content was
// when the finger came down.
class ScrollRect : public Behaviour {
  public:
    enum class Movement { Unrestricted, Clamped };

    Node* content = nullptr;
    Vector3 viewSize{1280.0f, 720.0f, 0.0f};  // canvas units, centred on this node
    Vector3 contentSize;                      // set by whoever fills the content
    bool horizontal = true;
    bool vertical = false;
    // Clamped keeps the content inside the view; the content's origin is then its left edge
    // (horizontal) or its top edge (vertical), the way the second list lays out its items.
    Movement movementType = Movement::Unrestricted;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    Vector3 velocity;                 // canvas units a second, while gliding on after a drag
    float dragThreshold = 10.0f;      // pixels
    // While it is active in the hierarchy a press is not taken (a popup over the list, say).
    Node* blocker = nullptr;

    std::vector<std::function<void()>> onBeginDrag;
    std::vector<std::function<void()>> onDrag;
    std::vector<std::function<void()>> onEndDrag;

    bool isDragging() const { return dragging_; }
    // True while the touch of this frame belongs to a drag: a button under the finger should not take
    // it as a tap. Buttons are clicked before behaviours update, so this looks at this frame's events.
    bool swallowsTap() const;

    // 0 shows the content's start (left or top), 1 its end; nothing when the content fits the view.
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float value);

    void update() override;

  private:
    Vector3 toViewSpace(Vector3 pixel) const;
    bool insideView(Vector3 pixel) const;
    bool pastThreshold(Vector3 pixel) const;
    Vector3 axisOnly(Vector3 v) const;
    void dragTo(Vector3 pixel);
    void clampContent();
    void glide(float dt);

    bool tracking_ = false;
    bool dragging_ = false;
    Vector3 pressPixel_;
    Vector3 pressPoint_;    // the press in the view's space
    Vector3 pressContent_;  // the content's position at the press
    Vector3 lastContent_;
};
