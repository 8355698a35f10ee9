// A node of the scene tree: name, transform, activity, children, component slots and behaviours.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/animator.h"
#include "platform/behaviour.h"
#include "platform/body.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/line.h"
#include "platform/node_ref.h"
#include "platform/particle_burst.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "platform/toggle.h"
#include "platform/vector3.h"

class Engine;

class Node {
  public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    std::string name;
    Vector3 localPosition;
    Vector3 localScale = Vector3::one();
    float localRotation = 0.0f;  // degrees about the view axis, counter-clockwise

    Engine& engine() const { return *engine_; }
    std::uint64_t id() const { return id_; }

    // --- Hierarchy ---
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // Moves the node under newParent (the scene root when null), last among its children. With
    // keepWorldPosition the node stays where it is on screen.
    void setParent(Node* newParent, bool keepWorldPosition = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }
    // "a/b/c": child a, its child b, its child c; inactive nodes included; null when missing.
    Node* find(std::string_view path) const;
    Node* addChild(std::string childName);
    bool isAncestorOf(const Node* other) const;

    // --- Transform (a parent's scale and rotation apply to its children) ---
    Vector3 position() const;
    void setPosition(Vector3 world);
    Vector3 lossyScale() const;
    float rotation() const;
    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;

    // --- Activity ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Deactivating stops the routines of the node and of every node below it.
    void setActive(bool active);

    // --- Lifetime ---
    // Deferred: the node and its children are freed at the end of this frame.
    void destroy();
    bool isDestroyed() const { return destroyed_; }
    bool isPersistent() const;
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

    // --- Component slots: at most one of each kind ---
    template <class T>
    T& add() {
        auto& slot = std::get<std::unique_ptr<T>>(components_);
        if (!slot) slot = std::make_unique<T>();
        return *slot;
    }
    template <class T>
    T* get() const {
        return std::get<std::unique_ptr<T>>(components_).get();
    }
    template <class T>
    bool has() const {
        return get<T>() != nullptr;
    }
    template <class T>
    void remove() {
        std::get<std::unique_ptr<T>>(components_).reset();
    }
    // This node and every node below it (active ones only unless asked) that has a T, in tree order.
    template <class T>
    std::vector<T*> componentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect(out, includeInactive);
        return out;
    }

    // --- Behaviours ---
    template <class T, class... Args>
    T* addBehaviour(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attachBehaviour(std::move(owned));
        return raw;
    }
    template <class T>
    T* getBehaviour() const {
        for (const auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* getBehaviourInParent() const {
        for (const Node* n = this; n; n = n->parent_) {
            if (auto* t = n->getBehaviour<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  private:
    friend class Engine;
    Node(Engine& engine, std::string name, std::uint64_t id);

    void attachBehaviour(std::unique_ptr<Behaviour> behaviour);
    void detachFromParent();
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        if (auto* t = get<T>()) out.push_back(t);
        for (const Node* c : children_) c->collect(out, includeInactive);
    }

    Engine* engine_;
    std::uint64_t id_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // owned: freed with this node
    bool activeSelf_ = true;
    bool destroyed_ = false;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    std::tuple<std::unique_ptr<Sprite>, std::unique_ptr<Text>, std::unique_ptr<Image>,
               std::unique_ptr<Button>, std::unique_ptr<Toggle>, std::unique_ptr<Line>,
               std::unique_ptr<Animator>, std::unique_ptr<ParticleBurst>, std::unique_ptr<Canvas>,
               std::unique_ptr<Body>>
        components_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};
