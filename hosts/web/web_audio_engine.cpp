// SPDX-License-Identifier: MIT
#include "hosts/web/web_audio_engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace web {
namespace {

// NaN keeps the volume in use, because std::clamp would let it through: its comparisons with NaN
// are all false. Otherwise 1.7 becomes 1 and -0.2 becomes 0.
float clampVolume(float volume, float current) {
    if (std::isnan(volume)) return current;
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

// Music

void WebAudioEngine::endMusicVoice() {
    // The file and its loop flag are left alone, so startMusic can play the same track again.
    if (musicVoice_ != 0) player_.stop(musicVoice_);
    musicVoice_ = 0;
    musicPaused_ = false;
}

void WebAudioEngine::preloadMusic(std::string_view file) {
    // A track that is already loaded keeps its voice, so preloading it does not interrupt the
    // music.
    if (musicFile_ == file) return;
    // One music player: loading a track drops the one before.
    endMusicVoice();
    musicFile_ = file;
    musicLoop_ = false;
    // An empty name only drops the track before it.
    if (!musicFile_.empty()) player_.preload(musicFile_);
}

void WebAudioEngine::startMusic() {
    endMusicVoice();
    if (musicFile_.empty()) return;
    musicVoice_ = nextMusicVoice_++;
    // After 0xFFFFFFFF the counter wraps to 0, which means "no voice" and lies among the effect
    // ids, so it goes back to the first music id.
    if (nextMusicVoice_ == 0) nextMusicVoice_ = kMusicVoices;
    player_.start(musicVoice_, musicFile_, musicLoop_, musicVolume_);
}

void WebAudioEngine::playMusic(std::string_view file, bool loop) {
    preloadMusic(file);
    // Set after preloadMusic, which clears the flag for a new file, and before startMusic, which
    // reads it.
    musicLoop_ = loop;
    startMusic();
}

void WebAudioEngine::stopMusic(bool release) {
    endMusicVoice();
    // Without release the track stays loaded and rewindMusic can start it again; with it,
    // startMusic finds no file and does nothing.
    if (release) {
        musicFile_.clear();
        musicLoop_ = false;
    }
}

void WebAudioEngine::pauseMusic() {
    if (!isMusicPlaying()) return;
    player_.pause(musicVoice_);
    musicPaused_ = true;
}

void WebAudioEngine::resumeMusic() {
    if (musicVoice_ == 0 || !musicPaused_) return;
    player_.resume(musicVoice_);
    musicPaused_ = false;
}

void WebAudioEngine::rewindMusic() {
    // A new voice begins at the start of the track, even if the old one was paused or had ended.
    startMusic();
}

bool WebAudioEngine::willPlayMusic() const {
    // Also true for a loaded track that is paused, stopped without release or at its end.
    return !musicFile_.empty() && !isMusicPlaying();
}

bool WebAudioEngine::isMusicPlaying() const {
    return musicVoice_ != 0 && !musicPaused_;
}

void WebAudioEngine::setMusicVolume(float volume) {
    // Kept even when no voice exists, as startMusic hands it to the next one.
    musicVolume_ = clampVolume(volume, musicVolume_);
    if (musicVoice_ != 0) player_.setVolume(musicVoice_, musicVolume_);
}

// Effects

scenekit::EffectId WebAudioEngine::playEffect(std::string_view file, bool loop) {
    const scenekit::EffectId id = nextEffect_++;
    if (nextEffect_ == kMusicVoices) nextEffect_ = 1;  // 0 is never handed out
    // Entered before the start, so that an end reported from within start finds the entry and
    // removes it.
    effects_[id] = {std::string(file), false};
    player_.start(id, file, loop, effectsVolume_);
    return id;
}

void WebAudioEngine::pauseEffect(scenekit::EffectId id) {
    auto it = effects_.find(id);
    if (it == effects_.end() || it->second.paused) return;
    player_.pause(id);
    it->second.paused = true;
}

void WebAudioEngine::resumeEffect(scenekit::EffectId id) {
    auto it = effects_.find(id);
    if (it == effects_.end() || !it->second.paused) return;
    player_.resume(id);
    it->second.paused = false;
}

void WebAudioEngine::stopEffect(scenekit::EffectId id) {
    auto it = effects_.find(id);
    if (it == effects_.end()) return;
    // Erased before the stop, so a report of the end from within stop finds nothing left to erase.
    effects_.erase(it);
    player_.stop(id);
}

void WebAudioEngine::pauseAllEffects() {
    for (auto& [id, effect] : effects_) {
        if (effect.paused) continue;
        player_.pause(id);
        effect.paused = true;
    }
}

void WebAudioEngine::resumeAllEffects() {
    for (auto& [id, effect] : effects_) {
        if (!effect.paused) continue;
        player_.resume(id);
        effect.paused = false;
    }
}

void WebAudioEngine::stopAllEffects() {
    // Taken out first: a player that reports the end of a stopped voice finds nothing to erase.
    const auto stopped = std::move(effects_);
    effects_.clear();
    for (const auto& entry : stopped) player_.stop(entry.first);
}

void WebAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume, effectsVolume_);
    // Paused effects are included and resume at the new volume.
    for (const auto& entry : effects_) player_.setVolume(entry.first, effectsVolume_);
}

void WebAudioEngine::preloadEffect(std::string_view file) {
    player_.preload(file);
}

void WebAudioEngine::unloadEffect(std::string_view file) {
    for (auto it = effects_.begin(); it != effects_.end();) {
        if (it->second.file != file) {
            ++it;
            continue;
        }
        player_.stop(it->first);
        it = effects_.erase(it);
    }
    // The sound is forgotten only after its voices, paused ones included, have been stopped.
    player_.unload(file);
}

void WebAudioEngine::voiceEnded(unsigned voice) {
    if (voice >= kMusicVoices) {
        // Only the voice that plays now: an older one's report may come after it was replaced.
        if (voice == musicVoice_) {
            // The file stays loaded, so willPlayMusic becomes true and rewindMusic can replay it.
            musicVoice_ = 0;
            musicPaused_ = false;
        }
        return;
    }
    // Does nothing for an effect already stopped, whose entry is gone.
    effects_.erase(voice);
}

bool WebAudioEngine::isEffectPlaying(scenekit::EffectId id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && !it->second.paused;
}

bool WebAudioEngine::isEffectPaused(scenekit::EffectId id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.paused;
}

}  // namespace web
