#include "scenekit/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace scenekit {
namespace {

LogSink& sink() {
    static LogSink current;
    return current;
}

}  // namespace

void setLogSink(LogSink s) {
    sink() = std::move(s);
}

void logLine(std::string_view line) {
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    logLine(text);
}

}  // namespace scenekit
