// SPDX-License-Identifier: MIT
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assetgen {

// The filters of Robert Bristow-Johnson's audio EQ cookbook.
Biquad Biquad::rbj(int type, double hz, double q) {
    // The angle the frequency turns through in one sample: 11025 Hz gives a quarter turn, so cs is
    // 0 there. The six numbers returned below still carry a0 in fourth place, and the constructor
    // divides the others by it. q must not be zero.
    const double w = 2 * M_PI * hz / kSampleRate;
    const double cs = std::cos(w);
    const double alpha = std::sin(w) / (2 * q);
    switch (type) {
        case 0:  // lowpass
            // At 0 Hz the numerator and the denominator both add up to 2 * (1 - cs), so the gain
            // there is 1. The highpass has its gain of 1 at half the sample rate instead.
            return {(1 - cs) / 2, 1 - cs, (1 - cs) / 2, 1 + alpha, -2 * cs, 1 - alpha};
        case 1:  // highpass
            return {(1 + cs) / 2, -(1 + cs), (1 + cs) / 2, 1 + alpha, -2 * cs, 1 - alpha};
        default:  // bandpass, 0 dB at the centre
            return {alpha, 0, -alpha, 1 + alpha, -2 * cs, 1 - alpha};
    }
}

Biquad Biquad::lowpass(double hz, double q) {
    return rbj(0, hz, q);
}
Biquad Biquad::highpass(double hz, double q) {
    return rbj(1, hz, q);
}
Biquad Biquad::bandpass(double hz, double q) {
    return rbj(2, hz, q);
}

void normalise(Pcm& pcm, double peak) {
    float loudest = 0;
    for (float s : pcm.samples) loudest = std::max(loudest, std::fabs(s));
    // Silence has no peak to scale, and dividing by it would fill the sound with invalid numbers.
    // Otherwise the factor may raise or lower the level: a loudest sample of 0.5 and a peak of
    // 0.85 give 1.7.
    if (loudest <= 0) return;
    const float k = static_cast<float>(peak / loudest);
    for (float& s : pcm.samples) s *= k;
}

void fadeEdges(Pcm& pcm, double seconds) {
    // Half the length is the limit, so the two fades never overlap in a very short sound. The
    // default 0.005 s gives 220 samples. With n at 0 the loop does not run, so nothing is divided
    // by zero.
    const std::size_t n =
        std::min(pcm.samples.size() / 2, static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        pcm.samples[i] *= k;
        pcm.samples[pcm.samples.size() - 1 - i] *= k;
    }
}

void closeLoop(Pcm& pcm, double tail) {
    const std::size_t n = static_cast<std::size_t>(tail * kSampleRate);
    // A tail of no samples, or one that takes half the sound or more, leaves the sound uncut and
    // pcm.loop unchanged.
    if (n == 0 || n * 2 >= pcm.samples.size()) return;
    const std::size_t loop = pcm.samples.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        const double k = static_cast<double>(i) / static_cast<double>(n);
        // At i = 0 the start is wholly samples[loop], the sample that followed the last one kept,
        // so the jump from end to start continues the wave. The weight then moves over to the
        // start's own samples.
        pcm.samples[i] = static_cast<float>(pcm.samples[i] * k + pcm.samples[loop + i] * (1 - k));
    }
    pcm.samples.resize(loop);
    pcm.loop = true;
}

void writeWav(const std::filesystem::path& path, const Pcm& pcm) {
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    // Bytes go out lowest first by shifting, so the file is the same whatever the byte order of
    // the machine.
    auto u32 = [&](std::uint32_t v) {
        const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
        out.write(b, 4);
    };
    auto u16 = [&](std::uint16_t v) {
        const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
        out.write(b, 2);
    };
    const std::uint32_t bytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36. One second of sound has 88200 data bytes and writes 88236 here.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : pcm.samples) {
        // Clamping comes before the conversion, because a sample beyond 1 would not fit in 16 bits
        // and would wrap to the other sign.
        const double v = std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0;
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v))));
    }
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

Pcm readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string here, and the size test below then
    // reports it as no WAV.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    auto u16 = [&](std::size_t at) { return u32(at) & 0xffff; };
    const std::string where = "the WAV file " + path.string();
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error(where + " is no WAV");
    Pcm pcm;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = u32(at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more than the file holds ends the search. Only data may do so, and
        // its sample count is cut to the bytes that are there.
        if (body + size > bytes.size() && id != "data") break;
        if (id == "fmt " && size >= 16) {
            if (u16(body) != 1 || u16(body + 2) != 1 || u32(body + 4) != kSampleRate ||
                u16(body + 14) != 16) {
                throw std::runtime_error(where + " is not 16-bit mono PCM at 44100 Hz");
            }
            format = true;
        } else if (id == "data") {
            if (!format) throw std::runtime_error(where + " has its data before its format");
            const std::size_t count = std::min(size, bytes.size() - body) / 2;
            pcm.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                const auto v = static_cast<std::int16_t>(u16(body + 2 * i));
                pcm.samples[i] = static_cast<float>(v / 32768.0);
            }
            return pcm;
        }
        // Chunks are padded to an even length, so one of 5 bytes is followed by a skipped byte.
        // Chunks with other names are passed over the same way.
        at = body + size + (size & 1);
    }
    throw std::runtime_error(where + " holds no sound");
}

}  // namespace assetgen
