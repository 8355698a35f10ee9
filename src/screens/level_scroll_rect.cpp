// The level lists' scroll view: press, drag past a small threshold, release with or without a glide.
#include "screens/level_scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace {
// Calls the listeners in list order; one added during the call is first heard at the next event.
void fire(const std::vector<std::function<void()>>& listeners) {
    auto copy = listeners;  // a listener may add listeners
    for (auto& fn : copy) fn();
}
}  // namespace

Vector3 ScrollRect::toViewSpace(Vector3 pixel) const {
    return engine().screenToSpaceOf(node(), pixel);
}

// The view's size is scaled before the comparison: 1280 wide at scale 0.5 accepts points up to 320
// either side of the centre, edges included.
bool ScrollRect::insideView(Vector3 pixel) const {
    Vector3 p = toViewSpace(pixel);
    Vector3 c = node().position();
    Vector3 s = node().lossyScale();
    return std::abs(p.x - c.x) <= std::abs(viewSize.x * s.x) / 2.0f &&
           std::abs(p.y - c.y) <= std::abs(viewSize.y * s.y) / 2.0f;
}

// Comparing squares needs no root: with a threshold of 10, a move of 6 by 8 pixels gives 100 and
// already counts.
bool ScrollRect::pastThreshold(Vector3 pixel) const {
    Vector3 moved = pixel - pressPixel_;
    moved.z = 0.0f;
    return moved.sqrMagnitude() >= dragThreshold * dragThreshold;
}

Vector3 ScrollRect::axisOnly(Vector3 v) const {
    return {horizontal ? v.x : 0.0f, vertical ? v.y : 0.0f, 0.0f};
}

bool ScrollRect::swallowsTap() const {
    if (dragging_) return true;
    if (!tracking_) return false;
    // update() has not handled these events yet, so dragging_ may lag behind them. Began is
    // skipped because pressPixel_ still belongs to the press before it.
    for (const TouchEvent& e : engine().input().touches()) {
        if (e.phase != TouchPhase::Began && pastThreshold(e.position)) return true;
    }
    return false;
}

// With a view of 1280 and content of 2000 there are 720 units of room: x = -640 gives 0 and x =
// -1000 gives 0.5. Unrestricted content can give values outside 0 to 1.
float ScrollRect::horizontalNormalizedPosition() const {
    if (!content) return 0.0f;
    float room = contentSize.x - viewSize.x;
    if (room <= 0.0f) return 0.0f;
    return (-viewSize.x / 2.0f - content->localPosition.x) / room;
}

void ScrollRect::setHorizontalNormalizedPosition(float value) {
    if (!content) return;
    float room = std::max(0.0f, contentSize.x - viewSize.x);
    content->localPosition.x = -viewSize.x / 2.0f - std::clamp(value, 0.0f, 1.0f) * room;
}

void ScrollRect::clampContent() {
    if (movementType != Movement::Clamped || !content) return;
    Vector3& p = content->localPosition;
    if (horizontal) {
        const float start = -viewSize.x / 2.0f;
        // The max keeps end from passing start, as std::clamp requires; content narrower than the
        // view stays at start.
        const float end = start - std::max(0.0f, contentSize.x - viewSize.x);
        float clamped = std::clamp(p.x, end, start);
        if (clamped != p.x) velocity.x = 0.0f;
        p.x = clamped;
    }
    if (vertical) {
        // Scrolling down raises the content: a view of 720 with content of 1000 lets y run from
        // 360 to 640.
        const float start = viewSize.y / 2.0f;
        const float end = start + std::max(0.0f, contentSize.y - viewSize.y);
        float clamped = std::clamp(p.y, start, end);
        if (clamped != p.y) velocity.y = 0.0f;
        p.y = clamped;
    }
}

void ScrollRect::dragTo(Vector3 pixel) {
    fire(onDrag);
    if (!content) return;
    Vector3 s = node().lossyScale();
    // Measured from the press, not from the last frame, so no rounding error builds up over a long
    // drag. Dividing by the scale then turns 100 units at scale 0.5 into 200 local ones.
    Vector3 moved = axisOnly(toViewSpace(pixel) - pressPoint_);
    if (s.x != 0.0f) moved.x /= s.x;
    if (s.y != 0.0f) moved.y /= s.y;
    content->localPosition = pressContent_ + moved;
    clampContent();
}

void ScrollRect::glide(float dt) {
    if (!content || dt <= 0.0f) return;
    if (dragging_) {
        // The speed the content leaves the finger with, smoothed over the last few frames.
        Vector3 now = (content->localPosition - lastContent_) / dt;
        velocity = Vector3::lerp(velocity, axisOnly(now), std::min(1.0f, dt * 10.0f));
    } else if (inertia && velocity.sqrMagnitude() > 0.0f) {
        content->localPosition += velocity * dt;
        // The power of dt makes the slowdown independent of the frame rate: at 0.135 a speed of
        // 1000 falls to 135 in one second, however many frames that takes.
        velocity *= std::pow(decelerationRate, dt);
        if (velocity.sqrMagnitude() < 1.0f) velocity = Vector3::zero();
        clampContent();
    } else if (!inertia) {
        velocity = Vector3::zero();
    }
    lastContent_ = content->localPosition;
}

void ScrollRect::update() {
    for (const TouchEvent& e : engine().input().touches()) {
        switch (e.phase) {
            case TouchPhase::Began:
                // The blocker is checked at the press alone, so a popup opening during a drag does
                // not end that drag.
                tracking_ = insideView(e.position) && !(blocker && blocker->activeInHierarchy());
                dragging_ = false;
                if (tracking_) {
                    pressPixel_ = e.position;
                    pressPoint_ = toViewSpace(e.position);
                    pressContent_ = content ? content->localPosition : Vector3::zero();
                    velocity = Vector3::zero();
                }
                break;
            case TouchPhase::Moved:
                if (!tracking_) break;
                if (!dragging_ && pastThreshold(e.position)) {
                    dragging_ = true;
                    if (content) lastContent_ = content->localPosition;
                    fire(onBeginDrag);
                }
                if (dragging_) dragTo(e.position);
                break;
            case TouchPhase::Ended:
                if (tracking_ && !dragging_ && pastThreshold(e.position)) {
                    // Moved and released within one frame: still a drag.
                    dragging_ = true;
                    fire(onBeginDrag);
                }
                if (dragging_) {
                    // The release position is applied first, so onEndDrag listeners see the
                    // content where the finger left it.
                    dragTo(e.position);
                    fire(onEndDrag);
                }
                tracking_ = false;
                dragging_ = false;
                break;
        }
    }
    // Runs after the touches, so a glide begins in the release frame; unscaled time keeps it
    // moving while the game's time scale is 0.
    glide(engine().unscaledDeltaTime());
}
