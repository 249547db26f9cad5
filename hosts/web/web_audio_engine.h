// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "scenekit/audio/audio_engine.h"

namespace web {

// What plays sound in the page: voices, each one copy of a sound file from the asset pack. The
// browser decodes the files itself, in the background; a voice asked for before its file is
// decoded starts as soon as it is. A voice that is not looped ends by itself at the end of its
// sound, and one whose file cannot be played ends at once; either way the player reports it
// through WebAudioEngine::voiceEnded.
class VoicePlayer {
public:
    virtual ~VoicePlayer() = default;
    virtual void start(unsigned voice, std::string_view file, bool loop, float volume) = 0;
    virtual void pause(unsigned voice) = 0;
    virtual void resume(unsigned voice) = 0;
    virtual void stop(unsigned voice) = 0;
    virtual void setVolume(unsigned voice, float volume) = 0;
    virtual void preload(std::string_view file) = 0;
    virtual void unload(std::string_view file) = 0;  // forgets the decoded sound
};

// The audio facade over a page's voices: one music track and any number of effects, with the
// state the game asks about kept here (the page only plays). Effect ids count from 1; the music's
// voices have ids of their own (kMusicVoices and up), so no effect id is ever a music voice.
class WebAudioEngine : public scenekit::AudioEngine {
public:
    static constexpr unsigned kMusicVoices = 0x80000000u;

    explicit WebAudioEngine(VoicePlayer& player) : player_(player) {}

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

    scenekit::EffectId playEffect(std::string_view file, bool loop) override;
    void pauseEffect(scenekit::EffectId id) override;
    void resumeEffect(scenekit::EffectId id) override;
    void stopEffect(scenekit::EffectId id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    float effectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;
    void preloadEffect(std::string_view file) override;
    void unloadEffect(std::string_view file) override;

    // The player's report that a voice came to its end (or could not play at all).
    void voiceEnded(unsigned voice);

    bool isEffectPlaying(scenekit::EffectId id) const;
    bool isEffectPaused(scenekit::EffectId id) const;
    const std::string& musicFile() const { return musicFile_; }

private:
    struct Effect {
        std::string file;
        bool paused = false;
    };
    void startMusic();
    void endMusicVoice();

    VoicePlayer& player_;
    std::string musicFile_;  // the loaded track; empty when none
    bool musicLoop_ = false;
    unsigned musicVoice_ = 0;  // the voice playing or paused; 0 when none
    bool musicPaused_ = false;
    unsigned nextMusicVoice_ = kMusicVoices;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::map<scenekit::EffectId, Effect> effects_;  // live: started, not ended or stopped
    scenekit::EffectId nextEffect_ = 1;
};

}  // namespace web
