// libFuzzer entry for the description reader: property-list parsing, the key table and the
// embedded-image decoding. Run: plist_fuzzer -dict=plist_fuzzer.dict -max_len=65536 CORPUS_DIR
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scenekit/base/log.h"
#include "scenekit/particles/base64.h"
#include "scenekit/particles/inflate.h"
#include "scenekit/particles/particle_config.h"
#include "scenekit/particles/plist.h"

// Each stage runs on what the one before it accepted, so an input goes only as deep as it is well
// formed. Rejection is a normal result and returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The initialiser runs once per process, on the first input, so the sink that drops log lines
    // is in place before anything is parsed.
    static const bool quiet = (scenekit::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto plist = scenekit::parsePlist(xml, &error, {.maxBytes = 1 << 20});
    if (!plist || plist->type != scenekit::PlistValue::Type::Dict) return 0;
    const scenekit::ParticleConfig config = scenekit::readParticleConfig(*plist, "fuzz.plist");
    if (!config.textureImageData.empty()) {
        if (auto bytes = scenekit::decodeBase64(config.textureImageData)) {
            // The cap of 1 MiB keeps a few bytes that expand enormously from using up memory. The
            // result is dropped, since only reaching the end matters.
            scenekit::inflateBounded(*bytes, 1 << 20, &error);
        }
    }
    return 0;
}
