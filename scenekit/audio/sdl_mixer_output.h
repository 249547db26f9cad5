#pragma once

#include <memory>
#include <vector>

#include "scenekit/audio/audio_output.h"

struct Mix_Chunk;

namespace scenekit {

// The sound device through SDL_mixer: its channels are the mixer's channels, each sound a chunk
// that points at the caller's PCM (nothing is copied).
class SdlMixerOutput : public AudioOutput {
public:
    // Opens the default sound device; null (with the reason in `error`) when there is none.
    static std::unique_ptr<SdlMixerOutput> open(std::string& error);
    ~SdlMixerOutput() override;
    SdlMixerOutput(const SdlMixerOutput&) = delete;
    SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

    PcmFormat format() const override { return format_; }
    int channelCount() const override { return static_cast<int>(chunks_.size()); }
    void setChannelCount(int count) override;
    void play(int channel, const PcmSound& sound, bool loop) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void halt(int channel) override;
    bool isActive(int channel) const override;
    bool isPaused(int channel) const override;
    void setVolume(int channel, float volume) override;

private:
    explicit SdlMixerOutput(PcmFormat format) : format_(format) {}
    bool valid(int channel) const { return channel >= 0 && channel < channelCount(); }

    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };

    PcmFormat format_;
    // One per channel, at a fixed address while the mixer may read it.
    std::vector<std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
};

// The device when there is one, else a silent output and one log line saying why.
std::unique_ptr<AudioOutput> openSoundDevice();

}  // namespace scenekit
