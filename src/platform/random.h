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

class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint32_t seed = 5489u) : engine_(seed) {}
    void reseed(std::uint32_t seed) { engine_.seed(seed); }
    int range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }
    float range(float minInclusive, float maxInclusive) override {
        if (maxInclusive <= minInclusive) return minInclusive;
        float v = std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine_);
        return v > maxInclusive ? maxInclusive : v;
    }

private:
    std::mt19937 engine_;
};
