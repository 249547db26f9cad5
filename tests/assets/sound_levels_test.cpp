// SPDX-License-Identifier: MIT
// Every sound of the pack measured as the game gets it (decoded, EBU R128 with true peak): each
// group at its loudness, a prompt clearly above the music under it, no peak past the ceiling,
// and a length that fits what it is. A new sound that comes in clipped or far off fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "tests/assets/pack_fixture.h"
#include "tools/assetgen/loudness.h"

using namespace assettest;
using assetgen::SoundGroup;

namespace {

struct Band {
    SoundGroup group;
    double shortest, longest;  // seconds
};

// What each sound painter makes, and how long such a sound may be.
const std::map<std::string, Band> kBands = {
    {"voice", {SoundGroup::Voice, 0.4, 3.0}},
    {"sfx", {SoundGroup::Effect, 0.1, 5.0}},
    {"music", {SoundGroup::Music, 8.0, 30.0}},
};

constexpr double kLoudnessTolerance = 1.0;  // LU either side of the group's target

std::string fixed(double v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

TEST(AssetPackSounds, EachGroupSitsAtItsLoudnessUnderTheCeiling) {
    std::vector<std::string> problems;
    std::map<std::string, assetgen::Loudness> voices;
    std::optional<assetgen::Loudness> music;
    int measured = 0;
    for (const assetgen::Entry& e : catalog().entries) {
        if (e.kind != assetgen::FileKind::Sound) continue;
        const auto band = kBands.find(e.painter);
        if (band == kBands.end()) {
            problems.push_back(e.name + ": no loudness band for painter " + e.painter);
            continue;
        }
        const assetgen::Loudness m = assetgen::measureSound(packDir() / e.name);
        ++measured;
        const SoundGroup group = band->second.group;
        const double target = assetgen::targetLufs(group);
        const std::string says = e.name + " (" + assetgen::groupName(group) +
                                 "): " + fixed(m.integrated) + " LUFS, " + fixed(m.truePeak) +
                                 " dBTP, " + fixed(m.seconds) + " s: ";
        if (std::fabs(m.integrated - target) > kLoudnessTolerance) {
            problems.push_back(says + "not within " + fixed(kLoudnessTolerance) + " LU of " +
                               fixed(target) + " LUFS");
        }
        if (m.truePeak > assetgen::kTruePeakCeiling) {
            problems.push_back(says + "peaks past " + fixed(assetgen::kTruePeakCeiling) + " dBTP");
        }
        if (m.seconds < band->second.shortest || m.seconds > band->second.longest) {
            problems.push_back(says + "not " + fixed(band->second.shortest) + " to " +
                               fixed(band->second.longest) + " s long");
        }
        if (group == SoundGroup::Voice) voices[e.name] = m;
        if (group == SoundGroup::Music) music = m;
    }
    EXPECT_GT(measured, 20);
    ASSERT_TRUE(music) << "no music in the pack";
    for (const auto& [name, m] : voices) {
        const double above = m.integrated - music->integrated;
        if (above < 4 || above > 6) {
            problems.push_back(name + ": " + fixed(above) +
                               " LU above the music, where a prompt stands 4 to 6 LU above it");
        }
    }
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all;
}

// The limiter holds every sample under its ceiling, and a loop's gain runs on round the seam: a
// peak just after the start is felt just before the end, so the loop does not click.
TEST(SoundLimiter, HoldsTheCeilingAndKeepsALoopSeamless) {
    for (const bool loop : {false, true}) {
        assetgen::Pcm pcm = assetgen::Pcm::ofSeconds(0.5);
        pcm.loop = loop;
        const std::size_t n = pcm.samples.size();
        for (std::size_t i = 0; i < n; ++i) {
            pcm.samples[i] = static_cast<float>(0.3 * std::sin(2 * M_PI * 441 * i / 44100.0));
        }
        pcm.samples[20] = 0.95f;  // a click just after the start
        const assetgen::Pcm before = pcm;
        assetgen::limitPeaks(pcm, 0.5);
        float loudest = 0;
        for (float s : pcm.samples) loudest = std::max(loudest, std::fabs(s));
        EXPECT_LE(loudest, 0.5f) << (loop ? "loop" : "one-shot");
        // The gain on the last cycle before the end, where the sine is at its crest.
        const std::size_t crest = n - 100 + 25;
        const double endGain = pcm.samples[crest] / before.samples[crest];
        if (loop) {
            EXPECT_LT(endGain, 0.9) << "the peak after the seam is not felt before it";
        } else {
            EXPECT_GT(endGain, 0.99);  // long recovered from the click
        }
    }
}

}  // namespace
