// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "scenekit/audio/audio_engine.h"
#include "scenekit/audio/audio_output.h"
#include "scenekit/audio/pcm_sound.h"
#include "scenekit/base/decode_ahead.h"

namespace scenekit {

// The audio engine that is heard: sound files from the asset folder mixed on an output's
// channels. Channel 0 is the music's; effects take any other free channel, and more channels are
// made when all are busy, so any number of effects overlap. Effects are decoded whole (mono as
// mono) and stay cached by name until unloaded; the music is decoded as it plays, so a tune of
// any length costs a few packets of memory.
//
// A file that is missing, does not decode, is no sound file or goes past the decoder's limits
// costs one log line (once per name until it is unloaded) and plays nothing; the ids and the
// state still behave as for any other sound.
class MixerAudioEngine : public AudioEngine {
public:
    explicit MixerAudioEngine(std::unique_ptr<AudioOutput> output);
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    void preloadMusic(std::string_view file) override;
    void playMusic(std::string_view file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool willPlayMusic() const override;
    bool isMusicPlaying() const override;
    float musicVolume() const override { return musicVolume_; }
    void setMusicVolume(float volume) override;

    EffectId playEffect(std::string_view file, bool loop) override;
    void pauseEffect(EffectId id) override;
    void resumeEffect(EffectId id) override;
    void stopEffect(EffectId id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    float effectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;
    void preloadEffect(std::string_view file) override;
    void unloadEffect(std::string_view file) override;

    // Starts decoding the effects of the asset folder (its sounds up to 10 s long) on a
    // worker, the largest first, so that no first play stalls a frame decoding; a sound asked
    // for before the worker reached it is decoded then, as without. Once; again after the folder
    // changed.
    void decodeAheadFromAssetFolder();

    // What a test can look at.
    bool isEffectPlaying(EffectId id) const;  // started, not paused, stopped or finished
    bool isEffectPaused(EffectId id) const;
    bool isEffectCached(std::string_view file) const;
    const std::string& musicFile() const { return musicFile_; }  // empty when none is loaded
    AudioOutput& output() { return *output_; }

private:
    using Sound = std::shared_ptr<const PcmSound>;
    struct Voice {
        EffectId id = 0;
        std::string file;
        Sound sound;  // keeps the PCM alive while the channel may read it
    };

    Sound load(std::string_view file);  // null when the file is missing or does not decode
    std::unique_ptr<PcmStream> openMusic(std::string_view file);  // null as load() is
    void cannotPlay(const std::string& file, const std::string& error);
    int channelOf(EffectId id) const;  // -1 when the effect is not live
    int freeChannel();
    void silence(int channel);
    void startMusic();

    struct Decoded {
        std::optional<PcmSound> pcm;
        std::string error;
        bool tooLongToDecodeAhead = false;  // left to whoever asks for it
    };
    std::unique_ptr<AudioOutput> output_;
    std::unique_ptr<DecodeAhead<Decoded>> ahead_;
    std::map<std::string, Sound, std::less<>> cache_;
    std::set<std::string, std::less<>> failed_;  // names already reported
    std::vector<Voice> voices_;                  // by channel; [0] stays empty (music)
    std::string musicFile_;
    std::unique_ptr<PcmStream> music_;
    bool musicAtStart_ = false;  // not played since it was opened or rewound
    bool musicLoop_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    EffectId nextEffect_ = 1;
};

}  // namespace scenekit
