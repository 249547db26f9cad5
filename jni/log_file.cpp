// SPDX-License-Identifier: MIT
#include "jni/log_file.h"

#include <cstdio>

#include "scenekit/base/log.h"

namespace jnihost {

LogFile::LogFile(const std::filesystem::path& file) : out_(file, std::ios::app) {
    if (!out_) {
        std::fprintf(stderr, "cannot open the log file %s: logging to stderr only\n", file.c_str());
        return;
    }
    // The sink captures this, so the object must not move and must remove the sink before it dies.
    scenekit::setLogSink([this](std::string_view line) { write(line); });
}

LogFile::~LogFile() {
    // A sink was installed only if the file opened.
    if (out_.is_open()) scenekit::setLogSink({});
}

void LogFile::write(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::lock_guard lock(mutex_);
    out_ << line << '\n';
    out_.flush();  // a process that ends without unloading the library keeps every line
}

}  // namespace jnihost
