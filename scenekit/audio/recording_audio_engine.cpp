// SPDX-License-Identifier: MIT
#include "scenekit/audio/recording_audio_engine.h"

#include <algorithm>
#include <cmath>

#include "scenekit/audio/volume_text.h"
#include "scenekit/base/trace.h"

namespace scenekit {
namespace {

// Keeps the state of one music track and a map of live effects with no sound behind it, and writes
// a trace line for play, stop, pause, resume, rewind and volume calls. An effect is in the map
// from its play until it is stopped or its file is unloaded, so an id that is not found reads as
// Stopped. Volumes are clamped to 0..1, with NaN keeping the current value, and the stored result
// is what gets traced. Pause and resume are traced even when they change nothing.
float clampVolume(float volume, float current) {
    if (std::isnan(volume)) return current;
    return std::clamp(volume, 0.0f, 1.0f);
}

std::string loopText(bool loop) {
    return loop ? " loop=1" : " loop=0";
}

}  // namespace

void RecordingAudioEngine::preloadMusic(std::string_view file) {
    // Loading a new track drops the old one, as a real engine with one music player does.
    if (musicFile_ == file) return;
    // Preloading the file already held has returned by now, so a playing track goes on
    // undisturbed.
    musicFile_ = file;
    musicLoop_ = false;
    musicState_ = State::Stopped;
}

void RecordingAudioEngine::playMusic(std::string_view file, bool loop) {
    musicFile_ = file;
    musicLoop_ = loop;
    musicState_ = State::Playing;
    trace("music", "play " + musicFile_ + loopText(loop));
}

void RecordingAudioEngine::stopMusic(bool release) {
    musicState_ = State::Stopped;
    // Without release the file name stays, so rewindMusic can start the track again and
    // willPlayMusic answers true.
    if (release) {
        musicFile_.clear();
        musicLoop_ = false;
    }
    trace("music", "stop");
}

void RecordingAudioEngine::pauseMusic() {
    if (musicState_ == State::Playing) musicState_ = State::Paused;
    trace("music", "pause");
}

void RecordingAudioEngine::resumeMusic() {
    if (musicState_ == State::Paused) musicState_ = State::Playing;
    trace("music", "resume");
}

void RecordingAudioEngine::rewindMusic() {
    // Starts a stopped or paused track too; with no file held, as after a releasing stop, the
    // state stays as it is.
    if (!musicFile_.empty()) musicState_ = State::Playing;
    trace("music", "rewind");
}

bool RecordingAudioEngine::willPlayMusic() const {
    return !musicFile_.empty() && musicState_ != State::Playing;
}

void RecordingAudioEngine::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume, musicVolume_);
    trace("music", "volume " + volumeText(musicVolume_));
}

EffectId RecordingAudioEngine::playEffect(std::string_view file, bool loop) {
    // Ids count up from 1, so the map's key order is the play order that effects() returns, and a
    // stopped effect's id does not name the next one played.
    const EffectId id = nextEffect_++;
    effects_.emplace(id, Effect{id, std::string(file), loop, State::Playing});
    loadedEffects_.emplace(file);  // playing loads it, as a real engine does
    trace("effect", "play " + std::string(file) + loopText(loop));
    return id;
}

void RecordingAudioEngine::pauseEffect(EffectId id) {
    if (auto it = effects_.find(id); it != effects_.end() && it->second.state == State::Playing)
        it->second.state = State::Paused;
    trace("effect", "pause " + std::to_string(id));
}

void RecordingAudioEngine::resumeEffect(EffectId id) {
    if (auto it = effects_.find(id); it != effects_.end() && it->second.state == State::Paused)
        it->second.state = State::Playing;
    trace("effect", "resume " + std::to_string(id));
}

void RecordingAudioEngine::stopEffect(EffectId id) {
    effects_.erase(id);
    trace("effect", "stop " + std::to_string(id));
}

void RecordingAudioEngine::pauseAllEffects() {
    for (auto& [id, effect] : effects_)
        if (effect.state == State::Playing) effect.state = State::Paused;
    trace("effect", "pause-all");
}

void RecordingAudioEngine::resumeAllEffects() {
    for (auto& [id, effect] : effects_)
        if (effect.state == State::Paused) effect.state = State::Playing;
    trace("effect", "resume-all");
}

void RecordingAudioEngine::stopAllEffects() {
    effects_.clear();
    trace("effect", "stop-all");
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume, effectsVolume_);
    trace("effect", "volume " + volumeText(effectsVolume_));
}

void RecordingAudioEngine::preloadEffect(std::string_view file) {
    loadedEffects_.emplace(file);
}

void RecordingAudioEngine::unloadEffect(std::string_view file) {
    // Live copies of the file go too, playing or paused, so effectState then gives Stopped for
    // their ids; no stop is traced for them.
    std::erase_if(effects_, [&](const auto& entry) { return entry.second.file == file; });
    if (auto it = loadedEffects_.find(file); it != loadedEffects_.end()) loadedEffects_.erase(it);
}

std::vector<RecordingAudioEngine::Effect> RecordingAudioEngine::effects() const {
    std::vector<Effect> live;
    for (const auto& [id, effect] : effects_) live.push_back(effect);
    return live;
}

RecordingAudioEngine::State RecordingAudioEngine::effectState(EffectId id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? State::Stopped : it->second.state;
}

bool RecordingAudioEngine::isEffectLoaded(std::string_view file) const {
    return loadedEffects_.find(file) != loadedEffects_.end();
}

}  // namespace scenekit
