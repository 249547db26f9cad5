// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "hosts/contract/trace.h"

namespace sim {

// Simulated time: frames at a fixed rate. Read in whole milliseconds (rounded down) it is the time
// at which the next frame runs, so whatever happens in or just before a frame carries its time.
class SimClock : public TraceClock {
public:
    explicit SimClock(int fps) : fps_(fps > 0 ? fps : 60) {}

    int fps() const { return fps_; }
    float frameSeconds() const { return 1.0f / static_cast<float>(fps_); }
    std::uint64_t frames() const { return frames_; }
    std::uint64_t milliseconds() const override {
        return frames_ * 1000 / static_cast<std::uint64_t>(fps_);
    }
    void advance() { ++frames_; }

private:
    int fps_;
    std::uint64_t frames_ = 0;
};

}  // namespace sim
