// FrozenTable: a table of ice cells under the keys R + "_" + C, walked in the order the cells went in,
// so the grouping and the loss test give the same answer on every run.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "board/vec2.h"

struct FrozenTable {
    struct Entry {
        std::string key;
        Vec2 cell;
    };
    std::vector<Entry> entries;
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    bool contains(const std::string& key) const {
        for (const Entry& e : entries)
            if (e.key == key) return true;
        return false;
    }
    // A key already present keeps its place.
    void add(Vec2 cell) {
        if (!contains(cell.key())) entries.push_back({cell.key(), cell});
    }
    void erase(const std::string& key) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->key == key) {
                entries.erase(it);
                return;
            }
    }
};
