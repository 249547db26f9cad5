#pragma once

#include <functional>
#include <string_view>

namespace scenekit {

// Where engine and game log lines go; the host picks it (stderr, the trace, Android's log).
using LogSink = std::function<void(std::string_view line)>;

void setLogSink(LogSink sink);  // an empty sink restores stderr
void logLine(std::string_view line);
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace scenekit
