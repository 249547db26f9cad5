// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace randomplay {

// How a simulator process ended.
struct ProcessEnd {
    bool hung = false;  // killed after it stopped answering in time
    int exitCode = -1;  // when it exited
    int signal = 0;     // when a signal ended it
    std::string stderrText;
};

// One lintleaf-sim process with its standard input and output as pipes. Lines go in with send();
// sync() asks for the node tree and reads the trace up to the `state` line that ends it.
class SimProcess {
public:
    SimProcess(const std::vector<std::string>& argv, std::chrono::milliseconds patience);
    ~SimProcess();  // kills the process if it still runs
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // False once the process no longer takes input.
    bool send(const std::string& lines);
    // Sends `snapshot` and `state`; the trace lines since the last sync, up to and with the
    // state line, in `lines`. False when the process ended or did not answer within patience.
    bool sync(std::vector<std::string>& lines);
    // Closes its input and waits for the end (killing it after patience): the rest of the trace
    // goes to `lines`.
    ProcessEnd finish(std::vector<std::string>& lines);

private:
    // Reads what is there, waiting up to `until`; false at the end of the output or the deadline.
    bool pump(std::chrono::steady_clock::time_point until);
    void takeLines(std::vector<std::string>& lines, bool untilState, bool& sawState);
    void closeInput();

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string outBuffer_, errText_;
    std::chrono::milliseconds patience_;
    bool outClosed_ = false, errClosed_ = false, hung_ = false;
};

// Runs a whole script through the simulator at once (`sim ARGS -` with the script on standard
// input), within `patience`; the trace lines in `lines`.
ProcessEnd runScript(const std::vector<std::string>& argv, const std::string& script,
                     std::chrono::milliseconds patience, std::vector<std::string>& lines);

}  // namespace randomplay
