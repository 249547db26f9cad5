// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "scenekit/audio/audio_engine.h"

namespace scenekit {

// The audio engine of the simulator and the tests: plays nothing, keeps the state a real engine
// would and traces every call that changes what is heard:
//   music  play FILE loop=0|1, stop, pause, resume, rewind, volume V
//   effect play FILE loop=0|1, stop ID, pause ID, resume ID, stop-all, pause-all, resume-all,
//          volume V
// V has at most two decimals (volumeText). Loading (preload, unload) is not traced. Without
// real sound files there are no durations: a track or effect plays until it is stopped.
class RecordingAudioEngine : public AudioEngine {
public:
    enum class State { Stopped, Playing, Paused };
    struct Effect {
        EffectId id;
        std::string file;
        bool loop;
        State state;
    };

    void preloadMusic(std::string_view file) override;
    void playMusic(std::string_view file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool willPlayMusic() const override;
    bool isMusicPlaying() const override { return musicState_ == State::Playing; }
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

    // What a test or the simulator can look at.
    State musicState() const { return musicState_; }
    const std::string& musicFile() const { return musicFile_; }  // empty when none is loaded
    bool musicLoops() const { return musicLoop_; }
    std::vector<Effect> effects() const;  // the copies not stopped, oldest first
    State effectState(EffectId id) const;
    bool isEffectLoaded(std::string_view file) const;

private:
    std::string musicFile_;
    bool musicLoop_ = false;
    State musicState_ = State::Stopped;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    EffectId nextEffect_ = 1;
    std::map<EffectId, Effect> effects_;  // live copies only
    std::set<std::string, std::less<>> loadedEffects_;
};

}  // namespace scenekit
