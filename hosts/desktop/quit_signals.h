// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

namespace desktop {

// Ctrl+C (SIGINT) and SIGTERM end the game in every state. While this lives the two signals go to
// a thread of its own: the frame loop sees quitSignalled() and ends the game as closing the
// window does (settings saved, exit status 0). A game that has not ended `grace` after the signal
// (a frame stuck in work), or a second signal, ends the process at once, by the signal.
//
// Made first in main(), before any other thread, so that every thread inherits the blocked signals.
class QuitSignals {
public:
    explicit QuitSignals(std::chrono::milliseconds grace = std::chrono::seconds(3));
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    void watch(std::chrono::milliseconds grace);

    std::atomic<bool> stopping_{false};
    std::thread watcher_;
};

// A SIGINT or SIGTERM came: the game is to end.
bool quitSignalled();

}  // namespace desktop
