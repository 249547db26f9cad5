// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace scenekit {

// Identifies one playing copy of a sound effect; 0 is never handed out.
using EffectId = unsigned;

// The sound of the game: one background music track and any number of sound effects. Volumes are
// 0..1 (values outside are clamped). All calls come from the engine thread. Hosts provide one
// through Service<AudioEngine>.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // Background music. Playing a track replaces the one that plays.
    virtual void preloadMusic(std::string_view file) = 0;
    virtual void playMusic(std::string_view file, bool loop) = 0;
    virtual void stopMusic(bool release) = 0;  // release: also free the loaded track
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void rewindMusic() = 0;          // restart the loaded track from its beginning
    virtual bool willPlayMusic() const = 0;  // a track is loaded and would start on resume/rewind
    virtual bool isMusicPlaying() const = 0;
    virtual float musicVolume() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Sound effects. Every play starts a new copy with a new id, even of the same file.
    virtual EffectId playEffect(std::string_view file, bool loop) = 0;
    virtual void pauseEffect(EffectId id) = 0;
    virtual void resumeEffect(EffectId id) = 0;
    virtual void stopEffect(EffectId id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual float effectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void preloadEffect(std::string_view file) = 0;
    virtual void unloadEffect(std::string_view file) = 0;  // also stops its playing copies
};

}  // namespace scenekit
