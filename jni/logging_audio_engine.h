// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/audio/recording_audio_engine.h"

namespace jnihost {

// The audio engine of a JVM process: on a phone the Java side owns the sound, so the library
// plays nothing. It keeps the state a real engine would (what plays, paused or not, volumes) and
// logs every call that changes what would be heard, as "audio: music play BG.m4a loop=1".
class LoggingAudioEngine : public scenekit::RecordingAudioEngine {
public:
    void playMusic(std::string_view file, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    void setMusicVolume(float volume) override;

    scenekit::EffectId playEffect(std::string_view file, bool loop) override;
    void pauseEffect(scenekit::EffectId id) override;
    void resumeEffect(scenekit::EffectId id) override;
    void stopEffect(scenekit::EffectId id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void unloadEffect(std::string_view file) override;
};

}  // namespace jnihost
