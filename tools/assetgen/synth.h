// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

// Mono sound, samples in -1..1.
struct Pcm {
    std::vector<float> samples;
    bool loop = false;  // its end runs on into its start

    static Pcm ofSeconds(double seconds) {
        Pcm p;
        p.samples.assign(static_cast<std::size_t>(seconds * kSampleRate + 0.5), 0.0f);
        return p;
    }
    double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
    // Adds v at time t (seconds); with `wrap` a loop's tail comes round to its start.
    void add(std::size_t i, double v, bool wrap = false) {
        if (wrap) i %= samples.size();
        if (i < samples.size()) samples[i] += static_cast<float>(v);
    }
};

// A fixed-seed noise source: the same sound every time.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double white() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    double unit() { return (white() + 1) / 2; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint32_t state_;
};

// The RBJ biquad filters.
class Biquad {
public:
    static Biquad lowpass(double hz, double q = 0.707);
    static Biquad highpass(double hz, double q = 0.707);
    static Biquad bandpass(double hz, double q);
    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}
    static Biquad rbj(int type, double hz, double q);

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack linearly, then decay exponentially with time constant `decay`.
inline double pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Scales the loudest sample to `peak`.
void normalise(Pcm& pcm, double peak = 0.85);
// Short fades at both ends, so that one-shot sounds start and stop without a click.
void fadeEdges(Pcm& pcm, double seconds = 0.005);
// Turns a sound rendered `tail` seconds longer than its loop into a seamless loop: the tail is
// crossfaded into the start and cut.
void closeLoop(Pcm& pcm, double tail);

// 16-bit mono WAV. Throws std::runtime_error when the file cannot be written.
void writeWav(const std::filesystem::path& path, const Pcm& pcm);
// A 16-bit mono WAV at kSampleRate, as ffmpeg writes one. Throws std::runtime_error when the
// file cannot be read or is in another format.
Pcm readWav(const std::filesystem::path& path);

// The sound effects by recipe name ("click", "door", ...); empty when unknown.
Pcm makeEffect(const std::string& recipe);
bool isEffect(const std::string& recipe);
// The background tune, one seamless loop.
Pcm makeTune();

}  // namespace assetgen
