// Templates by resource name ("item", "Prefab/Select", ...): functions that build a fresh copy.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

class Engine;
class Node;

class PrefabRegistry {
  public:
    // Builds the copy under parent (the scene root when null) and returns its top node.
    using Builder = std::function<Node*(Engine&, Node* parent)>;

    void add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
    bool has(std::string_view name) const { return builders_.find(name) != builders_.end(); }
    const Builder* find(std::string_view name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Builder, std::less<>> builders_;
};
