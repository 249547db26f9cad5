// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "scenekit/base/random.h"

namespace scenekit::grid_random {

// A whole number in [-range, range) from the game's random source; 0 when range is not positive.
inline float offset(int range) {
    if (range <= 0) return 0;
    const auto span = 2u * static_cast<std::uint32_t>(range);
    return static_cast<float>(static_cast<std::int64_t>(random32() % span) - range);
}

// 0 .. count-1 in an order drawn from `rng` (Fisher–Yates from the back).
inline std::vector<int> shuffledOrder(int count, Random& rng) {
    std::vector<int> order(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
    for (int i = count - 1; i > 0; --i) {
        const auto j = static_cast<int>(rng.next() % static_cast<std::uint32_t>(i + 1));
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    return order;
}

}  // namespace scenekit::grid_random
