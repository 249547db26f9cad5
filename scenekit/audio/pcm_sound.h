// SPDX-License-Identifier: MIT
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

// A whole decoded sound at a device's rate, ready to be mixed: in the device's channels, or mono
// (played on every channel).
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

// A sound produced a piece at a time as it plays (the music, which may be of any length), in the
// same layouts as a PcmSound.
class PcmStream {
public:
    virtual ~PcmStream() = default;
    virtual PcmFormat format() const = 0;
    // Writes up to `frames` frames of the format's channels; fewer only at the end (0: ended).
    virtual std::size_t read(std::int16_t* samples, std::size_t frames) = 0;
    virtual bool rewind() = 0;  // back to the first frame; false when it cannot
};

}  // namespace scenekit
