// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace scenekit {

// Where engine and game log lines go; the host picks it (stderr, the trace, Android's log).
using LogSink = std::function<void(std::string_view line)>;

void setLogSink(LogSink sink);  // an empty sink restores stderr
void logLine(std::string_view line);
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// As log(), but a line already logged this way is not logged again: for reports about a file
// that is read anew each time it is used, so that each fault is told once.
void logOnce(const char* format, ...) __attribute__((format(printf, 1, 2)));

// What the game prints on standard output as it is (the analytics answer's dump). A host whose
// standard output carries something else, such as the simulator's trace, takes it with a sink.
using OutputSink = std::function<void(std::string_view text)>;

void setOutputSink(OutputSink sink);  // an empty sink restores standard output
void printOutput(std::string_view text);

// The text as one line: trailing line ends dropped, every other control character (and DEL)
// written as an escape (\n, \r, \t or \xHH), so that no text can start a line of its own.
std::string oneLine(std::string_view text);

}  // namespace scenekit
