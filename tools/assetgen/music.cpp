// SPDX-License-Identifier: MIT
// The background tune: eight bars in C major at 120 beats a minute, a marimba melody over soft
// chords, a round bass and a light shaker. Notes that ring past the end wrap round to the start,
// so the sixteen seconds loop without a seam.
#include <cmath>

#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

constexpr double kBeat = 0.5;  // seconds
constexpr int kBars = 8;
constexpr double kLoop = kBars * 4 * kBeat;

struct Note {
    double beat;    // start, in beats from the top
    double length;  // in beats
    int midi;
};

// The melody, bar by bar: C, Am, F, G, C, Am, F-G, C.
constexpr Note kMelody[] = {
    {0, 0.5, 67},    {0.5, 0.5, 72}, {1, 1, 76},      {2, 0.5, 74},    {2.5, 0.5, 72},
    {3, 1, 76},      {4, 0.5, 69},   {4.5, 0.5, 72},  {5, 1, 76},      {6, 1, 74},
    {7, 1, 72},      {8, 0.5, 65},   {8.5, 0.5, 69},  {9, 1, 72},      {10, 0.5, 69},
    {10.5, 0.5, 72}, {11, 1, 77},    {12, 0.5, 76},   {12.5, 0.5, 74}, {13, 1, 71},
    {14, 2, 67},     {16, 0.5, 67},  {16.5, 0.5, 72}, {17, 1, 76},     {18, 1, 79},
    {19, 1, 76},     {20, 1, 81},    {21, 0.5, 79},   {21.5, 0.5, 76}, {22, 1, 72},
    {23, 1, 76},     {24, 1, 77},    {25, 1, 81},     {26, 1, 79},     {27, 1, 74},
    {28, 1, 76},     {29, 0.5, 74},  {29.5, 0.5, 76}, {30, 2, 72},
};

struct Chord {
    double beat;
    double length;
    int notes[3];
    int bass;
};

constexpr Chord kChords[] = {
    {0, 4, {60, 64, 67}, 48},  {4, 4, {57, 60, 64}, 45},  {8, 4, {53, 57, 60}, 41},
    {12, 4, {55, 59, 62}, 43}, {16, 4, {60, 64, 67}, 48}, {20, 4, {57, 60, 64}, 45},
    {24, 2, {53, 57, 60}, 41}, {26, 2, {55, 59, 62}, 43}, {28, 4, {60, 64, 67}, 48},
};

double hz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Renders a tone into the loop; `voice` picks the instrument.
void tone(Pcm& p, double start, double length, int midi, int voice, double gain) {
    const double f = hz(midi);
    const double ring = voice == 0 ? 0.9 : voice == 1 ? length + 0.6 : 0.9;
    const std::size_t first = static_cast<std::size_t>(start * kSampleRate);
    const std::size_t count = static_cast<std::size_t>(ring * kSampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0;
        if (voice == 0) {
            // Marimba: a sine with a quickly fading fourth partial.
            v = std::sin(2 * M_PI * f * t) * pluck(t, 0.003, 0.32) +
                0.25 * std::sin(2 * M_PI * 4 * f * t) * pluck(t, 0.002, 0.05);
        } else if (voice == 1) {
            // Soft pad: slow attack, gentle release after the chord ends.
            const double env =
                std::min(1.0, t / 0.08) * (t < length ? 1.0 : std::exp(-(t - length) / 0.2));
            v = (std::sin(2 * M_PI * f * t) + 0.3 * std::sin(4 * M_PI * f * t)) * env;
        } else {
            // Round plucked bass.
            v = (std::sin(2 * M_PI * f * t) + 0.2 * std::sin(4 * M_PI * f * t)) *
                pluck(t, 0.006, 0.28);
        }
        p.add(first + i, v * gain, true);
    }
}

}  // namespace

Pcm makeTune() {
    Pcm p = Pcm::ofSeconds(kLoop);
    for (const Note& n : kMelody) tone(p, n.beat * kBeat, n.length * kBeat, n.midi, 0, 0.42);
    for (const Chord& c : kChords) {
        for (int note : c.notes) tone(p, c.beat * kBeat, c.length * kBeat, note, 1, 0.07);
        for (double b = 0; b < c.length; b += 2) {
            tone(p, (c.beat + b) * kBeat, kBeat, b == 0 ? c.bass : c.bass + 7, 2, 0.3);
        }
    }
    // A light shaker on the off-beats and a soft kick on one and three.
    Noise n(7);
    Biquad shaker = Biquad::highpass(6000);
    for (int eighth = 0; eighth < kBars * 8; ++eighth) {
        const double t0 = eighth * kBeat / 2;
        const std::size_t first = static_cast<std::size_t>(t0 * kSampleRate);
        const double gain = eighth % 2 ? 0.06 : 0.03;
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.05 * kSampleRate); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            p.add(first + i, shaker.process(n.white()) * gain * pluck(t, 0.004, 0.015), true);
        }
        if (eighth % 4 == 0) {
            double phase = 0;
            for (std::size_t i = 0; i < static_cast<std::size_t>(0.2 * kSampleRate); ++i) {
                const double t = static_cast<double>(i) / kSampleRate;
                phase += 2 * M_PI * (90 - 40 * t / 0.2) / kSampleRate;
                p.add(first + i, std::sin(phase) * 0.25 * pluck(t, 0.002, 0.06), true);
            }
        }
    }
    normalise(p, 0.8);
    p.loop = true;
    return p;
}

}  // namespace assetgen
