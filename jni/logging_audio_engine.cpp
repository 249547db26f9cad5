// SPDX-License-Identifier: MIT
#include "jni/logging_audio_engine.h"

#include <string>

#include "scenekit/audio/volume_text.h"
#include "scenekit/base/log.h"

namespace jnihost {
namespace {

// The text goes in as an argument, not as the format, so a percent sign in a file name is printed
// as it is.
void logAudio(const std::string& what) {
    scenekit::log("audio: %s", what.c_str());
}

// Shared by music and effects, whose callers add the prefix: a looping a.mp3 is logged as "audio:
// music play a.mp3 loop=1".
std::string played(std::string_view file, bool loop) {
    return "play " + std::string(file) + (loop ? " loop=1" : " loop=0");
}

}  // namespace

void LoggingAudioEngine::playMusic(std::string_view file, bool loop) {
    logAudio("music " + played(file, loop));
    RecordingAudioEngine::playMusic(file, loop);
}

void LoggingAudioEngine::stopMusic(bool release) {
    logAudio(release ? "music stop release" : "music stop");
    RecordingAudioEngine::stopMusic(release);
}

void LoggingAudioEngine::pauseMusic() {
    logAudio("music pause");
    RecordingAudioEngine::pauseMusic();
}

void LoggingAudioEngine::resumeMusic() {
    logAudio("music resume");
    RecordingAudioEngine::resumeMusic();
}

void LoggingAudioEngine::rewindMusic() {
    logAudio("music rewind");
    RecordingAudioEngine::rewindMusic();
}

void LoggingAudioEngine::setMusicVolume(float volume) {
    RecordingAudioEngine::setMusicVolume(volume);
    logAudio("music volume " + scenekit::volumeText(musicVolume()));  // as clamped
}

scenekit::EffectId LoggingAudioEngine::playEffect(std::string_view file, bool loop) {
    // The id exists only after the base call; the line then ends in, say, "loop=0 id=7", which
    // later pause, resume and stop lines can be matched to.
    const scenekit::EffectId id = RecordingAudioEngine::playEffect(file, loop);
    logAudio("effect " + played(file, loop) + " id=" + std::to_string(id));
    return id;
}

void LoggingAudioEngine::pauseEffect(scenekit::EffectId id) {
    logAudio("effect pause " + std::to_string(id));
    RecordingAudioEngine::pauseEffect(id);
}

void LoggingAudioEngine::resumeEffect(scenekit::EffectId id) {
    logAudio("effect resume " + std::to_string(id));
    RecordingAudioEngine::resumeEffect(id);
}

void LoggingAudioEngine::stopEffect(scenekit::EffectId id) {
    logAudio("effect stop " + std::to_string(id));
    RecordingAudioEngine::stopEffect(id);
}

void LoggingAudioEngine::pauseAllEffects() {
    logAudio("effect pause-all");
    RecordingAudioEngine::pauseAllEffects();
}

void LoggingAudioEngine::resumeAllEffects() {
    logAudio("effect resume-all");
    RecordingAudioEngine::resumeAllEffects();
}

void LoggingAudioEngine::stopAllEffects() {
    logAudio("effect stop-all");
    RecordingAudioEngine::stopAllEffects();
}

void LoggingAudioEngine::setEffectsVolume(float volume) {
    RecordingAudioEngine::setEffectsVolume(volume);
    // Reads the volume back from the base, so the line shows the value in force, not the argument.
    logAudio("effect volume " + scenekit::volumeText(effectsVolume()));
}

void LoggingAudioEngine::unloadEffect(std::string_view file) {
    logAudio("effect unload " + std::string(file));
    RecordingAudioEngine::unloadEffect(file);
}

}  // namespace jnihost
