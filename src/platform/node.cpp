// Nodes: hierarchy, transform through parents, activity.
#include "platform/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine.h"

namespace {
// Keeps the node tree consistent and works out world values on demand. Nothing in world space is
// cached: position, scale, rotation and activity are found by walking up parent_ to a root, so a
// change high in the tree shows below at once. Moves and activity switches compare the effective
// activity before and after, and tell the engine only when it differs.
Vector3 rotated(Vector3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
float divided(float a, float b) {
    // A parent scaled to zero on an axis has no inverse there, so that axis becomes 0 instead of
    // infinity.
    return b == 0.0f ? 0.0f : a / b;
}
}  // namespace

std::shared_ptr<LifeToken> lifeTokenOf(const Node* node) {
    return node->lifeToken();
}

Node::Node(Engine& engine, std::string name_, std::uint64_t id)
    : name(std::move(name_)), engine_(&engine), id_(id) {}

Node::~Node() {
    // Cleared first, so a Ref to this node already reads null while its behaviours and children
    // are torn down.
    life_->alive = false;
    behaviours_.clear();
    for (Node* c : children_) {
        c->parent_ = nullptr;
        delete c;
    }
    children_.clear();
}

void Node::setParent(Node* newParent, bool keepWorldPosition) {
    Node* target = newParent ? newParent : &engine_->sceneRoot();
    if (target == parent_ || !parent_) return;  // the two roots stay where they are
    // isAncestorOf starts at the target's parent and so misses the node itself, hence the separate
    // test. Either case would make a loop that the upward walks never leave.
    if (target == this || isAncestorOf(target)) {
        engine_->log("setParent refused: " + name + " cannot go under its own child");
        return;
    }
    if (destroyed_ || target->destroyed_) {
        engine_->log("setParent refused: " + name + " or its new parent is being destroyed");
        return;
    }
    // World values must be read before detaching, since they depend on the old parent.
    bool wasActive = activeInHierarchy();
    Vector3 worldPosition = position();
    Vector3 worldScale = lossyScale();
    float worldRotation = rotation();
    detachFromParent();
    target->children_.push_back(this);
    parent_ = target;
    if (keepWorldPosition) {
        // Needs parent_ to be the new parent already, as the conversion goes through it.
        setPosition(worldPosition);
        Vector3 ps = target->lossyScale();
        // A world scale of 2 under a parent whose world scale is 4 becomes a local scale of 0.5.
        localScale = {divided(worldScale.x, ps.x), divided(worldScale.y, ps.y), divided(worldScale.z, ps.z)};
        localRotation = worldRotation - target->rotation();
    }
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) engine_->activityChanged(*this, nowActive);
}

void Node::detachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Node::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    // The size is taken after the erase: with three siblings, setAsLastSibling passes 3, which
    // clamps to 2, the end of the remaining two.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Node* Node::find(std::string_view path) const {
    const Node* at = this;
    bool any = false;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty segments are skipped, so "a//b" finds the same node as "a/b". A path with no names
        // at all returns null, not this node.
        if (segment.empty()) continue;
        const Node* next = nullptr;
        for (const Node* c : at->children_) {
            if (c->name == segment) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        any = true;
    }
    return any ? const_cast<Node*>(at) : nullptr;
}

Node* Node::addChild(std::string childName) {
    return engine_->createNode(std::move(childName), this);
}

bool Node::isAncestorOf(const Node* other) const {
    for (const Node* n = other ? other->parent_ : nullptr; n; n = n->parent_) {
        if (n == this) return true;
    }
    return false;
}

Vector3 Node::position() const {
    return parent_ ? parent_->transformPoint(localPosition) : localPosition;
}

void Node::setPosition(Vector3 world) {
    localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Vector3 Node::lossyScale() const {
    return parent_ ? Vector3::scale(parent_->lossyScale(), localScale) : localScale;
}

float Node::rotation() const {
    return parent_ ? parent_->rotation() + localRotation : localRotation;
}

Vector3 Node::transformPoint(Vector3 local) const {
    // Scale, then rotate, then offset: local (1, 0) on a node at (5, 0) with scale 2 and rotation
    // 90 lands at (5, 2).
    return position() + rotated(Vector3::scale(local, lossyScale()), rotation());
}

Vector3 Node::inverseTransformPoint(Vector3 world) const {
    // Undoes transformPoint in reverse order: offset, rotation, then scale.
    Vector3 d = rotated(world - position(), -rotation());
    Vector3 s = lossyScale();
    return {divided(d.x, s.x), divided(d.y, s.y), divided(d.z, s.z)};
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->activeSelf_) return false;
    }
    return true;
}

void Node::setActive(bool active) {
    if (active == activeSelf_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    // Under an inactive parent only the node's own flag changes, and the engine hears nothing.
    if (was != now) engine_->activityChanged(*this, now);
}

void Node::destroy() {
    engine_->destroy(this);
}

bool Node::isPersistent() const {
    const Node* top = this;
    while (top->parent_) top = top->parent_;
    return top == &engine_->persistentRoot();
}

void Node::attachBehaviour(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* raw = behaviour.get();
    // Set before awake(), so that it can already reach its node and engine.
    raw->node_ = this;
    raw->engine_ = engine_;
    behaviours_.push_back(std::move(behaviour));
    engine_->registerBehaviour(raw);
    raw->awake();
    // Checked after awake(), which may have disabled the behaviour or deactivated or destroyed the
    // node.
    if (raw->enabled && !destroyed_ && activeInHierarchy()) raw->onEnable();
}
