// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include "tools/assetgen/synth.h"

namespace assetgen {

// The prompts' voice: festival with the HTS voice cmu_us_slt_arctic_hts (Debian's
// festvox-us-slt-hts), a clear, warm female voice, spoken a little slower than it reads.
inline constexpr const char* kSpeechProgram = "text2wave";
inline constexpr const char* kSpeechVoiceDir =
    "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts";

// Speaks `text` into a sound at kSampleRate, its leading and trailing silence trimmed. `scratch`
// is a path prefix for the files it writes and removes. Throws std::runtime_error when festival
// or ffmpeg fail, or when what festival made is silent or clipped.
Pcm speak(const std::string& text, const std::filesystem::path& scratch);

}  // namespace assetgen
