#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace scenekit {

// The layout a sound device mixes: signed 16-bit samples, interleaved channels.
struct PcmFormat {
    int sampleRate = 44100;
    int channels = 2;
    bool operator==(const PcmFormat&) const = default;
};

// A whole decoded sound in a device's layout, ready to be mixed.
struct PcmSound {
    PcmFormat format;
    std::vector<std::int16_t> samples;  // frames × channels values

    std::size_t frames() const {
        return format.channels > 0 ? samples.size() / static_cast<std::size_t>(format.channels) : 0;
    }
    double seconds() const {
        return format.sampleRate > 0
                   ? static_cast<double>(frames()) / static_cast<double>(format.sampleRate)
                   : 0;
    }
};

}  // namespace scenekit
