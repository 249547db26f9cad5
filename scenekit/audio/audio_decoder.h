// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenekit/audio/pcm_sound.h"

namespace scenekit {
namespace audio_detail {
class SoundReader;
}

// What one decode may cost, so that no file can take the game's memory or its time. The work is
// the decoding thread's own CPU time: a worker kept waiting by the frames is not charged for it.
struct DecodeLimits {
    double longestSeconds = 300;  // a longer sound is refused (0: any length)
    double workSeconds = 10;      // per whole decode; per read of a stream
};

// Sound files are opened as the pack holds them and nothing else: a regular file, read by us,
// in one of the pack's formats (MP3, AAC in MPEG-4, WAV). Playlists, lists of other files and
// anything a file names are refused, as are FIFOs and devices named like a sound.
//
// A sound comes out at the device's rate; a mono file stays mono (the device plays it on every
// channel), anything else takes the device's channels. Packets that fail to decode in the middle
// of a file are skipped, so a damaged tail still leaves the sound before it; a change of layout
// or rate partway through is followed.

// Decodes a whole sound file. Nothing, with the reason in `error`, when the file cannot be
// opened, holds no audio stream, gives no samples or goes past a limit.
std::optional<PcmSound> decodeAudioFile(const std::filesystem::path& file, PcmFormat device,
                                        std::string& error, const DecodeLimits& limits = {});

// Whether a reason decodeAudioFile gave means the sound is longer than `limits` allow.
bool isTooLong(const std::string& error, const DecodeLimits& limits);

// A sound file decoded a piece at a time, as it plays: the long tune costs a few packets of
// memory however long it is. One thread at a time.
class AudioStream : public PcmStream {
public:
    // Null, with the reason in `error`, when the file does not open as a sound. `limits`'
    // longest is not applied: a stream may be of any length.
    static std::unique_ptr<AudioStream> open(const std::filesystem::path& file, PcmFormat device,
                                             std::string& error, const DecodeLimits& limits = {});
    ~AudioStream() override;
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    PcmFormat format() const override;
    std::size_t read(std::int16_t* samples, std::size_t frames) override;
    bool rewind() override;
    // Why the stream ended early or cannot rewind; empty while it is well.
    const std::string& error() const { return error_; }

private:
    explicit AudioStream(std::unique_ptr<audio_detail::SoundReader> reader);

    std::unique_ptr<audio_detail::SoundReader> reader_;
    std::vector<std::int16_t> pending_;  // decoded and not yet read
    std::size_t next_ = 0;               // first unread value of pending_
    bool ended_ = false;
    std::string error_;
};

}  // namespace scenekit
