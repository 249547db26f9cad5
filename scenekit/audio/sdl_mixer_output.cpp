#include "scenekit/audio/sdl_mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "scenekit/base/log.h"

namespace scenekit {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for button clicks

int mixerVolume(float volume) {
    if (std::isnan(volume)) volume = 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// ALSA prints every failed step of looking for a card to stderr; the one line that matters is
// ours ("no sound device").
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::open(std::string& error) {
    snd_lib_error_set_handler(quietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 sampleFormat = 0;
    // SDL_mixer keeps the sample format it was asked for and may change rate and channels.
    if (Mix_QuerySpec(&rate, &sampleFormat, &channels) == 0 || sampleFormat != AUDIO_S16SYS) {
        error = "the sound device does not take 16-bit samples";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerOutput> output(new SdlMixerOutput(PcmFormat{rate, channels}));
    output->setChannelCount(kFirstChannels);
    return output;
}

SdlMixerOutput::~SdlMixerOutput() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerOutput::setChannelCount(int count) {
    if (count <= channelCount()) return;
    Mix_AllocateChannels(count);
    while (channelCount() < count) chunks_.emplace_back(new Mix_Chunk{});
}

void SdlMixerOutput::ChunkFree::operator()(Mix_Chunk* chunk) const {
    delete chunk;  // our own struct pointing at the caller's PCM, never SDL_mixer's
}

void SdlMixerOutput::play(int channel, const PcmSound& sound, bool loop) {
    if (!valid(channel) || !(sound.format == format_) || sound.samples.empty()) return;
    // Halting first means the mixer no longer reads the chunk while it is pointed elsewhere.
    Mix_HaltChannel(channel);
    Mix_Chunk& chunk = *chunks_[static_cast<std::size_t>(channel)];
    chunk.allocated = 0;
    chunk.abuf = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(sound.samples.data()));
    chunk.alen = static_cast<Uint32>(sound.samples.size() * sizeof(std::int16_t));
    chunk.volume = MIX_MAX_VOLUME;
    if (Mix_PlayChannel(channel, &chunk, loop ? -1 : 0) < 0)
        log("sound: cannot play on channel %d: %s", channel, Mix_GetError());
}

void SdlMixerOutput::pause(int channel) {
    if (valid(channel)) Mix_Pause(channel);
}

void SdlMixerOutput::resume(int channel) {
    if (valid(channel)) Mix_Resume(channel);
}

void SdlMixerOutput::halt(int channel) {
    if (valid(channel)) Mix_HaltChannel(channel);
}

bool SdlMixerOutput::isActive(int channel) const {
    return valid(channel) && Mix_Playing(channel) != 0;
}

bool SdlMixerOutput::isPaused(int channel) const {
    return valid(channel) && Mix_Playing(channel) != 0 && Mix_Paused(channel) != 0;
}

void SdlMixerOutput::setVolume(int channel, float volume) {
    if (valid(channel)) Mix_Volume(channel, mixerVolume(volume));
}

std::unique_ptr<AudioOutput> openSoundDevice() {
    std::string error;
    if (auto device = SdlMixerOutput::open(error)) return device;
    log("sound: no sound device (%s); playing silently", error.c_str());
    return std::make_unique<SilentAudioOutput>();
}

}  // namespace scenekit
