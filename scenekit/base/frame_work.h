// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>

namespace scenekit {

// Running totals of the one-off work that can make a frame slow: images decoded from files (on
// the main thread; those decoded ahead by workers apart), labels rasterised, particle
// descriptions parsed, sounds decoded. The engine only counts; a benchmark reads the totals
// around a frame to say what that frame did. Workers count too, so the counts are atomic.
struct FrameWork {
    std::atomic<std::uint64_t> imagesDecoded{0};
    std::atomic<std::uint64_t> imageBytesDecoded{0};
    std::atomic<std::uint64_t> imagesDecodedAhead{0};  // by the prefetch workers
    std::atomic<std::uint64_t> labelsRasterised{0};
    std::atomic<std::uint64_t> particleFilesParsed{0};
    std::atomic<std::uint64_t> soundsDecoded{0};
    std::atomic<std::uint64_t> soundsDecodedAhead{0};  // by the decoding worker

    static void count(std::atomic<std::uint64_t>& counter, std::uint64_t n = 1) {
        counter.fetch_add(n, std::memory_order_relaxed);
    }
};

inline FrameWork& frameWork() {
    static FrameWork work;
    return work;
}

}  // namespace scenekit
