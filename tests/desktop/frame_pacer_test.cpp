// SPDX-License-Identifier: MIT
#include "hosts/desktop/frame_pacer.h"

#include <gtest/gtest.h>

using desktop::FramePacer;
using namespace std::chrono_literals;

namespace {

TEST(FramePacer, WaitsOutEachPeriodAndNeverRushesToCatchUp) {
    FramePacer pacer(50);  // 20 ms frames
    const FramePacer::Clock::time_point t0{};
    EXPECT_EQ(pacer.timeToWait(t0), 0ms) << "the first frame starts at once";
    EXPECT_FLOAT_EQ(pacer.beginFrame(t0), 0.02f);

    EXPECT_EQ(pacer.timeToWait(t0 + 5ms), 15ms);
    EXPECT_NEAR(pacer.beginFrame(t0 + 20ms), 0.02f, 1e-6);

    // A one-second stall: the next frame comes one period after it, not in a burst, and its
    // dt is cut so the game does not leap ahead.
    EXPECT_EQ(pacer.timeToWait(t0 + 1020ms), 0ms);
    EXPECT_FLOAT_EQ(pacer.beginFrame(t0 + 1020ms), FramePacer::maxStep());
    EXPECT_EQ(pacer.timeToWait(t0 + 1021ms), 19ms);
}

TEST(FramePacer, RealWaitsKeepTheRate) {
    FramePacer pacer(100);
    const auto start = FramePacer::Clock::now();
    for (int i = 0; i < 11; ++i) pacer.waitForNextFrame();
    EXPECT_GE(FramePacer::Clock::now() - start, 95ms) << "ten periods of 10 ms";
}

}  // namespace
