// Counters kept in the store: one more each time, but never past the largest int a damaged store holds.
#pragma once

#include <limits>

inline int oneMore(int count) {
    return count < std::numeric_limits<int>::max() ? count + 1 : count;
}

// A sum of stored amounts that stops at the ends of int instead of wrapping.
inline int saturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
