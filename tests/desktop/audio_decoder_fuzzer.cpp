// libFuzzer entry for the desktop's audio decoder: whatever bytes a sound file of the pack holds
// (cut short, garbage, a hostile header), decoding ends with a sound or a reason, never a fault.
// Run: audio_decoder_fuzzer -max_len=65536 CORPUS_DIR audio_seeds
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "scenekit/audio/audio_decoder.h"

namespace {

// The decoder reads files by name: each input is written to one file of this process's own.
const std::string& scratchFile() {
    static const std::string path = [] {
        std::string name = "/tmp/lintleaf-audio-fuzz-XXXXXX";
        const int fd = ::mkstemp(name.data());
        if (fd >= 0) ::close(fd);
        return name;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = scratchFile();
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    std::string error;
    const auto sound = scenekit::decodeAudioFile(path, {22050, 2}, error);
    if (!sound && error.empty()) __builtin_trap();  // no sound must come with its reason
    return 0;
}
