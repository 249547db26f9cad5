// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace scenekit {

// The game's one random source (PCG32): seed it and a run replays exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint32_t next();

private:
    std::uint64_t state_ = 0;
};

Random& gameRandom();
inline std::uint32_t random32() {
    return gameRandom().next();
}
inline void seedRandom(std::uint64_t seed) {
    gameRandom().reseed(seed);
}

}  // namespace scenekit
