// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scenekit/audio/audio_output.h"

namespace scenekit {

// The sound device through SDL's audio callback, with our own mixing: each channel reads its
// sound (the caller's PCM, nothing is copied; a mono sound goes to every device channel) or its
// stream, scaled by the channel's volume, and the channels are summed and clipped.
class SdlAudioOutput : public AudioOutput {
public:
    // Opens the default sound device; null (with the reason in `error`) when there is none.
    static std::unique_ptr<SdlAudioOutput> open(std::string& error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    PcmFormat format() const override { return format_; }
    int channelCount() const override;
    void setChannelCount(int count) override;
    void play(int channel, const PcmSound& sound, bool loop) override;
    void playStream(int channel, PcmStream& stream, bool loop) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    bool isActive(int channel) const override;
    bool isPaused(int channel) const override;
    void setVolume(int channel, float volume) override;

private:
    struct Channel {
        const PcmSound* sound = nullptr;
        PcmStream* stream = nullptr;
        std::size_t frame = 0;  // the next frame of `sound`
        bool loop = false;
        bool active = false;
        bool paused = false;
        float volume = 1;
    };

    SdlAudioOutput() = default;
    static void fill(void* self, std::uint8_t* bytes, int length);
    void mix(std::int16_t* out, std::size_t frames);
    // Reads up to `frames` frames of the channel's source into scratch_; fewer when it ended.
    std::size_t pull(Channel& channel, std::size_t frames);
    bool valid(int channel) const;

    std::uint32_t device_ = 0;
    PcmFormat format_;
    // Touched by the engine thread only with the device locked, so never while it mixes.
    std::vector<Channel> channels_;
    std::vector<std::int32_t> sum_;
    std::vector<std::int16_t> scratch_;
};

// The device when there is one, else a silent output and one log line saying why.
std::unique_ptr<AudioOutput> openSoundDevice();

}  // namespace scenekit
