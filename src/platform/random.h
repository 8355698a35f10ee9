// Uniform random numbers behind an interface, so a run can be repeated from its seed.
#pragma once

#include <cstdint>
#include <random>

class Random {
  public:
    virtual ~Random() = default;
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    virtual int range(int minInclusive, int maxExclusive) = 0;
    // A float in [minInclusive, maxInclusive].
    virtual float range(float minInclusive, float maxInclusive) = 0;
};

// The engine's numbers are fixed by the standard; the mapping onto a range is our own, because the
// standard libraries' distributions differ: a seed must deal the same board on a phone and a desktop.
class SeededRandom : public Random {
  public:
    explicit SeededRandom(std::uint32_t seed = 5489u) : engine_(seed) {}
    void reseed(std::uint32_t seed) { engine_.seed(seed); }
    int range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        const std::uint32_t span =
            static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        // Draws from the top of the engine's range that would favour the low numbers are thrown away.
        const std::uint32_t unfair = (0u - span) % span;  // 2^32 mod span
        std::uint32_t x = 0;
        do {
            x = static_cast<std::uint32_t>(engine_());
        } while (x < unfair);
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) + x % span);
    }
    float range(float minInclusive, float maxInclusive) override {
        if (maxInclusive <= minInclusive) return minInclusive;
        // 24 bits: every step of a float's mantissa in [0, 1).
        const float unit = static_cast<float>(static_cast<std::uint32_t>(engine_()) >> 8) * 0x1p-24f;
        const float v = minInclusive + (maxInclusive - minInclusive) * unit;
        return v > maxInclusive ? maxInclusive : v;
    }

  private:
    std::mt19937 engine_;
};
