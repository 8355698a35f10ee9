// A pool of interface objects kept for reuse; entries freed with their scene drop out on the way.
#pragma once

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/node.h"
#include "platform/node_ref.h"

class PoolGameObject {
  public:
    std::deque<NodeRef> listAvai;
    std::vector<NodeRef> listInUse;

    void cacheNew(Node* g) { listInUse.emplace_back(g); }

    // The oldest returned object still alive, shown again; null when none is left.
    Node* getInCache() {
        while (!listAvai.empty()) {
            NodeRef g = listAvai.front();
            listAvai.pop_front();
            if (Node* n = g.get(); n && !n->isDestroyed()) {
                listInUse.push_back(g);
                n->setActive(true);
                return n;
            }
        }
        return nullptr;
    }

    // The caller hides it.
    void backToCache(Node* g) {
        listInUse.erase(std::remove_if(listInUse.begin(), listInUse.end(),
                                       [g](const NodeRef& r) { return !r.get() || r.get() == g; }),
                        listInUse.end());
        listAvai.emplace_back(g);
    }
};
