// SPDX-License-Identifier: MIT
#include "scenekit/audio/sdl_audio_output.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "scenekit/base/log.h"

namespace scenekit {
namespace {

// Mixes the playing channels into each buffer SDL asks for on its audio thread. open sizes the
// mixing buffers from the layout the device got and only then lets it run; from there fill hands
// each request to mix, which takes pieces of every active, unpaused channel through pull and adds
// them up. The control methods change the same channel table from the caller's thread, so they
// take DeviceLock first. Channels hold bare pointers: a sound or stream must live until its
// channel has ended, is halted or is given another source.
constexpr int kFirstChannels = 16;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for button clicks

// ALSA prints every failed step of looking for a card to stderr; the one line that matters is
// ours ("no sound device").
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// The device is not mixing while this lives.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string& error) {
    snd_lib_error_set_handler(quietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Created before the device opens, because its address goes to SDL as the callback's userdata.
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput);
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioOutput::fill;
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // SDL converts to the sample format asked for; rate and channels are the device's own.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        error = SDL_GetError();
        // device_ is still 0, so the destructor will do nothing and the subsystem has to be
        // released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A device opens paused: nothing mixes before the output knows its layout.
    output->device_ = device;
    output->format_ = {have.freq, have.channels};
    const std::size_t frames = std::max<std::size_t>(have.samples, kBufferFrames);
    output->sum_.resize(frames * have.channels);
    output->scratch_.resize(frames * have.channels);
    output->setChannelCount(kFirstChannels);
    // Comes last: from here on fill runs on SDL's thread and needs the format, buffers and
    // channels in place.
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ == 0) return;
    // Closing comes before the members are destroyed, since the callback reads the channels and
    // writes the buffers.
    SDL_CloseAudioDevice(device_);  // waits for the mixing to end
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioOutput::channelCount() const {
    DeviceLock lock(device_);
    return static_cast<int>(channels_.size());
}

void SdlAudioOutput::setChannelCount(int count) {
    DeviceLock lock(device_);
    // The table only grows; a smaller count is ignored, so no playing channel is cut off. Growing
    // may move the table, hence the lock.
    if (count > static_cast<int>(channels_.size()))
        channels_.resize(static_cast<std::size_t>(count));
}

// Reads the table's size without locking, so callers must already hold DeviceLock.
bool SdlAudioOutput::valid(int channel) const {
    return channel >= 0 && channel < static_cast<int>(channels_.size());
}

void SdlAudioOutput::play(int channel, const PcmSound& sound, bool loop) {
    const PcmFormat f = sound.format;
    // Nothing is resampled: on a 48000 Hz device a 44100 Hz sound is ignored, and the channel
    // keeps what it was playing.
    if (f.sampleRate != format_.sampleRate || (f.channels != 1 && f.channels != format_.channels) ||
        sound.frames() == 0)
        return;
    DeviceLock lock(device_);
    if (!valid(channel)) return;
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    // Starts at frame 0 and unpaused, whatever played before; only the volume carries over, so it
    // may be set before play.
    c = {&sound, nullptr, 0, loop, true, false, c.volume};
}

void SdlAudioOutput::playStream(int channel, PcmStream& stream, bool loop) {
    const PcmFormat f = stream.format();
    if (f.sampleRate != format_.sampleRate || (f.channels != 1 && f.channels != format_.channels))
        return;
    DeviceLock lock(device_);
    if (!valid(channel)) return;
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    // The stream is not rewound here: it plays on from where it stands, as the frame position
    // serves sounds only.
    c = {nullptr, &stream, 0, loop, true, false, c.volume};
}

void SdlAudioOutput::pause(int channel) {
    DeviceLock lock(device_);
    if (valid(channel) && channels_[static_cast<std::size_t>(channel)].active)
        channels_[static_cast<std::size_t>(channel)].paused = true;
}

void SdlAudioOutput::resume(int channel) {
    DeviceLock lock(device_);
    if (valid(channel)) channels_[static_cast<std::size_t>(channel)].paused = false;
}

void SdlAudioOutput::halt(int channel) {
    DeviceLock lock(device_);
    if (!valid(channel)) return;
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    c = {nullptr, nullptr, 0, false, false, false, c.volume};
}

bool SdlAudioOutput::isActive(int channel) const {
    DeviceLock lock(device_);
    return valid(channel) && channels_[static_cast<std::size_t>(channel)].active;
}

bool SdlAudioOutput::isPaused(int channel) const {
    DeviceLock lock(device_);
    return valid(channel) && channels_[static_cast<std::size_t>(channel)].active &&
           channels_[static_cast<std::size_t>(channel)].paused;
}

void SdlAudioOutput::setVolume(int channel, float volume) {
    // std::clamp lets NaN through, since comparisons with it are false, so it is turned into
    // silence first.
    if (std::isnan(volume)) volume = 0;
    DeviceLock lock(device_);
    if (valid(channel))
        channels_[static_cast<std::size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
}

// Mixing, on SDL's audio thread with the device locked.

void SdlAudioOutput::fill(void* self, std::uint8_t* bytes, int length) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const auto channels = static_cast<std::size_t>(output->format_.channels);
    // The length is in bytes: 4096 bytes for 2 channels are 4096 / (2 × 2) = 1024 frames.
    const std::size_t frames = static_cast<std::size_t>(length) / (sizeof(std::int16_t) * channels);
    output->mix(reinterpret_cast<std::int16_t*>(bytes), frames);
}

std::size_t SdlAudioOutput::pull(Channel& channel, std::size_t frames) {
    if (channel.stream) return channel.stream->read(scratch_.data(), frames);
    const PcmSound& sound = *channel.sound;
    // The min keeps the unsigned subtraction from wrapping. With 1024-frame buffers a 1500-frame
    // sound gives 1024 frames, then 476, then 0, which mix takes as the end.
    const std::size_t left = sound.frames() - std::min(channel.frame, sound.frames());
    const std::size_t got = std::min(frames, left);
    const auto width = static_cast<std::size_t>(sound.format.channels);
    std::copy_n(sound.samples.begin() + static_cast<std::ptrdiff_t>(channel.frame * width),
                got * width, scratch_.begin());
    channel.frame += got;
    return got;
}

void SdlAudioOutput::mix(std::int16_t* out, std::size_t frames) {
    const auto width = static_cast<std::size_t>(format_.channels);
    const std::size_t capacity = sum_.size() / width;
    while (frames > capacity) {  // SDL gives the buffer size it was opened with; never more
        mix(out, capacity);
        out += capacity * width;
        frames -= capacity;
    }
    std::fill_n(sum_.begin(), frames * width, 0);
    for (Channel& c : channels_) {
        if (!c.active || c.paused) continue;
        const std::size_t from = c.stream ? c.stream->format().channels
                                          : static_cast<std::size_t>(c.sound->format.channels);
        std::size_t done = 0;
        bool restarted = false;
        while (done < frames) {
            const std::size_t got = pull(c, frames - done);
            if (got == 0) {
                // At its end: a loop starts again, once per buffer if it gives nothing at all.
                if (!c.loop || restarted || (c.stream && !c.stream->rewind())) {
                    c.active = false;
                    break;
                }
                c.frame = 0;
                restarted = true;
                continue;
            }
            restarted = false;
            std::int32_t* sum = sum_.data() + done * width;
            const float volume = c.volume;
            // A mono value goes to every device channel: for 2 channels, scratch_[3] is added to
            // sum[6] and sum[7]. Otherwise values match one to one.
            for (std::size_t i = 0; i < got; ++i)
                for (std::size_t k = 0; k < width; ++k)
                    sum[i * width + k] += static_cast<std::int32_t>(
                        std::lrint(scratch_[from == 1 ? i : i * width + k] * volume));
            done += got;
        }
    }
    // Clipping waits for the full sum: 30000 + 10000 - 15000 comes out as 25000, while 30000 +
    // 10000 is held at 32767.
    for (std::size_t i = 0; i < frames * width; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(sum_[i], -32768, 32767));
}

std::unique_ptr<AudioOutput> openSoundDevice() {
    std::string error;
    if (auto device = SdlAudioOutput::open(error)) return device;
    log("sound: no sound device (%s); playing silently", error.c_str());
    return std::make_unique<SilentAudioOutput>();
}

}  // namespace scenekit
