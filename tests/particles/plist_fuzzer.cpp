// SPDX-License-Identifier: MIT
// libFuzzer entry for the description reader: property-list parsing, the key table and the
// embedded-image decoding; whatever a file says, the description read is within the limits a
// particle system relies on. Run: plist_fuzzer -dict=plist_fuzzer.dict -max_len=65536 CORPUS_DIR
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "scenekit/base/log.h"
#include "scenekit/particles/base64.h"
#include "scenekit/particles/inflate.h"
#include "scenekit/particles/particle_config.h"
#include "scenekit/particles/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (scenekit::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto plist = scenekit::parsePlist(xml, &error, {.maxBytes = 1 << 20});
    if (!plist || plist->type != scenekit::PlistValue::Type::Dict) return 0;
    const scenekit::ParticleConfig config = scenekit::readParticleConfig(*plist, "fuzz.plist");
    using Config = scenekit::ParticleConfig;
    const float lifespan = config.particleLifespan;
    if (config.maxParticles < 0 || config.maxParticles > Config::kMaxParticlesCap ||
        !(lifespan == 0 ||
          (lifespan >= Config::kMinLifespan && lifespan <= Config::kMaxMagnitude)) ||
        !std::isfinite(config.emissionRate()) || !std::isfinite(config.duration)) {
        std::fprintf(stderr, "out of limits: maxParticles %d, lifespan %g, duration %g\n",
                     config.maxParticles, static_cast<double>(lifespan),
                     static_cast<double>(config.duration));
        __builtin_trap();
    }
    if (!config.textureImageData.empty()) {
        if (auto bytes = scenekit::decodeBase64(config.textureImageData)) {
            scenekit::inflateBounded(*bytes, 1 << 20, &error);
        }
    }
    return 0;
}
