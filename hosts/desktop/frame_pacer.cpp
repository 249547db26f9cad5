// SPDX-License-Identifier: MIT
#include "hosts/desktop/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace desktop {

// Paces frames by deadlines on a steady clock: waitForNextFrame() sleeps for as long as
// timeToWait() says, then beginFrame() measures dt and sets the next deadline. The first frame
// waits for nothing and reports one full period. An fps of zero or less counts as 60.
FramePacer::FramePacer(double fps)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60)))) {}

FramePacer::Clock::duration FramePacer::timeToWait(Clock::time_point now) const {
    if (!started_ || now >= deadline_) return Clock::duration::zero();
    return deadline_ - now;
}

float FramePacer::beginFrame(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        lastBegin_ = now;
        deadline_ = now + period_;
        return std::chrono::duration<float>(period_).count();
    }
    const float dt = std::chrono::duration<float>(now - lastBegin_).count();
    lastBegin_ = now;
    // Steps from the old deadline, so small delays do not add up: with a 20 ms period, a frame due
    // at 20 but begun at 23 still leaves the next due at 40.
    deadline_ += period_;
    if (deadline_ < now) deadline_ = now + period_;  // late: no catching up
    return std::clamp(dt, 0.0f, maxStep());
}

float FramePacer::waitForNextFrame() {
    const Clock::duration wait = timeToWait(Clock::now());
    if (wait > Clock::duration::zero()) std::this_thread::sleep_for(wait);
    return beginFrame(Clock::now());
}

}  // namespace desktop
