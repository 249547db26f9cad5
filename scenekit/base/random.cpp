// SPDX-License-Identifier: MIT
#include "scenekit/base/random.h"

namespace scenekit {
namespace {
// Steps a 64-bit linear congruential state and scrambles the old state into each 32-bit result, so
// equal seeds give equal sequences.
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void Random::reseed(std::uint64_t seed) {
    state_ = 0;
    next();
    state_ += seed;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // With `rot` 0 the mask turns a shift by 32, which is undefined, into 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

Random& gameRandom() {
    static Random source;
    return source;
}

}  // namespace scenekit
