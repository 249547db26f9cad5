// SPDX-License-Identifier: MIT
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "scenekit/base/log.h"
#include "scenekit/base/trace.h"

namespace service_testing {

// Collects trace events as "kind details" and log lines while it lives.
class TraceCapture {
public:
    TraceCapture() {
        // The sink keeps `this`, which is why the class cannot be copied. The views are turned
        // into strings because they may not last beyond the call.
        scenekit::setTraceSink([this](std::string_view kind, std::string_view details) {
            events.push_back(std::string(kind) + " " + std::string(details));
        });
        scenekit::setLogSink([this](std::string_view line) { logs.emplace_back(line); });
    }
    ~TraceCapture() {
        // Sets empty sinks and does not bring back earlier ones, so captures must not be nested.
        scenekit::setTraceSink({});
        scenekit::setLogSink({});
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Leaves the events empty, so the next call returns only what came since; the log lines stay.
    std::vector<std::string> take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    std::vector<std::string> logs;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        // Has to be a writable string, since mkdtemp replaces the six X in place.
        std::string pattern = (std::filesystem::temp_directory_path() / "services-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // The form with an error code does not throw when a file cannot be removed, as a
        // destructor must not.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            all.push_back(entry.path().filename().string());
        // The directory is read in no set order, so sorting lets tests compare with a fixed list.
        std::sort(all.begin(), all.end());
        return all;
    }

private:
    std::filesystem::path path_;
};

}  // namespace service_testing
