// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace assetgen {

// A small deterministic generator (splitmix64), seeded from a file name so that every drawing
// has its own fixed scatter of stains, bubbles and dots.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    explicit SeededRandom(std::string_view text, std::uint64_t salt = 0)
        : state_(hash(text) ^ salt) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

    static std::uint64_t hash(std::string_view text) {
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (char c : text) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        return h;
    }

private:
    std::uint64_t state_;
};

}  // namespace assetgen
