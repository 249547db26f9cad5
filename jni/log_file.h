// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>

namespace jnihost {

// While it lives, engine log lines go to stderr and are also appended to a file, one a line. A
// file that cannot be opened is reported once on stderr and the log stays on stderr alone.
class LogFile {
public:
    explicit LogFile(const std::filesystem::path& file);
    ~LogFile();  // back to stderr alone
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool isOpen() const { return out_.is_open(); }

private:
    void write(std::string_view line);

    std::mutex mutex_;  // the HTTP worker may log too
    std::ofstream out_;
};

}  // namespace jnihost
