// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <chrono>
#include <optional>

namespace jnihost {

// The time between the frames the Java renderer asks for. The first frame after a (re)start
// counts one frame interval, and a gap longer than kLongestStep (the app was stalled or stopped
// in a debugger) counts kLongestStep, so that no action jumps to its end.
class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr float kLongestStep = 0.25f;

    void restart() { last_.reset(); }

    // Seconds since the previous frame; `interval` for the first.
    float next(float interval, Clock::time_point now = Clock::now()) {
        const std::optional<Clock::time_point> previous = last_;
        last_ = now;
        if (!previous) return interval;
        const float seconds = std::chrono::duration<float>(now - *previous).count();
        return std::clamp(seconds, 0.0f, kLongestStep);
    }

private:
    std::optional<Clock::time_point> last_;
};

}  // namespace jnihost
