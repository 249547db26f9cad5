// SPDX-License-Identifier: MIT
#pragma once

#include <stdlib.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scenekit/base/log.h"

namespace desktop_testing {

// The tones made at build time: 0.5 s of 440 Hz at 22.05 kHz.
inline std::filesystem::path soundFixtures() {
    return LINTLEAF_SOUND_FIXTURES;
}

// The inputs that once broke the decoder, kept for the fuzzer and for these tests.
inline std::filesystem::path crashCorpus() {
    return LINTLEAF_AUDIO_CORPUS;
}

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// An MP3 of about `seconds`: copies of the bare tone frames one after the other.
inline void writeLongMp3(const std::filesystem::path& file, double seconds) {
    const std::string frames = readBytes(soundFixtures() / "tone-frames.mp3");
    std::ofstream out(file, std::ios::binary);
    for (double at = 0; at < seconds; at += 0.5) out << frames;
}

// A folder of the test's own under the temporary folder, gone with it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lintleaf-sound-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The files a sound loader must not take for sounds, as a pack could come to hold them under a
// sound's name: an HLS playlist naming itself (a live list FFmpeg would reload for ever) and a
// concat list naming the click 20,000 times (1.3 GB decoded).
inline std::string selfNamingPlaylist() {
    return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n"
           "#EXTINF:1.0,\nBG.m4a\n";
}
inline std::string clickConcatList() {
    std::string list = "ffconcat version 1.0\n";
    for (int i = 0; i < 20000; ++i) list += "file Button.mp3\n";
    return list;
}

// The largest difference between two runs of samples of the same length.
inline int mostApart(const std::int16_t* a, const std::int16_t* b, std::size_t count) {
    int most = 0;
    for (std::size_t i = 0; i < count; ++i) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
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
