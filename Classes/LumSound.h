// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "scenekit/audio/audio_engine.h"

// The game's way to the audio engine: one background music track and any number of sound effects.
// It adds no state; without an audio engine every call does nothing (reads give 0 / false).
class LumSound {
public:
    LumSound() = delete;

    // Music
    static void applyPreloadMusic(const std::string& file);
    static void playMusic(const std::string& file, bool loop);
    static void playMusic(const std::string& file) { playMusic(file, false); }
    static void stopMusic(bool release);
    static void stopMusic() { stopMusic(false); }
    static void pauseMusic();
    static void resumeMusic();
    static void rewindMusic();
    static bool checkPlayMusic();     // a track is loaded and about to play
    static bool checkMusicPlaying();  // music is playing now
    static float fetchMusicVolume();
    static void applyMusicVolume(float volume);

    // Effects
    static float fetchEffectsVolume();
    static void applyEffectsVolume(float volume);
    static scenekit::EffectId playEffect(const std::string& file, bool loop);
    static scenekit::EffectId playEffect(const std::string& file) {
        return playEffect(file, false);
    }
    static void pauseEffect(scenekit::EffectId id);
    static void resumeEffect(scenekit::EffectId id);
    static void stopEffect(scenekit::EffectId id);
    static void pauseAllEffects();
    static void resumeAllEffects();
    static void stopAllEffects();
    static void preloadEffect(const std::string& file);
    static void unloadEffect(const std::string& file);
};
