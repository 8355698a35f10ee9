// A reference to a node or behaviour that turns null once its node is freed, for fields that outlive a scene.
#pragma once

#include <memory>

class Node;
class Behaviour;

// Shared by a node and every reference to it; the node clears it when it is freed.
struct LifeToken {
    bool alive = true;
};

std::shared_ptr<LifeToken> lifeTokenOf(const Node* node);
std::shared_ptr<LifeToken> lifeTokenOf(const Behaviour* behaviour);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target)
        : target_(target), token_(target ? lifeTokenOf(target) : nullptr) {}  // NOLINT: implicit on purpose

    // Null once the node is freed (at the end of the frame it was destroyed in).
    T* get() const { return token_ && token_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    void reset() { *this = Ref(); }

  private:
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

using NodeRef = Ref<Node>;
