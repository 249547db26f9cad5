#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "scenekit/base/log.h"

namespace desktop_testing {

// The tones made at build time: 0.5 s of 440 Hz at 22.05 kHz.
inline std::filesystem::path soundFixtures() {
    return LINTLEAF_SOUND_FIXTURES;
}

// Root mean square of 16-bit samples, 0..1.
inline double rms(const std::int16_t* samples, std::size_t count) {
    if (count == 0) return 0;
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(count)) / 32768.0;
}

// Collects the engine's log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        scenekit::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { scenekit::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

}  // namespace desktop_testing
