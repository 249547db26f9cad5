// SPDX-License-Identifier: MIT
#include "hosts/desktop/quit_signals.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace desktop {
namespace {

// Collects SIGINT and SIGTERM with a timed wait on a watcher thread, so no signal handler is
// needed. The watcher stores the first signal in this process-wide atomic, which quitSignalled()
// reads without needing the object, and then counts out the grace period. The destructor raises a
// stop flag that both of the watcher's loops test, then joins the thread.
std::atomic<int> signalled{0};

sigset_t quitSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// The next quit signal within `wait`; 0 when none came.
int nextSignal(std::chrono::milliseconds wait) {
    const sigset_t set = quitSet();
    const auto ms = wait.count();
    // The nanosecond field must stay below one second, so 1500 ms becomes 1 s and 500000000 ns.
    const timespec timeout{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000};
    const int got = sigtimedwait(&set, nullptr, &timeout);
    return got > 0 ? got : 0;
}

// Ends the process by `signal`, as if nothing had caught it.
[[noreturn]] void endBy(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    // This thread inherited the blocked mask; without unblocking, the signal sent below would stay
    // pending here.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::kill(::getpid(), signal);
    _exit(128 + signal);  // not reached
}

}  // namespace

QuitSignals::QuitSignals(std::chrono::milliseconds grace) {
    const sigset_t set = quitSet();
    // Blocked before the thread starts, so the watcher inherits the mask that sigtimedwait relies
    // on.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    watcher_ = std::thread([this, grace] { watch(grace); });
}

QuitSignals::~QuitSignals() {
    stopping_ = true;
    watcher_.join();
}

void QuitSignals::watch(std::chrono::milliseconds grace) {
    constexpr std::chrono::milliseconds kPoll(100);
    int signal = 0;
    while (!signal && !stopping_) signal = nextSignal(kPoll);
    if (!signal) return;
    signalled = signal;
    for (auto waited = std::chrono::milliseconds(0); waited < grace && !stopping_; waited += kPoll)
        if (const int again = nextSignal(kPoll)) endBy(again);
    if (!stopping_) endBy(signal);
}

bool quitSignalled() {
    return signalled.load() != 0;
}

}  // namespace desktop
