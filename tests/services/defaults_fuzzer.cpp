// SPDX-License-Identifier: MIT
// libFuzzer entry for the user-default file reader: whatever a file holds, reading it never
// crashes, and what it accepts writes back as text that reads back the same.
// Run: defaults_fuzzer -dict=defaults_fuzzer.dict CORPUS_DIR defaults_seeds
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "scenekit/storage/defaults_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    scenekit::DefaultsMap values;
    std::string error;
    if (!scenekit::decodeDefaults(text, values, error)) {
        if (error.empty() || !values.empty())
            __builtin_trap();  // a refusal says why, keeps nothing
        return 0;
    }
    // Compared as text: a NaN never equals itself as a value.
    const std::string written = scenekit::encodeDefaults(values);
    scenekit::DefaultsMap again;
    if (!scenekit::decodeDefaults(written, again, error)) {
        std::fprintf(stderr, "written text does not read back: %s\n", error.c_str());
        __builtin_trap();
    }
    if (scenekit::encodeDefaults(again) != written || again.size() != values.size()) {
        std::fprintf(stderr, "written text reads back different\n");
        __builtin_trap();
    }
    return 0;
}
