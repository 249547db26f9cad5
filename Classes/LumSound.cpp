// SPDX-License-Identifier: MIT
#include "LumSound.h"

#include "scenekit/base/service.h"

namespace {

// Looks up the audio engine anew for every call, so no pointer is kept here and the music and
// effect methods can forward straight to it. Volumes, tracks and playing effects are the engine's
// own state.
scenekit::AudioEngine* audio() {
    return scenekit::Service<scenekit::AudioEngine>::get();
}

}  // namespace

void LumSound::applyPreloadMusic(const std::string& file) {
    if (auto* a = audio()) a->preloadMusic(file);
}

void LumSound::playMusic(const std::string& file, bool loop) {
    if (auto* a = audio()) a->playMusic(file, loop);
}

// release is handed on as it is; the overload without arguments passes false.
void LumSound::stopMusic(bool release) {
    if (auto* a = audio()) a->stopMusic(release);
}

void LumSound::pauseMusic() {
    if (auto* a = audio()) a->pauseMusic();
}

void LumSound::resumeMusic() {
    if (auto* a = audio()) a->resumeMusic();
}

void LumSound::rewindMusic() {
    if (auto* a = audio()) a->rewindMusic();
}

bool LumSound::checkPlayMusic() {
    auto* a = audio();
    // The null test comes first, so the engine is asked only when there is one.
    return a && a->willPlayMusic();
}

bool LumSound::checkMusicPlaying() {
    auto* a = audio();
    return a && a->isMusicPlaying();
}

float LumSound::fetchMusicVolume() {
    auto* a = audio();
    // A result of 0 can mean a silent track or no engine at all.
    return a ? a->musicVolume() : 0.0f;
}

// The volume is passed on unchanged, with no clamping here.
void LumSound::applyMusicVolume(float volume) {
    if (auto* a = audio()) a->setMusicVolume(volume);
}

float LumSound::fetchEffectsVolume() {
    auto* a = audio();
    return a ? a->effectsVolume() : 0.0f;
}

void LumSound::applyEffectsVolume(float volume) {
    if (auto* a = audio()) a->setEffectsVolume(volume);
}

// The returned id is what pauseEffect, resumeEffect and stopEffect take, so keep it to control
// this one sound later. Without an engine it is 0.
scenekit::EffectId LumSound::playEffect(const std::string& file, bool loop) {
    auto* a = audio();
    return a ? a->playEffect(file, loop) : 0;
}

void LumSound::pauseEffect(scenekit::EffectId id) {
    if (auto* a = audio()) a->pauseEffect(id);
}

void LumSound::resumeEffect(scenekit::EffectId id) {
    if (auto* a = audio()) a->resumeEffect(id);
}

void LumSound::stopEffect(scenekit::EffectId id) {
    if (auto* a = audio()) a->stopEffect(id);
}

// Needs no ids, so it also reaches effects whose id the caller dropped.
void LumSound::pauseAllEffects() {
    if (auto* a = audio()) a->pauseAllEffects();
}

void LumSound::resumeAllEffects() {
    if (auto* a = audio()) a->resumeAllEffects();
}

void LumSound::stopAllEffects() {
    if (auto* a = audio()) a->stopAllEffects();
}

void LumSound::preloadEffect(const std::string& file) {
    if (auto* a = audio()) a->preloadEffect(file);
}

// Preloading and unloading go by file name, not by the id of a playing effect.
void LumSound::unloadEffect(const std::string& file) {
    if (auto* a = audio()) a->unloadEffect(file);
}
