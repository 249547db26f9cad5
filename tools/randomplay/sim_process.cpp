// SPDX-License-Identifier: MIT
#include "tools/randomplay/sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

namespace randomplay {
namespace {

// Starts a child process with its standard streams on three pipes and turns its output into lines.
// Input leaves through send(), while pump() does the reading: it polls both outputs, appends to
// outBuffer_ or errText_ and marks a stream closed at its end, and takeLines() then cuts lines off
// outBuffer_. sync() alternates those two until a state line arrives; finish() closes the input,
// pumps until both outputs end, then reaps the child, so it comes last. Each sync() or finish()
// has one patience_ span, and hung_, once set, stays set.
void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

SimProcess::SimProcess(const std::vector<std::string>& argv, std::chrono::milliseconds patience)
    : patience_(patience) {
    int in[2], out[2], err[2];
    // Close-on-exec keeps the parent's pipe ends out of the new program; holding the write end of
    // its own input, it would never see that input end. The dup2 copies do not inherit the flag.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes for the simulator");
    // Built before the fork because allocating is not async-signal-safe. The pointers borrow the
    // strings of argv, and execv needs the closing null.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("cannot start the simulator");
    if (pid_ == 0) {  // only async-signal-safe calls until exec
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
}

SimProcess::~SimProcess() {
    closeInput();
    closeFd(out_);
    closeFd(err_);
    // After finish() pid_ is -1, so a reaped id, which the system may reuse, is never signalled.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

void SimProcess::closeInput() {
    closeFd(in_);
}

bool SimProcess::send(const std::string& lines) {
    if (in_ < 0) return false;
    // A simulator that dies mid-input is judged, not fatal to whoever drives it: the write runs
    // with SIGPIPE blocked, and the one it raised is taken back before the mask is restored.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    std::size_t done = 0;
    bool sent = true;
    while (done < lines.size()) {
        const ssize_t n = ::write(in_, lines.data() + done, lines.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {  // the simulator is gone
            if (errno == EPIPE) {
                const timespec now{};
                sigtimedwait(&pipeSignal, nullptr, &now);
            }
            closeInput();
            sent = false;
            break;
        }
        // A pipe may accept only part: 10 of 25 bytes written leaves 15 for the next turn.
        done += static_cast<std::size_t>(n);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return sent;
}

bool SimProcess::pump(std::chrono::steady_clock::time_point until) {
    // A closed stream has descriptor -1, which poll ignores, so the other can still be drained.
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    // Truncated to whole milliseconds: with 0.4 ms left this already returns false, so callers
    // check the clock before calling it a hang.
    if (left.count() <= 0) return false;
    const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) return true;
    if (ready <= 0) return false;
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0) {
            (i == 0 ? outBuffer_ : errText_).append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            if (i == 0) {
                outClosed_ = true;
                closeFd(out_);
            } else {
                errClosed_ = true;
                closeFd(err_);
            }
        }
    }
    return !(outClosed_ && errClosed_);
}

// With untilState, "a\nstate 1\nb" yields "a" and "state 1" and keeps "b" buffered until its
// newline arrives.
void SimProcess::takeLines(std::vector<std::string>& lines, bool untilState, bool& sawState) {
    std::size_t start = 0;
    for (std::size_t nl; (nl = outBuffer_.find('\n', start)) != std::string::npos;) {
        std::string line = outBuffer_.substr(start, nl - start);
        start = nl + 1;
        const bool state = line.starts_with("state ");
        lines.push_back(std::move(line));
        if (untilState && state) {
            sawState = true;
            break;
        }
    }
    outBuffer_.erase(0, start);
}

bool SimProcess::sync(std::vector<std::string>& lines) {
    if (!send("snapshot\nstate\n")) return false;
    const auto until = std::chrono::steady_clock::now() + patience_;
    bool sawState = false;
    for (;;) {
        takeLines(lines, true, sawState);
        if (sawState) return true;
        // Tested after takeLines(), so lines that came just before the close are still delivered.
        if (outClosed_) return false;
        if (!pump(until)) {
            if (std::chrono::steady_clock::now() >= until) hung_ = true;
            if (hung_ || outClosed_) return false;
        }
    }
}

ProcessEnd SimProcess::finish(std::vector<std::string>& lines) {
    closeInput();
    const auto until = std::chrono::steady_clock::now() + patience_;
    // A hang found by sync() skips this wait, so patience is not spent twice.
    while (!hung_ && !(outClosed_ && errClosed_)) {
        if (!pump(until) && std::chrono::steady_clock::now() >= until) hung_ = true;
    }
    bool sawState = false;
    takeLines(lines, false, sawState);
    // Last output without a newline still counts as a line.
    if (!outBuffer_.empty()) lines.push_back(std::exchange(outBuffer_, {}));

    ProcessEnd end;
    end.hung = hung_;
    if (hung_) ::kill(pid_, SIGKILL);
    int status = 0;
    if (::waitpid(pid_, &status, 0) == pid_) {
        // An exit with 3 gives exitCode 3 and signal 0; a kill after a hang leaves exitCode at -1
        // and sets signal to 9.
        if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    }
    pid_ = -1;
    end.stderrText = std::move(errText_);
    return end;
}

ProcessEnd runScript(const std::vector<std::string>& argv, const std::string& script,
                     std::chrono::milliseconds patience, std::vector<std::string>& lines) {
    SimProcess sim(argv, patience);
    sim.send(script);  // read whole before anything runs, so this cannot wait on the output
    return sim.finish(lines);
}

}  // namespace randomplay
