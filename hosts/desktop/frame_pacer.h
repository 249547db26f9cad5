// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

namespace desktop {

// Keeps frames to a steady rate: each frame waits until its deadline, one period after the last.
// A frame that runs late starts the count again from now instead of rushing to catch up, so a
// stall (a dragged window, a slow disk) does not come back as a burst of frames.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double fps = 60);

    // Seconds since the previous frame began (the frame's dt), at most maxStep(). Waits first.
    float waitForNextFrame();
    // The wait and the clock, apart: how long to sleep from `now` and what the frame's dt is.
    Clock::duration timeToWait(Clock::time_point now) const;
    float beginFrame(Clock::time_point now);

    Clock::duration period() const { return period_; }
    static constexpr float maxStep() { return 0.25f; }

private:
    Clock::duration period_;
    Clock::time_point deadline_{};
    Clock::time_point lastBegin_{};
    bool started_ = false;
};

}  // namespace desktop
