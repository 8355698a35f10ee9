// The generator's random numbers: SplitMix64, fully specified, so the same seed gives the same files
// anywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // A stream of its own for one part of one level, so changing one level leaves the others alone.
    static Rng forKey(std::uint64_t seed, const std::string& key) {
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a of the key, mixed with the seed
        for (unsigned char ch : key) h = (h ^ ch) * 1099511628211ull;
        return Rng(seed ^ (h * 0x9E3779B97F4A7C15ull));
    }

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n); n > 0. The tiny modulo bias does not matter for level design.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // Uniform in [lo, hi], both included.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // True with the chance `percent` out of 100.
    bool chance(int percent) { return below(100) < percent; }

    template <class T>
    void shuffle(std::vector<T>& v) {
        for (int i = static_cast<int>(v.size()) - 1; i > 0; --i) std::swap(v[i], v[below(i + 1)]);
    }

  private:
    std::uint64_t state_;
};

}  // namespace levelgen
