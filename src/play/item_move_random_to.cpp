// The flying item icon.
#include "play/item_move_random_to.h"

#include <array>
#include <utility>

#include "platform/engine.h"
#include "platform/image.h"

namespace {
using Key = std::pair<float, float>;  // distance, value

// Eased from knot to knot and held past the last, so each axis settles on its knots.
template <std::size_t N>
float curve(const std::array<Key, N>& keys, float d) {
    // The first knot's value also holds before it, which keeps t below from going negative.
    if (d <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < N; ++i) {
        if (d > keys[i].first) continue;
        const float t = (d - keys[i - 1].first) / (keys[i].first - keys[i - 1].first);
        // Smoothstep, flat at both knots: t = 0.25 gives 0.0625 * 2.5 = 0.156, and t = 0.5 gives
        // 0.5.
        const float s = t * t * (3.0f - 2.0f * t);
        return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * s;
    }
    return keys.back().second;
}
}  // namespace

void ItemMoveRandomTo::start() {
    startRoutine(fly());
}

Routine ItemMoveRandomTo::fly() {
    if (timeDelay > 0.0f) co_await Wait{timeDelay};
    // Looked up only after the wait; with no target by then, the icon removes itself.
    Node* target = targetObj.get();
    if (!target) {
        node().destroy();
        co_return;
    }
    // Both ends are copied once, so a target that moves later is not followed.
    const Vector3 from = node().position();
    const Vector3 to = target->position();
    const std::array<Key, 2> x{{{0.0f, from.x}, {kXArrive, to.x}}};
    const std::array<Key, 3> y{
        {{0.0f, from.y}, {kYDip, from.y + engine().random().range(-2.0f, 0.5f)}, {kEnd, to.y}}};
    // Distance per second: reaching kEnd takes between 0.5 / 0.6 = 0.83 s and 0.5 / 0.4 = 1.25 s.
    const float speed = engine().random().range(0.4f, 0.6f);
    const double startTime = engine().time();
    for (;;) {
        co_await FixedStep{};
        const float d = static_cast<float>((engine().time() - startTime) * speed);
        node().setPosition(Vector3(curve(x, d), curve(y, d), 0.0f));
        node().localRotation += engine().deltaTime() * 1000.0f;
        // Tested after the move, so the last position set has x and y exactly on the target.
        if (d >= kEnd) {
            node().destroy();
            co_return;
        }
    }
}

ItemMoveRandomTo* ItemMoveRandomTo::spawn(Node* parent, const std::string& picture, Vector3 size,
                                          Vector3 from, Node* target, float delay) {
    if (!parent) return nullptr;
    Node* n = parent->engine().createNode("ItemMoveRandomTo", parent);
    Image& image = n->add<Image>();
    image.picture = picture;
    image.size = size;
    n->setPosition(from);
    ItemMoveRandomTo* fly = n->addBehaviour<ItemMoveRandomTo>();
    // fly() reads timeDelay first and the target later, so both must be set before start() runs.
    fly->targetObj = target;
    fly->timeDelay = delay;
    return fly;
}
