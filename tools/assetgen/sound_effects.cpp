// SPDX-License-Identifier: MIT
// The sound effects, made from sine tones and filtered noise. Loops are rendered a little
// longer than their length and closed with a crossfade, so they repeat without a seam.
#include <cmath>
#include <string_view>

#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

// Renders short sounds by name. makeEffect finds the recipe, calls its function, brings the result
// to the recipe's peak and fades the edges of sounds that do not loop. Each function mixes tones
// and noise into a fresh buffer and seeds its own Noise with a fixed number, so a change to one
// sound leaves the draws of the others alone.
constexpr double kTwoPi = 2 * M_PI;

// Turns seconds into a sample index, dropping any fraction. The time must not be negative, as the
// result is unsigned.
std::size_t at(double t) {
    return static_cast<std::size_t>(t * kSampleRate);
}

// A short burst of filtered noise.
void noiseBurst(Pcm& p, Noise& n, double start, double length, Biquad f, double gain, double attack,
                double decay) {
    // The filter came in by value, so a burst does not disturb the caller's copy, while the noise
    // source is shared and moves on from burst to burst.
    for (std::size_t i = 0; i < at(length); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        p.add(at(start) + i, f.process(n.white()) * gain * pluck(t, attack, decay));
    }
}

// A sine whose pitch glides exponentially from f0 to f1.
void glide(Pcm& p, double start, double length, double f0, double f1, double gain, double attack,
           double decay) {
    // The phase is summed up step by step because the pitch changes. Computing the sine from pitch
    // times time would bend the glide away from the pitches asked for.
    double phase = 0;
    for (std::size_t i = 0; i < at(length); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Equal times give equal musical intervals: from 980 to 520 Hz the halfway pitch is about
        // 714, not 750. Both pitches must be above 0.
        const double f = f0 * std::pow(f1 / f0, t / length);
        phase += kTwoPi * f / kSampleRate;
        p.add(at(start) + i, std::sin(phase) * gain * pluck(t, attack, decay));
    }
}

// A friendly "bloop" for every button.
Pcm click() {
    Pcm p = Pcm::ofSeconds(0.16);
    Noise n(11);
    glide(p, 0, 0.15, 980, 520, 0.8, 0.002, 0.045);
    // Twice the pitches of the first glide, so it sounds as a faint overtone an octave higher.
    glide(p, 0.004, 0.12, 1960, 1040, 0.15, 0.002, 0.025);
    noiseBurst(p, n, 0, 0.006, Biquad::highpass(3000), 0.4, 0.0005, 0.002);
    return p;
}

Pcm door() {
    Pcm p = Pcm::ofSeconds(0.6);
    Noise n(23);
    glide(p, 0, 0.4, 95, 55, 0.9, 0.003, 0.09);
    noiseBurst(p, n, 0, 0.2, Biquad::lowpass(900), 0.6, 0.002, 0.04);
    for (double t : {0.13, 0.16}) {
        noiseBurst(p, n, t, 0.02, Biquad::bandpass(3200, 2), 0.9, 0.0005, 0.004);
    }
    return p;
}

// Powder trickling out of a bottle.
Pcm pour() {
    const double loop = 2.0;
    const double tail = 0.2;
    Pcm p = Pcm::ofSeconds(loop + tail);
    Noise n(31);
    // One filter runs through the whole loop, because a new one for each sample would have no past
    // to filter with.
    Biquad hiss = Biquad::bandpass(5000, 0.8);
    for (std::size_t i = 0; i < p.samples.size(); ++i) p.add(i, hiss.process(n.white()) * 0.05);
    const int grains = static_cast<int>((loop + tail) * 700);
    for (int g = 0; g < grains; ++g) {
        // The 0.01 held back leaves room for a whole grain of 0.004 s before the buffer ends.
        const double t = n.range(0, loop + tail - 0.01);
        // One draw at a time: the order of draws in one argument list is the compiler's.
        const double gain = n.range(0.1, 0.35);
        const double centre = n.range(2500, 6500);
        noiseBurst(p, n, t, 0.004, Biquad::bandpass(centre, 3), gain, 0.0003, 0.0012);
    }
    closeLoop(p, tail);
    return p;
}

// The machine working: a hum, sloshing water and a soft thump each time the drum turns.
Pcm machine() {
    const double loop = 4.0;
    const double tail = 0.3;
    Pcm p = Pcm::ofSeconds(loop + tail);
    Noise n(41);
    Biquad slosh = Biquad::lowpass(420, 0.9);
    for (std::size_t i = 0; i < p.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // All three hum tones make whole numbers of cycles in the 4 s loop, so they meet
        // themselves in phase at the seam.
        const double hum = 0.22 * std::sin(kTwoPi * 100 * t) + 0.1 * std::sin(kTwoPi * 50 * t) +
                           0.05 * std::sin(kTwoPi * 200 * t);
        // Runs from 0 to 1 and back every 2 s, twice a loop, which moves the noise gain below
        // between 0.25 and 0.75.
        const double swell = 0.5 * (1 + std::sin(kTwoPi * 0.5 * t));
        p.add(i, hum + slosh.process(n.white()) * (0.25 + 0.5 * swell));
    }
    // Thumps fall at 0.1, 1.1, 2.1 and 3.1 s; the one at 4.1 lies in the tail and matches the
    // first.
    for (double t = 0.1; t < loop + tail; t += 1.0) glide(p, t, 0.3, 70, 45, 0.35, 0.01, 0.08);
    closeLoop(p, tail);
    return p;
}

// The programme knob's ratchet.
Pcm knob() {
    Pcm p = Pcm::ofSeconds(1.0);
    Noise n(53);
    for (int k = 0; k < 8; ++k) {
        // The last click comes at 0.885 s and the next pass starts at 1.01, again 0.125 later. The
        // clicks die out before the end, so this loop needs no crossfade.
        const double t = k * 0.125 + 0.01;
        noiseBurst(p, n, t, 0.012, Biquad::bandpass(2600, 4), 0.9, 0.0005, 0.003);
        glide(p, t, 0.02, 1400, 1200, 0.15, 0.0005, 0.006);
    }
    return p;
}

// The tap turning (a squeak), then water starting to run.
Pcm tap() {
    Pcm p = Pcm::ofSeconds(0.9);
    Noise n(61);
    double phase = 0;
    for (std::size_t i = 0; i < at(0.3); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Climbs from 700 to 1300 Hz in 0.3 s, with a wobble of 40 Hz either way.
        const double f = 700 + 600 * (t / 0.3) + 40 * std::sin(kTwoPi * 28 * t);
        phase += kTwoPi * f / kSampleRate;
        // Half a sine wave, zero at both ends, so the squeak starts and stops without a click.
        const double e = std::sin(M_PI * t / 0.3);
        p.add(i, (std::sin(phase) + 0.3 * std::sin(2 * phase)) * 0.3 * e);
    }
    Biquad water = Biquad::bandpass(1500, 0.6);
    for (std::size_t i = at(0.25); i < p.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate - 0.25;
        const double e = std::min(1.0, t / 0.2) * std::min(1.0, (0.65 - t) / 0.2 + 1.0);
        p.add(i, water.process(n.white()) * 0.7 * e);
    }
    return p;
}

// Water filling a bucket: rushing water with gurgles.
Pcm fill() {
    const double loop = 3.0;
    const double tail = 0.3;
    Pcm p = Pcm::ofSeconds(loop + tail);
    Noise n(71);
    Biquad rush = Biquad::bandpass(900, 0.7);
    Biquad air = Biquad::highpass(4000);
    for (std::size_t i = 0; i < p.samples.size(); ++i) {
        p.add(i, rush.process(n.white()) * 0.6 + air.process(n.white()) * 0.08);
    }
    for (int g = 0; g < 40; ++g) {
        const double t = n.range(0, loop + tail - 0.06);
        const double f = n.range(300, 800);
        glide(p, t, 0.05, f, f * 1.8, n.range(0.1, 0.25), 0.003, 0.015);
    }
    closeLoop(p, tail);
    return p;
}

// Soap bubbles blubbing and popping.
Pcm bubbles() {
    const double loop = 2.0;
    const double tail = 0.2;
    Pcm p = Pcm::ofSeconds(loop + tail);
    Noise n(83);
    for (int g = 0; g < 24; ++g) {
        // The time held back equals the length of one bubble, so each fits into the buffer.
        const double t = n.range(0, loop + tail - 0.06);
        const double f = n.range(380, 900);
        const double gain = n.range(0.25, 0.6);
        const double rise = n.range(1.8, 2.6);
        glide(p, t, 0.06, f, f * rise, gain, 0.002, 0.018);
    }
    closeLoop(p, tail);
    return p;
}

// Rubbing soap on wet cloth: squishy strokes.
Pcm soap() {
    const double loop = 2.0;
    const double tail = 0.2;
    Pcm p = Pcm::ofSeconds(loop + tail);
    Noise n(97);
    Biquad squish = Biquad::lowpass(1200, 1.2);
    for (std::size_t i = 0; i < p.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The absolute value gives two strokes a second, loudest at 0.25 and 0.75 s, and the power
        // narrows them.
        const double stroke = std::pow(std::fabs(std::sin(M_PI * 2 * t)), 1.5);
        p.add(i, squish.process(n.white()) * (0.15 + 0.75 * stroke));
    }
    // The chirps start at 0.2, 0.7, 1.2 and 1.7 s, just before each stroke is loudest.
    for (double t = 0.2; t < loop + tail - 0.1; t += 0.5)
        glide(p, t, 0.08, 260, 420, 0.25, 0.01, 0.03);
    closeLoop(p, tail);
    return p;
}

// A scrubbing brush: quick "shh" strokes.
Pcm brush() {
    const double loop = 2.0;
    const double tail = 0.2;
    Pcm p = Pcm::ofSeconds(loop + tail);
    Noise n(101);
    Biquad bristles = Biquad::bandpass(4200, 1.1);
    for (std::size_t i = 0; i < p.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Goes from 0 to 1 in every quarter second, giving eight strokes a loop. The squared sine
        // is zero where it jumps back, which hides the jump.
        const double phase = std::fmod(t, 0.25) / 0.25;
        const double stroke = std::sin(M_PI * phase);
        p.add(i, bristles.process(n.white()) * stroke * stroke);
    }
    closeLoop(p, tail);
    return p;
}

// The beater slapping a wet cloth.
Pcm beat() {
    Pcm p = Pcm::ofSeconds(0.5);
    Noise n(107);
    glide(p, 0, 0.3, 110, 60, 0.9, 0.002, 0.07);
    noiseBurst(p, n, 0, 0.12, Biquad::bandpass(1200, 1), 1.0, 0.001, 0.03);
    noiseBurst(p, n, 0.02, 0.45, Biquad::highpass(2800), 0.35, 0.01, 0.12);
    return p;
}

// A garden hose spraying.
Pcm shower() {
    const double loop = 3.0;
    const double tail = 0.3;
    Pcm p = Pcm::ofSeconds(loop + tail);
    Noise n(113);
    Biquad hi = Biquad::highpass(1500);
    Biquad lo = Biquad::lowpass(8000);
    for (std::size_t i = 0; i < p.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Stays between 0.7 and 1. The slow wave fits the 3 s loop once and the fast one three
        // times, so the level matches at the seam.
        const double flutter = 0.85 + 0.1 * std::sin(kTwoPi * t / 3) + 0.05 * std::sin(kTwoPi * t);
        p.add(i, lo.process(hi.process(n.white())) * flutter);
    }
    closeLoop(p, tail);
    return p;
}

// A spray bottle: two puffs a loop, in time with the mist.
Pcm spray() {
    Pcm p = Pcm::ofSeconds(0.6);
    Noise n(127);
    // Each puff ends 0.04 s before the next, also across the repeat, so no crossfade is needed.
    for (double t : {0.0, 0.3}) {
        noiseBurst(p, n, t, 0.26, Biquad::highpass(3200), 0.9, 0.012, 0.08);
    }
    return p;
}

// Steam from the iron.
Pcm iron() {
    Pcm p = Pcm::ofSeconds(1.3);
    Noise n(131);
    Biquad hiss = Biquad::highpass(2500);
    Biquad soft = Biquad::lowpass(9000);
    for (std::size_t i = 0; i < p.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Rises over the first 0.1 s and falls over the last 0.5 s: at 1.05 s it is 0.5.
        const double e = std::min(1.0, t / 0.1) * std::min(1.0, std::max(0.0, (1.3 - t) / 0.5));
        p.add(i, soft.process(hiss.process(n.white())) * 0.8 * e);
    }
    noiseBurst(p, n, 0, 0.01, Biquad::bandpass(2000, 3), 0.6, 0.0005, 0.003);
    return p;
}

// Ties a name to the function that renders it and to the finishing makeEffect applies.
struct Recipe {
    std::string_view name;
    Pcm (*make)();
    // When true, the function must itself return a buffer that repeats cleanly, as makeEffect then
    // leaves the edges alone.
    bool loops;
    double peak;  // steady loops that play under other sounds are kept softer
};

constexpr Recipe kRecipes[] = {
    {"click", click, false, 0.8},    {"door", door, false, 0.8},      {"pour", pour, true, 0.7},
    {"machine", machine, true, 0.5}, {"knob", knob, true, 0.8},       {"tap", tap, false, 0.8},
    {"fill", fill, true, 0.6},       {"bubbles", bubbles, true, 0.7}, {"soap", soap, true, 0.7},
    {"brush", brush, true, 0.7},     {"beat", beat, false, 0.85},     {"shower", shower, true, 0.6},
    {"spray", spray, true, 0.7},     {"iron", iron, false, 0.7},
};

}  // namespace

bool isEffect(const std::string& recipe) {
    for (const Recipe& r : kRecipes) {
        if (r.name == recipe) return true;
    }
    return false;
}

// Renders anew on every call. An unknown name gives an empty Pcm and no exception, so isEffect is
// the way to test a name first.
Pcm makeEffect(const std::string& recipe) {
    for (const Recipe& r : kRecipes) {
        if (r.name != recipe) continue;
        Pcm p = r.make();
        normalise(p, r.peak);
        // Fading a loop would leave a dip at every repeat, so only the single sounds get it.
        if (!r.loops) fadeEdges(p, 0.004);
        return p;
    }
    return {};
}

}  // namespace assetgen
