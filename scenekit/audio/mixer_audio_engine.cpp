// SPDX-License-Identifier: MIT
#include "scenekit/audio/mixer_audio_engine.h"

#include <algorithm>
#include <cmath>

#include "scenekit/audio/audio_decoder.h"
#include "scenekit/base/assets.h"
#include "scenekit/base/frame_work.h"
#include "scenekit/base/log.h"

namespace scenekit {
namespace {

// Turns file names into sound on an AudioOutput's channels. An effect goes from load(), which
// looks in the cache, then the decode-ahead, then decodes on the spot, to a channel from
// freeChannel(), and voices_ records which id holds it. Music goes through openMusic() to one
// stream that startMusic() rewinds and hands to the device. voices_ is kept as long as the
// output's channel count, and a channel is halted before the stream or PCM it may be reading is
// released. Whether something plays or is paused is asked of the output, not stored here.
constexpr int kMusicChannel = 0;
// Longer sounds are not effects (the tune streams): the decode-ahead leaves them alone.
constexpr double kLongestDecodedAhead = 10;
// The music is read on the device's thread, a buffer at a time: one read may take this much
// work before the tune is taken for broken.
constexpr DecodeLimits kMusicLimits{0, 0.5};

// NaN keeps the current volume, since std::clamp would pass it through; otherwise 1.5 becomes 1
// and -0.2 becomes 0.
float clampVolume(float volume, float current) {
    if (std::isnan(volume)) return current;
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

MixerAudioEngine::MixerAudioEngine(std::unique_ptr<AudioOutput> output)
    : output_(std::move(output)) {
    // One channel for the music and at least one for effects; freeChannel() also grows by doubling
    // this count.
    if (output_->channelCount() < 2) output_->setChannelCount(2);
    voices_.resize(static_cast<std::size_t>(output_->channelCount()));
    output_->setVolume(kMusicChannel, musicVolume_);
    for (int c = 1; c < output_->channelCount(); ++c) output_->setVolume(c, effectsVolume_);
}

// Members are destroyed in reverse order of declaration, so music_, voices_ and cache_ go while
// output_ still exists.
MixerAudioEngine::~MixerAudioEngine() {
    // The device must let go of every sound before the PCM goes.
    for (int c = 0; c < output_->channelCount(); ++c) output_->halt(c);
}

// Logs on every call; load() and openMusic() look in failed_ first, which is what keeps a repeated
// request quiet. Music and effects share that set.
void MixerAudioEngine::cannotPlay(const std::string& file, const std::string& error) {
    log("sound: cannot play '%s': %s", file.c_str(), error.c_str());
    failed_.insert(file);
}

MixerAudioEngine::Sound MixerAudioEngine::load(std::string_view file) {
    if (auto it = cache_.find(file); it != cache_.end()) return it->second;
    if (failed_.count(file)) return nullptr;
    const std::string name(file);
    std::string error = "not in the asset folder";
    std::optional<PcmSound> pcm;
    std::optional<Decoded> decoded;
    // The decode-ahead is asked only while its folder is still the asset root and for a name
    // without a slash; other names are located and decoded below.
    if (ahead_ && ahead_->folder() == Assets::root() && name.find('/') == std::string::npos)
        decoded = ahead_->take(name);
    // A sound marked too long for the decode-ahead is not a failure: it is decoded here under the
    // default limits. A 40 s effect passes the worker's 10 s mark but fits the 300 s allowed here.
    if (decoded && !decoded->tooLongToDecodeAhead) {
        pcm = std::move(decoded->pcm);
        if (!pcm) error = decoded->error;
    } else if (auto path = Assets::locate(name)) {
        pcm = decodeAudioFile(*path, output_->format(), error);
        FrameWork::count(frameWork().soundsDecoded);
    }
    if (!pcm) {
        cannotPlay(name, error);
        return nullptr;
    }
    // The cache and each playing voice share this PCM, so dropping the cache entry does not free
    // it under a channel.
    Sound sound = std::make_shared<const PcmSound>(std::move(*pcm));
    cache_.emplace(name, sound);
    return sound;
}

// Tried each time (a sound too long to be an effect may still stream), reported once.
std::unique_ptr<PcmStream> MixerAudioEngine::openMusic(std::string_view file) {
    const std::string name(file);
    // A tune the decode-ahead reached anyway is not kept twice.
    if (ahead_ && ahead_->folder() == Assets::root() && name.find('/') == std::string::npos)
        ahead_->take(name);
    std::string error = "not in the asset folder";
    std::unique_ptr<PcmStream> stream;
    if (auto path = Assets::locate(name))
        stream = AudioStream::open(*path, output_->format(), error, kMusicLimits);
    if (!stream && !failed_.count(name)) cannotPlay(name, error);
    return stream;
}

void MixerAudioEngine::decodeAheadFromAssetFolder() {
    const std::filesystem::path& folder = Assets::root();
    if (ahead_ && ahead_->folder() == folder) return;
    std::vector<std::string> files =
        DecodeAhead<Decoded>::filesIn(folder, {".mp3", ".m4a", ".wav", ".ogg"});
    std::error_code ec;
    // Largest first. The error_code overload does not throw: a size that cannot be read comes back
    // as the largest value, which puts that file at the front.
    std::stable_sort(files.begin(), files.end(), [&](const std::string& a, const std::string& b) {
        return std::filesystem::file_size(folder / a, ec) >
               std::filesystem::file_size(folder / b, ec);
    });
    // Runs on the worker, so the format is captured by value instead of asking output_, which
    // belongs to the engine thread.
    auto decode = [format = output_->format()](const std::filesystem::path& path) {
        Decoded result;
        DecodeLimits limits;
        limits.longestSeconds = kLongestDecodedAhead;
        result.pcm = decodeAudioFile(path, format, result.error, limits);
        result.tooLongToDecodeAhead = !result.pcm && isTooLong(result.error, limits);
        if (result.tooLongToDecodeAhead)
            result.error.clear();
        else
            FrameWork::count(frameWork().soundsDecodedAhead);
        return result;
    };
    ahead_ = std::make_unique<DecodeAhead<Decoded>>(folder, std::move(files), decode, 1);
}

// Music

void MixerAudioEngine::preloadMusic(std::string_view file) {
    // Preloading the loaded track again leaves it playing undisturbed; if its stream failed to
    // open or rewind, music_ is null and it is tried again.
    if (musicFile_ == file && music_) return;
    // One music player: loading a track drops the one before.
    output_->halt(kMusicChannel);
    musicFile_ = file;
    musicLoop_ = false;
    music_ = openMusic(file);
    musicAtStart_ = true;
}

// Starts the loaded track from its beginning. A freshly opened stream needs no rewind, so
// musicAtStart_ skips it; any later start must rewind first. If the rewind fails the stream is
// dropped, while musicFile_ keeps the name.
void MixerAudioEngine::startMusic() {
    if (!music_) return;
    output_->halt(kMusicChannel);  // the device lets go before the tune is rewound
    if (!musicAtStart_ && !music_->rewind()) {
        // PcmStream carries no error text, so the reason is taken from AudioStream when it is one.
        // It is read before music_.reset() destroys the stream that owns it.
        const auto* stream = dynamic_cast<const AudioStream*>(music_.get());
        cannotPlay(musicFile_,
                   stream && !stream->error().empty() ? stream->error() : "cannot start it again");
        music_.reset();
        return;
    }
    musicAtStart_ = false;
    output_->playStream(kMusicChannel, *music_, musicLoop_);
}

void MixerAudioEngine::playMusic(std::string_view file, bool loop) {
    preloadMusic(file);
    // Set after preloadMusic(), which clears the flag when it loads another track, and before
    // startMusic(), which passes it to the device.
    musicLoop_ = loop;
    startMusic();
}

// Without release the stream stays loaded, so rewindMusic() can start it again with the same loop
// setting.
void MixerAudioEngine::stopMusic(bool release) {
    output_->halt(kMusicChannel);
    if (release) {
        musicFile_.clear();
        music_.reset();
        musicLoop_ = false;
    }
}

void MixerAudioEngine::pauseMusic() {
    if (isMusicPlaying()) output_->pause(kMusicChannel);
}

// Acts only on a paused track; one that was stopped or has finished needs rewindMusic().
void MixerAudioEngine::resumeMusic() {
    if (output_->isPaused(kMusicChannel)) output_->resume(kMusicChannel);
}

void MixerAudioEngine::rewindMusic() {
    startMusic();
}

bool MixerAudioEngine::willPlayMusic() const {
    return music_ && !isMusicPlaying();
}

bool MixerAudioEngine::isMusicPlaying() const {
    return output_->isActive(kMusicChannel) && !output_->isPaused(kMusicChannel);
}

void MixerAudioEngine::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume, musicVolume_);
    output_->setVolume(kMusicChannel, musicVolume_);
}

// Effects

int MixerAudioEngine::channelOf(EffectId id) const {
    // Unused voices have id 0, so without this check 0 would match the first of them.
    if (id == 0) return -1;
    // A finished effect may still have its id in voices_, so the output decides whether it is
    // live. The search starts at 1, which lets callers test for c > 0.
    for (int c = 1; c < static_cast<int>(voices_.size()); ++c)
        if (voices_[static_cast<std::size_t>(c)].id == id) return output_->isActive(c) ? c : -1;
    return -1;
}

// Returns the first idle effect channel; paused ones count as active and are not taken. When all
// are busy the count doubles: with 16 channels, 16 to 31 are added and 16 is returned.
int MixerAudioEngine::freeChannel() {
    const int count = static_cast<int>(voices_.size());
    for (int c = 1; c < count; ++c)
        if (!output_->isActive(c)) return c;
    output_->setChannelCount(count * 2);
    voices_.resize(static_cast<std::size_t>(output_->channelCount()));
    // New channels have not been given the effects volume yet.
    for (int c = count; c < output_->channelCount(); ++c) output_->setVolume(c, effectsVolume_);
    return count;
}

// Halts first, because clearing the voice may release the last reference to its PCM.
void MixerAudioEngine::silence(int channel) {
    output_->halt(channel);
    voices_[static_cast<std::size_t>(channel)] = {};
}

EffectId MixerAudioEngine::playEffect(std::string_view file, bool loop) {
    // The id is used up even if loading fails, so the caller still gets a nonzero one; calls with
    // it then find no channel and do nothing.
    const EffectId id = nextEffect_++;
    if (nextEffect_ == 0) nextEffect_ = 1;  // 0 is never handed out
    Sound sound = load(file);
    if (!sound) return id;
    const int channel = freeChannel();
    output_->play(channel, *sound, loop);
    // Recorded after play(): the finished sound this voice may still hold is released only once
    // the channel has moved to the new one.
    voices_[static_cast<std::size_t>(channel)] = {id, std::string(file), std::move(sound)};
    return id;
}

void MixerAudioEngine::pauseEffect(EffectId id) {
    const int c = channelOf(id);
    if (c > 0 && !output_->isPaused(c)) output_->pause(c);
}

void MixerAudioEngine::resumeEffect(EffectId id) {
    const int c = channelOf(id);
    if (c > 0 && output_->isPaused(c)) output_->resume(c);
}

void MixerAudioEngine::stopEffect(EffectId id) {
    if (const int c = channelOf(id); c > 0) silence(c);
}

void MixerAudioEngine::pauseAllEffects() {
    for (int c = 1; c < static_cast<int>(voices_.size()); ++c)
        if (output_->isActive(c) && !output_->isPaused(c)) output_->pause(c);
}

// Also resumes effects that were paused one by one with pauseEffect().
void MixerAudioEngine::resumeAllEffects() {
    for (int c = 1; c < static_cast<int>(voices_.size()); ++c)
        if (output_->isPaused(c)) output_->resume(c);
}

void MixerAudioEngine::stopAllEffects() {
    // Clears finished voices too, letting go of the PCM they still held.
    for (int c = 1; c < static_cast<int>(voices_.size()); ++c) silence(c);
}

void MixerAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume, effectsVolume_);
    // Idle channels are set as well, so an effect started later plays at this volume.
    for (int c = 1; c < output_->channelCount(); ++c) output_->setVolume(c, effectsVolume_);
}

void MixerAudioEngine::preloadEffect(std::string_view file) {
    load(file);
}

void MixerAudioEngine::unloadEffect(std::string_view file) {
    // Matches by name whether or not the copy is still playing, so finished voices give up their
    // share of the PCM too.
    for (int c = 1; c < static_cast<int>(voices_.size()); ++c)
        if (voices_[static_cast<std::size_t>(c)].id != 0 &&
            voices_[static_cast<std::size_t>(c)].file == file)
            silence(c);
    if (auto it = cache_.find(file); it != cache_.end()) cache_.erase(it);
    // Unloading forgets a failure too: the file may be there the next time.
    if (auto it = failed_.find(file); it != failed_.end()) failed_.erase(it);
}

bool MixerAudioEngine::isEffectPlaying(EffectId id) const {
    const int c = channelOf(id);
    return c > 0 && !output_->isPaused(c);
}

bool MixerAudioEngine::isEffectPaused(EffectId id) const {
    const int c = channelOf(id);
    return c > 0 && output_->isPaused(c);
}

bool MixerAudioEngine::isEffectCached(std::string_view file) const {
    return cache_.find(file) != cache_.end();
}

}  // namespace scenekit
