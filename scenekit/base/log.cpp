// SPDX-License-Identifier: MIT
#include "scenekit/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace scenekit {
namespace {

// Formats messages printf-style and passes them to a replaceable sink, with stderr as the
// fallback; raw output has a sink of its own and falls back to stdout. Both sinks are
// function-local statics, built on first use. A log sink gets the line as it is, while the stderr
// path escapes it first.
LogSink& sink() {
    static LogSink current;
    return current;
}

OutputSink& outputSink() {
    static OutputSink current;
    return current;
}

std::string formatted(const char* pattern, va_list args) __attribute__((format(printf, 1, 0)));
std::string formatted(const char* pattern, va_list args) {
    // Measuring uses up a va_list, so it runs on a copy and leaves `args` for the real pass.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    // The extra byte is for the terminator, which lands on the string's own.
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, pattern, args);
    return text;
}

}  // namespace

void setLogSink(LogSink s) {
    sink() = std::move(s);
}

void logLine(std::string_view line) {
    if (sink()) {
        sink()(line);
    } else {
        const std::string text = oneLine(line);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    }
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    logLine(text);
}

void logOnce(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatted(format, args);
    va_end(args);
    static std::set<std::string> logged;  // engine thread only, like every log call
    // The finished text is the key, so one format with different arguments logs each variant once.
    if (logged.insert(text).second) logLine(text);
}

void setOutputSink(OutputSink s) {
    outputSink() = std::move(s);
}

void printOutput(std::string_view text) {
    if (outputSink()) {
        outputSink()(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

std::string oneLine(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8, pass unchanged where char is signed.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            line += "\\x";
            // High half first: 0x1b becomes \x1b.
            line += kHex[byte >> 4];
            line += kHex[byte & 0xf];
        }
    }
    return line;
}

}  // namespace scenekit
