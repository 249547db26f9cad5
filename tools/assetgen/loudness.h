// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/synth.h"

namespace assetgen {

// Where each kind of sound sits (EBU R128 integrated loudness, LUFS): a prompt stands clearly
// above the music under it, the effects sit just below the prompts, and no peak passes the
// ceiling once encoded.
enum class SoundGroup { Voice, Effect, Music };
inline constexpr double kVoiceLufs = -16;
inline constexpr double kEffectLufs = -18;
inline constexpr double kMusicLufs = -21;
inline constexpr double kTruePeakCeiling = -1;  // dBTP

double targetLufs(SoundGroup group);
const char* groupName(SoundGroup group);

struct Loudness {
    double integrated = -70;   // LUFS; a sound under 0.4 s is measured padded with silence to 0.4 s
    double truePeak = -120;    // dBTP
    double samplePeak = -120;  // dBFS
    double seconds = 0;
};

// Measures a sound file with FFmpeg's ebur128 filter (true peak on) and astats. Throws
// std::runtime_error when ffmpeg cannot read it.
Loudness measureSound(const std::filesystem::path& file);

// Two passes to the group's loudness: measured, brought to the target by gain, its peaks held
// under `ceiling` (dBFS, samples) by a look-ahead limiter where they would pass it, measured
// again and the gain corrected. `scratch` is a WAV path it may write. Loops are limited round
// their seam, so they stay seamless. Throws when the sound is silent.
void levelSound(Pcm& pcm, double targetLufs, double ceiling, const std::filesystem::path& scratch);

// Holds every sample under `ceiling` (linear) with a smooth gain that starts to fall a few
// milliseconds before each peak and recovers after it.
void limitPeaks(Pcm& pcm, double ceiling);

}  // namespace assetgen
