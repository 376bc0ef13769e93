#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seeded generator every random draw of the game comes from.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : gen_(seed), seed_(seed) {}
    void reseed(std::uint64_t seed) { gen_.seed(seed); seed_ = seed; }
    std::uint64_t seed() const { return seed_; }

    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
    }
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(gen_);
    }
    float value() { return Range(0.f, 1.f); }

private:
    std::mt19937_64 gen_;
    std::uint64_t seed_;
};

}  // namespace engine
