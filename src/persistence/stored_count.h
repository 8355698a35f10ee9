// Counters kept in the store: one more each time, but never past the largest int a damaged store holds.
#pragma once

#include <limits>

inline int oneMore(int count) {
    return count < std::numeric_limits<int>::max() ? count + 1 : count;
}
