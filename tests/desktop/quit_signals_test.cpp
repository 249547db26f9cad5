// SPDX-License-Identifier: MIT
#include "hosts/desktop/quit_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Each case runs in a child process of its own: the signals are the whole process's.
class QuitSignalsTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

void waitUntilSignalled() {
    for (int i = 0; i < 500 && !desktop::quitSignalled(); ++i) std::this_thread::sleep_for(10ms);
}

// A game whose frames go on ends as closing the window does: it sees the request and exits 0.
TEST_F(QuitSignalsTest, AGameThatGoesOnSeesTheSignalAndEndsItself) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EXIT(
            {
                const desktop::QuitSignals quit(10s);
                kill(getpid(), signal);
                waitUntilSignalled();
                std::exit(desktop::quitSignalled() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// A game stuck in a frame's work, or asked twice, ends at once by the signal.
TEST_F(QuitSignalsTest, AStuckGameOrASecondSignalEndsTheProcess) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        EXPECT_EXIT(
            {
                const desktop::QuitSignals quit(200ms);
                kill(getpid(), signal);
                for (;;) std::this_thread::sleep_for(1s);  // never looks
            },
            ::testing::KilledBySignal(signal), "");
        EXPECT_EXIT(
            {
                const desktop::QuitSignals quit(60s);
                kill(getpid(), SIGTERM);
                waitUntilSignalled();
                kill(getpid(), signal);
                for (;;) std::this_thread::sleep_for(1s);
            },
            ::testing::KilledBySignal(signal), "");
    }
}

}  // namespace
