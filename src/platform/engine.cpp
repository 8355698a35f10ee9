// The engine: frame loop, node lifetime, routines on nodes, scene switches.
#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <string>
#include <tuple>

namespace {
// Pre-order over the nodes active in the hierarchy; visit returns true to stop. Children are
// visited by index, so a visitor may add nodes (nodes are only freed in the destruction phase).
template <class Visit>
bool visitActive(Node& node, Visit& visit) {
    // An inactive node cuts off its whole subtree, so its own flag is enough here: the ancestors
    // below the starting node were checked on the way down.
    if (!node.activeSelf()) return false;
    if (visit(node)) return true;
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        if (visitActive(*node.child(i), visit)) return true;
    }
    return false;
}

// Parents come before their children, and inactive nodes are included, since they have to be told
// and freed as well.
void collectSubtree(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (Node* c : node.children()) collectSubtree(*c, out);
}

bool isZero(Vector3 v) {
    return v.x == 0.0f && v.y == 0.0f;
}
}  // namespace

// The two roots are made directly instead of through createNode, so they have no parent; find
// relies on that to leave them out of its results.
Engine::Engine()
    : logSink_([](std::string_view m) { std::cerr << "[engine] " << m << '\n'; }),
      routines_(clock_, [this](std::string_view m) { log(m); }),
      tweens_(clock_),
      scenes_(*this),
      sceneRoot_(new Node(*this, "Scene", 0)),
      persistentRoot_(new Node(*this, "DontDestroyOnLoad", 0)) {
    camera_.setPixelSize(screen_.width, screen_.height);
}

Engine::~Engine() {
    // Set first, so that an onDestroy handler run by the teardown below gets an empty handle
    // instead of a new routine.
    shuttingDown_ = true;
    // Frames first, while everything they might touch still exists.
    routines_.stopAll();
    routines_.sweep();
    for (Node* root : {sceneRoot_.get(), persistentRoot_.get()}) {
        for (Node* c : std::vector<Node*>(root->children())) destroy(c);
    }
    runDestruction();
}

void Engine::log(std::string_view message) const {
    if (logSink_) logSink_(message);
}

// Runs one frame, and the order matters. Input comes first so updates see this frame's touches,
// routines and tweens follow the updates, and nodes are freed only after all of these, so a node
// pointer stays valid through the phases before. Rendering comes last and sees the finished state.
void Engine::step(double dt) {
    clock_.advance(dt);
    input_.beginFrame();
    dispatchTouches();
    runFixedSteps();
    runUpdates();
    routines_.resumeDue();
    tweens_.advance();
    runAnimations();
    routines_.resumeEndOfFrame();
    bool switching = scenes_.switchDue();
    if (switching) {
        // Only the scene root's children go; nodes under the persistent root survive the switch.
        // The old scene is freed by runDestruction before finishSwitch is given the empty root.
        for (Node* c : std::vector<Node*>(sceneRoot_->children())) destroy(c);
    }
    runDestruction();
    if (switching) scenes_.finishSwitch(*sceneRoot_);
    if (renderBackend_) renderBackend_->render(*this);
}

// --- Nodes ---

Node* Engine::createNode(std::string name, Node* parent) {
    Node* p = parent ? parent : sceneRoot_.get();
    // The new node goes last among its siblings, which puts it above them in hitTest.
    auto* n = new Node(*this, std::move(name), nextNodeId_++);
    p->children_.push_back(n);
    n->parent_ = p;
    // Made under a node that is going away: it goes away with it.
    if (p->destroyed_) n->destroyed_ = true;
    return n;
}

// Only marks and queues: the memory stays valid until runDestruction. The roots can't be
// destroyed, and a node that is already marked isn't queued a second time.
void Engine::destroy(Node* node) {
    if (!node || node == sceneRoot_.get() || node == persistentRoot_.get() || node->destroyed_) return;
    markDestroyed(*node);
    pendingDestroy_.push_back(node);
}

// Stops the routines and tweens of the whole subtree at once, not at the end of the frame, so none
// of them acts on a node that is already marked.
void Engine::markDestroyed(Node& node) {
    node.destroyed_ = true;
    routines_.stopOwnedBy(&node);
    tweens_.cancelAll(&node);
    for (Node* c : node.children_) markDestroyed(*c);
}

void Engine::destroyAfter(Node* node, float seconds) {
    if (!node) return;
    NodeRef target(node);
    // Not owned by the node: a hidden node still goes when its time is up.
    startDetached([this, target, seconds]() -> Routine {
        co_await Wait{seconds};
        // The reference is null if the node was freed during the wait; a node that is marked but
        // not yet freed is turned away by destroy.
        if (Node* n = target.get()) destroy(n);
    });
}

// Loops because an onDestroy handler may destroy further nodes; they join the queue and are freed
// in the next round of the same frame.
void Engine::runDestruction() {
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        std::vector<Node*> roots;
        for (const auto& ref : batch) {
            Node* n = ref.get();
            // Already freed in an earlier round, together with an ancestor.
            if (!n) continue;
            bool underDying = false;
            // Destroying a child and then its parent queues both. Only the parent may become a
            // root here, or the child would be deleted twice.
            for (Node* p = n->parent_; p; p = p->parent_) underDying = underDying || p->destroyed_;
            // Freed with its dying ancestor, which is pending too.
            if (!underDying) roots.push_back(n);
        }
        // onDestroy may add children or behaviours to a dying node: repeat until every one was told.
        std::vector<Node*> doomed;
        for (bool told = true; told;) {
            told = false;
            doomed.clear();
            for (Node* r : roots) collectSubtree(*r, doomed);
            for (Node* d : doomed) {
                // Marked again in each round, because handlers of the round before may have added
                // nodes or started tweens on these owners.
                d->destroyed_ = true;
                routines_.stopOwnedBy(d);
                tweens_.cancelAll(d);
            }
            for (Node* d : doomed) {
                // By index with the size read anew, because a handler may add a behaviour and make
                // the vector move its storage.
                for (std::size_t i = 0; i < d->behaviours_.size(); ++i) {
                    Behaviour* b = d->behaviours_[i].get();
                    if (b->destroyNotified_) continue;
                    // Set before the callbacks, so no behaviour is told twice and the outer loop
                    // ends once a round finds nobody new.
                    b->destroyNotified_ = true;
                    told = true;
                    // activityChanged skips destroyed nodes, so a behaviour still active at this
                    // point gets its onDisable here, just before onDestroy.
                    if (b->enabled && d->activeInHierarchy()) b->onDisable();
                    b->onDestroy();
                }
            }
        }
        // The routine frames of these owners go before the owners themselves.
        routines_.sweep();
        // Must come before the deletes below: afterwards the flag would be read from freed memory.
        for (Behaviour*& b : behaviours_) {
            if (b && b->destroyNotified_) b = nullptr;
        }
        for (Node* r : roots) {
            // Takes the node out of its parent's list first, so the parent keeps no pointer to
            // freed memory.
            r->detachFromParent();
            delete r;
        }
    }
    std::erase(behaviours_, nullptr);
}

// Searches active nodes only, the scene before the persistent nodes, and returns the first match
// in tree order. For "A/B", an A without an active B doesn't end the search; later nodes named A
// are tried too. An empty name, or one made only of slashes, gives null.
Node* Engine::find(std::string_view nameOrPath) const {
    while (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    if (nameOrPath.empty()) return nullptr;
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    Node* found = nullptr;
    auto visit = [&](Node& n) {
        if (n.name != first || n.parent() == nullptr) return false;
        if (rest.empty()) {
            found = &n;
            return true;
        }
        Node* r = n.find(rest);
        if (r && r->activeInHierarchy()) {
            found = r;
            return true;
        }
        return false;
    };
    for (Node* root : {sceneRoot_.get(), persistentRoot_.get()}) {
        if (visitActive(*root, visit)) break;
    }
    return found;
}

void Engine::dontDestroyOnLoad(Node* node) {
    if (!node || node->isDestroyed()) return;
    node->setParent(persistentRoot_.get(), true);
}

Node* Engine::instantiate(std::string_view prefab, Node* parent) {
    const PrefabRegistry::Builder* found = prefabs_.find(prefab);
    if (!found) {
        log("no template named '" + std::string(prefab) + "'");
        return nullptr;
    }
    PrefabRegistry::Builder build = *found;  // the builder may register templates
    return build(*this, parent);
}

void Engine::activityChanged(Node& subtree, bool nowActive) {
    // Every node whose activity in the hierarchy flipped: the subtree root, and below it the nodes
    // that are active themselves (an inactive child stays inactive either way).
    std::vector<Node*> affected;
    auto gather = [&](auto& self, Node& n) -> void {
        affected.push_back(&n);
        for (Node* c : n.children_) {
            if (c->activeSelf_) self(self, *c);
        }
    };
    gather(gather, subtree);
    // The routines of every affected node are stopped before the first onDisable runs, and
    // activation doesn't bring them back.
    if (!nowActive) {
        for (Node* n : affected) routines_.stopOwnedBy(n);
    }
    for (Node* n : affected) {
        // A handler called earlier in this loop may have destroyed this node. Its pointer still
        // holds, as freeing waits for runDestruction.
        if (n->destroyed_) continue;
        for (std::size_t i = 0; i < n->behaviours_.size(); ++i) {
            Behaviour* b = n->behaviours_[i].get();
            // A behaviour that is switched off hears of neither change.
            if (!b->enabled) continue;
            if (nowActive) {
                b->onEnable();
            } else {
                b->onDisable();
            }
        }
    }
}

// --- Routines ---

RoutineHandle Engine::start(Node* owner, Routine routine) {
    if (shuttingDown_) return {};
    // A null owner passes this check, as there is no node whose activity could forbid the start.
    if (owner && (owner->isDestroyed() || !owner->activeInHierarchy())) {
        log("a routine couldn't be started because its node '" + owner->name + "' is inactive or destroyed");
        return {};
    }
    return routines_.start(owner, std::move(routine));
}

// The checks come before the body is called, so a refused start runs none of its code.
RoutineHandle Engine::start(Node* owner, std::function<Routine()> body) {
    if (shuttingDown_) return {};
    if (owner && (owner->isDestroyed() || !owner->activeInHierarchy())) {
        log("a routine couldn't be started because its node '" + owner->name + "' is inactive or destroyed");
        return {};
    }
    return routines_.start(owner, std::move(body));
}

RoutineHandle Engine::startDetached(std::function<Routine()> body) {
    if (shuttingDown_) return {};
    // Without an owner, stopOwnedBy for a node never reaches this routine; hiding or destroying
    // nodes doesn't end it.
    return routines_.start(nullptr, std::move(body));
}

// --- Frame phases ---

bool Engine::isLive(const Behaviour& b) const {
    return b.enabled && !b.node().isDestroyed() && b.node().activeInHierarchy();
}

void Engine::runFixedSteps() {
    const float step = static_cast<float>(clock_.fixedDeltaTime);
    for (int s = 0; s < clock_.fixedStepsThisFrame(); ++s) {
        // Behaviours added during a step wait for the next one, which may still belong to this
        // frame.
        const std::size_t count = behaviours_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours_[i];
            if (!b || !isLive(*b)) continue;
            if (!b->started_) {
                // Set before the call so start runs only once, whichever of runFixedSteps and
                // runUpdates reaches the behaviour first.
                b->started_ = true;
                b->start();
                // start may have switched off the behaviour or hidden or destroyed its node.
                if (!isLive(*b)) continue;
            }
            b->fixedUpdate();
        }
        // Bodies move after all fixedUpdate calls, so a force added there takes effect within the
        // same step.
        auto integrate = [&](Node& n) {
            Body* body = n.get<Body>();
            if (!body || !body->simulated || n.isDestroyed()) return false;
            // A mass of zero or less makes the body deaf to forces, but gravity still pulls it.
            float invMass = body->mass > 0.0f ? 1.0f / body->mass : 0.0f;
            // A force of 100 on mass 2 over a step of 0.02 adds 1 to the velocity. The position
            // below then uses the new velocity, not the old one.
            body->velocity += (gravity * body->gravityScale + body->pendingForce * invMass) * step;
            // Each push lasts for one step, even when the frame runs several.
            body->pendingForce = Vector3::zero();
            n.setPosition(n.position() + body->velocity * step);
            return false;
        };
        for (Node* root : {sceneRoot_.get(), persistentRoot_.get()}) visitActive(*root, integrate);
    }
}

void Engine::runUpdates() {
    // Behaviours added during this phase get their first update next frame.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !isLive(*b)) continue;
        if (!b->started_) {
            b->started_ = true;
            b->start();
            if (!isLive(*b)) continue;
        }
        b->update();
    }
}

void Engine::runAnimations() {
    const float scaled = deltaTime();
    const float unscaled = unscaledDeltaTime();
    auto animate = [&](Node& n) {
        if (n.isDestroyed()) return false;
        if (Animator* a = n.get<Animator>()) a->update(n, a->useUnscaledTime ? unscaled : scaled);
        // Always on scaled time, so bursts stand still while the time scale is 0, even beside an
        // animator that runs in real time.
        if (ParticleBurst* p = n.get<ParticleBurst>()) p->age += scaled;
        return false;
    };
    for (Node* root : {sceneRoot_.get(), persistentRoot_.get()}) visitActive(*root, animate);
}

// --- Touches on buttons ---

void Engine::dispatchTouches() {
    for (const TouchEvent& e : input_.touches()) {
        if (e.phase == TouchPhase::Began) {
            pressedButton_.reset();
            Node* hit = hitTest(e.position);
            // An image that catches touches but has no button ends the search here, so it shields
            // the buttons beneath it.
            Button* button = hit ? hit->get<Button>() : nullptr;
            if (!button || !button->interactable) continue;
            pressedButton_ = hit;
            button->pressed = true;
            auto handlers = button->onDown;  // a handler may remove the button
            for (auto& fn : handlers) fn();
        } else if (e.phase == TouchPhase::Ended) {
            Node* pressed = pressedButton_.get();
            pressedButton_.reset();
            Button* button = pressed ? pressed->get<Button>() : nullptr;
            if (!button) continue;
            button->pressed = false;
            auto handlers = button->onUp;
            for (auto& fn : handlers) fn();
            // Fetched again because an onUp handler may have removed the button, and the old
            // pointer would dangle; the handlers may also have disabled it or hidden its node.
            button = pressed->get<Button>();
            if (!button || !button->interactable || pressed->isDestroyed() || !pressed->activeInHierarchy())
                continue;
            // A tap counts only if the release lands on the pressed node and nothing covers it.
            // Sliding off the button still runs onUp, but no click.
            if (hitTest(e.position) != pressed) continue;
            // The toggle flips first, so click handlers find its new state.
            if (Toggle* toggle = pressed->get<Toggle>()) toggle->flip();
            if ((button = pressed->get<Button>())) button->click();
        }
    }
}

Node* Engine::hitTest(Vector3 pixel) const {
    // The topmost hit: canvases over the world, higher canvas orders over lower, and within the
    // same level the node drawn last (later in the tree).
    using Key = std::tuple<int, int, std::size_t>;
    Node* best = nullptr;
    // The level of -1 lies below both real levels, 0 for the world and 1 for canvases.
    Key bestKey{-1, 0, 0};
    std::size_t index = 0;
    const CanvasScaler scaler = canvasScaler();
    auto visit = [&](Node& n) {
        // Counts every visited node, including those that can't be hit, so the number follows the
        // tree order. Persistent nodes are visited second and win over scene nodes at the same
        // level.
        ++index;
        const Button* button = n.get<Button>();
        const Image* image = n.get<Image>();
        const Sprite* sprite = n.get<Sprite>();
        bool catches = button || (image && image->enabled && image->raycastTarget);
        if (!catches || n.isDestroyed()) return false;
        // The button's own size comes first, then the image's, even if that image is disabled,
        // then the sprite's. A node left with no size can't be hit.
        Vector3 size = button && !isZero(button->hitSize) ? button->hitSize
                       : image                            ? image->size
                       : sprite                           ? sprite->size
                                                          : Vector3::zero();
        if (isZero(size)) return false;
        const Node* canvasNode = canvasOf(n);
        Vector3 p = canvasNode ? scaler.screenToCanvas(pixel) : camera_.screenToWorldPoint(pixel);
        Vector3 c = n.position();
        Vector3 s = n.lossyScale();
        // The absolute value lets mirrored nodes with a negative scale be hit. A width of 100 at
        // scale 0.5 reaches 25 units to each side.
        if (std::abs(p.x - c.x) > std::abs(size.x * s.x) / 2.0f) return false;
        if (std::abs(p.y - c.y) > std::abs(size.y * s.y) / 2.0f) return false;
        // Compared from left to right: {1, 0, 5} on a canvas beats {0, 0, 90} in the world,
        // although the latter comes later in the tree.
        Key key{canvasNode ? 1 : 0, canvasNode ? canvasNode->get<Canvas>()->sortingOrder : 0, index};
        if (!best || key > bestKey) {
            best = &n;
            bestKey = key;
        }
        return false;
    };
    for (Node* root : {sceneRoot_.get(), persistentRoot_.get()}) visitActive(*root, visit);
    return best;
}

// --- Spaces ---

void Engine::setScreenSize(int width, int height) {
    screen_.width = std::max(1, width);
    screen_.height = std::max(1, height);
    // Resizing resets the safe area to the whole window, so a smaller one has to be set again
    // afterwards.
    screen_.safeArea = {0.0f, 0.0f, static_cast<float>(screen_.width), static_cast<float>(screen_.height)};
    camera_.setPixelSize(screen_.width, screen_.height);
}

// The node itself counts, and with nested canvases the nearest one wins, so its sorting order is
// the one hitTest uses.
const Node* Engine::canvasOf(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (n->has<Canvas>()) return n;
    }
    return nullptr;
}

// A canvas keeps the z it is given, while in the world z is the distance from the camera and comes
// back with the camera's own z added.
Vector3 Engine::screenToSpaceOf(const Node& node, Vector3 pixel) const {
    return canvasOf(node) ? canvasScaler().screenToCanvas(pixel) : camera_.screenToWorldPoint(pixel);
}

Vector3 Engine::spaceToScreenOf(const Node& node, Vector3 point) const {
    return canvasOf(node) ? canvasScaler().canvasToScreen(point) : camera_.worldToScreenPoint(point);
}

int Engine::sortingLayerIndex(std::string_view layer) const {
    for (std::size_t i = 0; i < sortingLayers.size(); ++i) {
        if (sortingLayers[i] == layer) return static_cast<int>(i);
    }
    // An unknown layer name is treated like the first layer.
    return 0;
}
