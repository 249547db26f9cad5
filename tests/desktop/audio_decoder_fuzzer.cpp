// SPDX-License-Identifier: MIT
// libFuzzer entry for the desktop's audio decoder: whatever bytes a sound file of the pack holds
// (cut short, garbage, a hostile header), decoding ends with a sound or a reason, never a fault,
// whole or as a stream.
// Run: audio_decoder_fuzzer -max_len=65536 CORPUS_DIR audio_seeds
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "scenekit/audio/audio_decoder.h"

namespace {

// The decoder reads files by name: each input is written to one file of this process's own,
// removed when the process ends.
class ScratchFile {
public:
    ScratchFile() {
        const char* folder = getenv("TMPDIR");
        path_ = std::string(folder && *folder ? folder : "/tmp") + "/lintleaf-audio-fuzz-XXXXXX";
        const int fd = ::mkstemp(path_.data());
        if (fd >= 0) ::close(fd);
    }
    ~ScratchFile() { ::unlink(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const ScratchFile& scratchFile() {
    static const ScratchFile file;
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = scratchFile().path();
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    // The decoder's own bound on work, below libFuzzer's -timeout, so that a slow input is
    // refused as the game would refuse it.
    scenekit::DecodeLimits limits;
    limits.workSeconds = 4;
    std::string error;
    const auto sound = scenekit::decodeAudioFile(path, {22050, 2}, error, limits);
    if (!sound && error.empty()) __builtin_trap();  // no sound must come with its reason
    error.clear();
    if (auto stream = scenekit::AudioStream::open(path, {22050, 2}, error, limits)) {
        // A few buffers, a rewind as a loop makes, and a few more.
        std::vector<std::int16_t> buffer(512 * 2);
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < 4 && stream->read(buffer.data(), 512) > 0; ++i) {
            }
            if (!stream->rewind()) break;
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
