// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "scenekit/audio/pcm_sound.h"

namespace scenekit {

// A sound device as a row of mixing channels, each playing one PCM sound or stream at a time. A
// sound or stream handed to a channel must stay alive until its channel is halted or replays;
// halt() returns only once the device no longer reads it (a stream may be rewound then). Sounds
// are at the device's rate, in its channels or mono. Engine thread only.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual PcmFormat format() const = 0;  // the layout play() takes
    virtual int channelCount() const = 0;
    virtual void setChannelCount(int count) = 0;  // only ever grows

    // Starts `sound` from its beginning on `channel`, replacing what played there.
    virtual void play(int channel, const PcmSound& sound, bool loop) = 0;
    // Starts reading `stream` from where it stands on `channel`; a looping one is rewound at its
    // end, on the device's thread.
    virtual void playStream(int channel, PcmStream& stream, bool loop) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual void halt(int channel) = 0;
    virtual bool isActive(int channel) const = 0;  // playing or paused, not finished or halted
    virtual bool isPaused(int channel) const = 0;
    virtual void setVolume(int channel, float volume) = 0;  // 0..1
};

// The output when there is no sound device: nothing is heard and nothing ends by itself, so the
// engine's state goes on as if every sound played until it is stopped.
class SilentAudioOutput : public AudioOutput {
public:
    explicit SilentAudioOutput(int channels = 16) { setChannelCount(channels); }

    PcmFormat format() const override { return {}; }
    int channelCount() const override { return static_cast<int>(channels_.size()); }
    void setChannelCount(int count) override {
        if (count > channelCount()) channels_.resize(static_cast<std::size_t>(count));
    }
    void play(int channel, const PcmSound&, bool) override {
        if (valid(channel)) at(channel) = {true, false, at(channel).volume};
    }
    void playStream(int channel, PcmStream&, bool) override {
        if (valid(channel)) at(channel) = {true, false, at(channel).volume};
    }
    void pause(int channel) override {
        if (valid(channel) && at(channel).active) at(channel).paused = true;
    }
    void resume(int channel) override {
        if (valid(channel)) at(channel).paused = false;
    }
    void halt(int channel) override {
        if (valid(channel)) at(channel).active = at(channel).paused = false;
    }
    bool isActive(int channel) const override { return valid(channel) && at(channel).active; }
    bool isPaused(int channel) const override { return valid(channel) && at(channel).paused; }
    void setVolume(int channel, float volume) override {
        if (valid(channel)) at(channel).volume = volume;
    }
    float volume(int channel) const { return valid(channel) ? at(channel).volume : 0; }

private:
    struct Channel {
        bool active = false;
        bool paused = false;
        float volume = 1;
    };
    bool valid(int channel) const { return channel >= 0 && channel < channelCount(); }
    Channel& at(int channel) { return channels_[static_cast<std::size_t>(channel)]; }
    const Channel& at(int channel) const { return channels_[static_cast<std::size_t>(channel)]; }

    std::vector<Channel> channels_;
};

}  // namespace scenekit
