#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "scenekit/audio/pcm_sound.h"

namespace scenekit {

// Decodes a whole sound file (whatever FFmpeg reads: MP3, AAC in MPEG-4, WAV ...) into PCM of the
// given layout, resampled and remixed as needed. Nothing, with the reason in `error`, when the file
// cannot be opened, holds no audio stream or gives no samples. Packets that fail to decode in the
// middle of a file are skipped, so a damaged tail still leaves the sound before it.
std::optional<PcmSound> decodeAudioFile(const std::filesystem::path& file, PcmFormat format,
                                        std::string& error);

}  // namespace scenekit
