#pragma once

#include <array>
#include <cstdint>

namespace engine {

// The game's own seeded generator (xoshiro128**) with its own mapping to ranges, so the same
// seed gives the same draws with any standard library. Its state is part of the game state.
class Random {
public:
    using State = std::array<uint32_t, 4>;

    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    uint32_t NextU32();
    // A number from a to b, both ends included.
    float Range(float a, float b);
    // An integer from a to b, both ends included (the order of a and b does not matter).
    int Range(int a, int b);
    // A number from 0 to 1, both ends included.
    float Value();

    const State& state() const { return state_; }
    void SetState(const State& state) { state_ = state; }

private:
    uint64_t seed_ = 1;
    State state_{};
};

}  // namespace engine
