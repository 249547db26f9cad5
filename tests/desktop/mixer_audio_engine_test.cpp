// SPDX-License-Identifier: MIT
#include "scenekit/audio/mixer_audio_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <map>

#include "scenekit/audio/audio_decoder.h"
#include "scenekit/base/assets.h"
#include "tests/desktop/sound_fixture.h"

using namespace scenekit;
using desktop_testing::LogCapture;
using desktop_testing::mostApart;
using desktop_testing::soundFixtures;

namespace {

// A silent output that remembers what each channel was last given, and lets a test end a sound
// as if it had played to its end.
class WatchedOutput : public SilentAudioOutput {
public:
    explicit WatchedOutput(int channels) : SilentAudioOutput(channels) {}
    struct Played {
        // Not owned. Tests compare these pointers to tell whether two plays share one decoded
        // copy, so the engine must still hold the sound when they are read through.
        const PcmSound* sound = nullptr;
        PcmStream* stream = nullptr;
        bool loop = false;
        int starts = 0;
    };
    void play(int channel, const PcmSound& sound, bool loop) override {
        SilentAudioOutput::play(channel, sound, loop);
        Played& p = played[channel];
        // The braced value is built from the old p.starts before it is assigned, so the count runs
        // on while everything else is replaced. The null stream marks this as a whole sound, not a
        // streamed one.
        p = {&sound, nullptr, loop, p.starts + 1};
    }
    void playStream(int channel, PcmStream& stream, bool loop) override {
        SilentAudioOutput::playStream(channel, stream, loop);
        Played& p = played[channel];
        p = {nullptr, &stream, loop, p.starts + 1};
    }
    // Halts the channel behind the engine's back: no stop method of the engine is called, so it
    // has to find out from the output that the sound is over.
    void finish(int channel) { halt(channel); }
    // Keyed by channel and ordered, so begin() is the lowest channel used. An entry appears at the
    // first play, or when a test reads a missing channel with [], which is why the check for an
    // unused channel uses count().
    std::map<int, Played> played;
};

class MixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root is process-wide and is put back in TearDown. The engine member is built
        // before SetUp runs, so the fixtures' root applies to the sounds it is asked for later,
        // not to its construction.
        previousRoot_ = Assets::root();
        Assets::setRoot(soundFixtures());
    }
    void TearDown() override { Assets::setRoot(previousRoot_); }

    WatchedOutput* output = new WatchedOutput(4);  // owned by the engine
    // Must stay declared after output, whose value its initializer takes. Of the four channels,
    // channel 0 is the music's, which leaves three for effects before more are needed.
    MixerAudioEngine audio{std::unique_ptr<AudioOutput>(output)};

private:
    std::filesystem::path previousRoot_;
};

TEST_F(MixerAudioEngineTest, SameEffectTwiceOverlapsFromOneDecodedCopy) {
    const EffectId a = audio.playEffect("tone.mp3", false);
    const EffectId b = audio.playEffect("tone.mp3", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));
    ASSERT_EQ(output->played.size(), 2u);
    EXPECT_EQ(output->played.count(0), 0u) << "effects never take the music's channel";
    const auto first = output->played.begin()->second;
    const auto second = std::next(output->played.begin())->second;
    EXPECT_EQ(first.sound, second.sound) << "decoded once, cached by name";
    EXPECT_FALSE(first.loop);
    EXPECT_TRUE(second.loop);
    EXPECT_TRUE(audio.isEffectCached("tone.mp3"));
}

TEST_F(MixerAudioEngineTest, MoreEffectsThanChannelsAllPlay) {
    std::vector<EffectId> ids;
    // Ten effects beside the reserved music channel need 1 + 10 = 11 channels. The output starts
    // with four, so the engine has to grow it during the loop instead of dropping or cutting off a
    // sound.
    for (int i = 0; i < 10; ++i) ids.push_back(audio.playEffect("tone.m4a", false));
    EXPECT_GE(output->channelCount(), 11);
    for (EffectId id : ids) EXPECT_TRUE(audio.isEffectPlaying(id));
}

// An id belongs to one copy: once that copy has ended, the id acts on nothing, even when another
// effect now plays on the same channel.
TEST_F(MixerAudioEngineTest, AnEndedEffectsIdDoesNotReachTheNextSoundOnItsChannel) {
    const EffectId old = audio.playEffect("tone.mp3", false);
    const int channel = output->played.begin()->first;
    output->finish(channel);
    EXPECT_FALSE(audio.isEffectPlaying(old));

    const EffectId next = audio.playEffect("tone.wav", false);
    EXPECT_EQ(output->played[channel].starts, 2) << "the free channel is used again";
    // Both calls carry the ended id, whose old channel now belongs to next. Were ids looked up by
    // channel alone, these would silence the wrong sound.
    audio.stopEffect(old);
    audio.pauseEffect(old);
    EXPECT_TRUE(audio.isEffectPlaying(next));
    audio.stopEffect(next);
    EXPECT_FALSE(audio.isEffectPlaying(next));
    EXPECT_FALSE(output->isActive(channel));
}

TEST_F(MixerAudioEngineTest, PausingEffectsLeavesTheMusicAlone) {
    audio.playMusic("tone.m4a", true);
    const EffectId a = audio.playEffect("tone.mp3", false);
    const EffectId b = audio.playEffect("tone.mp3", false);

    audio.pauseEffect(a);
    EXPECT_TRUE(audio.isEffectPaused(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));

    audio.pauseAllEffects();
    EXPECT_TRUE(audio.isEffectPaused(b));
    EXPECT_TRUE(audio.isMusicPlaying());

    // Resumes a as well, though it was paused by itself before the general pause: an earlier
    // single pause does not outlast this call.
    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));

    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_FALSE(audio.isEffectPaused(b));
    EXPECT_TRUE(audio.isMusicPlaying());
}

TEST_F(MixerAudioEngineTest, VolumesReachTheirChannelsClamped) {
    audio.setEffectsVolume(0.25f);
    audio.setMusicVolume(7);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1);
    EXPECT_FLOAT_EQ(output->volume(0), 1);
    // Six effects plus the music channel need seven channels, three more than at the start, and
    // those new ones must take the volume set before they existed.
    for (int i = 0; i < 6; ++i) audio.playEffect("tone.wav", false);  // grows the channels
    for (int c = 1; c < output->channelCount(); ++c) EXPECT_FLOAT_EQ(output->volume(c), 0.25f);

    // NaN is ignored and the last volume stands. It needs its own case because comparisons with
    // NaN are false, so range checks alone do not reliably catch it.
    audio.setEffectsVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.25f);
    audio.setEffectsVolume(-3);
    EXPECT_FLOAT_EQ(output->volume(1), 0);
    EXPECT_FLOAT_EQ(output->volume(0), 1) << "the music keeps its own volume";
}

TEST_F(MixerAudioEngineTest, MusicPlaysReplacesPausesRewindsAndStops) {
    audio.playMusic("tone.m4a", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(output->played[0].loop);
    // Means loaded but not sounding: false while the track plays, true when paused or stopped,
    // false again once stopMusic(true) has released it.
    EXPECT_FALSE(audio.willPlayMusic());

    audio.playMusic("tone.mp3", false);  // replaces the first track
    EXPECT_EQ(audio.musicFile(), "tone.mp3");
    EXPECT_FALSE(output->played[0].loop);
    ASSERT_NE(output->played[0].stream, nullptr) << "the music streams";
    EXPECT_FALSE(audio.isEffectCached("tone.mp3")) << "music is not an effect";

    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.willPlayMusic());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());

    output->finish(0);  // played to its end
    EXPECT_FALSE(audio.isMusicPlaying());
    const int starts = output->played[0].starts;
    std::vector<std::int16_t> heard(4096);
    // Empties the stream first. Left unread, it would still stand at its first sample, and the
    // comparison below would pass even if rewindMusic never reset it.
    while (output->played[0].stream->read(heard.data(), heard.size()) > 0) {
    }
    audio.rewindMusic();
    EXPECT_EQ(output->played[0].starts, starts + 1);
    EXPECT_TRUE(audio.isMusicPlaying());
    // Played again from its first sample, not from where the last play ended.
    std::string error;
    const auto whole = decodeAudioFile(soundFixtures() / "tone.mp3", output->format(), error);
    ASSERT_TRUE(whole) << error;
    ASSERT_EQ(output->played[0].stream->read(heard.data(), heard.size()), heard.size());
    EXPECT_LE(mostApart(heard.data(), whole->samples.data(), heard.size()), 1);

    audio.stopMusic(false);
    EXPECT_TRUE(audio.willPlayMusic()) << "stopped, still loaded";
    audio.stopMusic(true);
    EXPECT_FALSE(audio.willPlayMusic());
    EXPECT_EQ(audio.musicFile(), "");
    audio.rewindMusic();
    EXPECT_FALSE(audio.isMusicPlaying()) << "nothing loaded to rewind";
}

TEST_F(MixerAudioEngineTest, ResumingMusicThatWasNotPausedDoesNotStartIt) {
    // Preloading leaves the track loaded and not paused, and resumeMusic acts on paused music
    // only.
    audio.preloadMusic("tone.m4a");
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.willPlayMusic());
}

TEST_F(MixerAudioEngineTest, MissingOrBrokenSoundsCostOneLogLineAndTheGameGoesOn) {
    LogCapture logs;
    const EffectId a = audio.playEffect("No Such Sound.mp3", false);
    const EffectId b = audio.playEffect("No Such Sound.mp3", true);
    audio.preloadEffect("No Such Sound.mp3");
    audio.playMusic("Missing Theme.mp3", true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_FALSE(audio.willPlayMusic());
    // Three requests for the same missing effect share one line, because the failure is
    // remembered; the missing music adds the second. Each play still returned its own nonzero id.
    ASSERT_EQ(logs.lines.size(), 2u);
    EXPECT_NE(logs.lines[0].find("'No Such Sound.mp3'"), std::string::npos) << logs.lines[0];
    EXPECT_NE(logs.lines[1].find("'Missing Theme.mp3'"), std::string::npos) << logs.lines[1];

    audio.pauseEffect(a);
    audio.stopEffect(b);
    audio.unloadEffect("No Such Sound.mp3");  // forgets the failure: the next play tries again
    audio.playEffect("No Such Sound.mp3", false);
    EXPECT_EQ(logs.lines.size(), 3u);
    EXPECT_TRUE(audio.isEffectPlaying(audio.playEffect("tone.mp3", false)));
}

// Decoded ahead on a worker, every sound plays the very samples it plays decoded on demand, and
// a missing one costs the same one line when it is asked for.
TEST_F(MixerAudioEngineTest, SoundsDecodedAheadPlayAsDecodedOnDemand) {
    auto* aheadOutput = new WatchedOutput(4);
    // A second engine with its own output gets the same calls as the fixture's, which decodes on
    // demand, so the two can be compared name by name.
    MixerAudioEngine ahead{std::unique_ptr<AudioOutput>(aheadOutput)};
    ahead.decodeAheadFromAssetFolder();
    for (const char* name : {"tone.wav", "tone.mp3", "tone.m4a"}) {
        SCOPED_TRACE(name);
        // Frees channel 1 in both engines, so that each name is played there. Otherwise the second
        // name would take channel 2 and the checks would look at the first sound again.
        audio.stopAllEffects();
        ahead.stopAllEffects();
        audio.playEffect(name, false);
        ahead.playEffect(name, false);
        ASSERT_NE(output->played[1].sound, nullptr);
        ASSERT_NE(aheadOutput->played[1].sound, nullptr);
        const auto& early = aheadOutput->played[1].sound->samples;
        const auto& late = output->played[1].sound->samples;
        EXPECT_GT(early.size(), 0u);
        ASSERT_EQ(early.size(), late.size());
        // Lossy decoders may round a sample apart from one run to the next on some CPUs (armhf).
        EXPECT_LE(mostApart(early.data(), late.data(), early.size()), 1);
    }
    LogCapture onDemand;
    audio.playMusic("Missing Theme.mp3", true);
    // Created between the two plays so that each capture ends up with one engine's line, and the
    // two can be compared word for word.
    LogCapture decodedAhead;
    ahead.playMusic("Missing Theme.mp3", true);
    ASSERT_EQ(decodedAhead.lines.size(), 1u);
    EXPECT_EQ(decodedAhead.lines, onDemand.lines);
}

TEST_F(MixerAudioEngineTest, UnloadingAnEffectStopsItsCopiesOnly) {
    const EffectId tone = audio.playEffect("tone.mp3", true);
    const EffectId other = audio.playEffect("tone.wav", true);
    audio.unloadEffect("tone.mp3");
    EXPECT_FALSE(audio.isEffectPlaying(tone));
    EXPECT_FALSE(audio.isEffectCached("tone.mp3"));
    EXPECT_TRUE(audio.isEffectPlaying(other));
}

}  // namespace

namespace {

// The pack's sounds replaced by what no sound loader should take: each costs one line, plays
// nothing and the game goes on, decoded ahead or on demand; the hour-long tune plays as it is
// read, never decoded whole.
TEST(MixerAudioEngine, HostileOrHugeSoundsLeaveTheGamePlaying) {
    desktop_testing::ScratchFolder pack;
    desktop_testing::writeBytes(pack / "BG.m4a", desktop_testing::selfNamingPlaylist());
    desktop_testing::writeBytes(pack / "Button.mp3", desktop_testing::clickConcatList());
    desktop_testing::writeLongMp3(pack / "Hour.mp3", 3600);
    const std::filesystem::path previousRoot = Assets::root();
    Assets::setRoot(pack.path());
    // Each pass builds a new engine, so a failure remembered by the first does not keep the second
    // from logging its three lines.
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "decoded ahead" : "on demand");
        auto* output = new WatchedOutput(4);
        MixerAudioEngine audio{std::unique_ptr<AudioOutput>(output)};
        if (ahead) audio.decodeAheadFromAssetFolder();
        LogCapture logs;
        audio.playMusic("BG.m4a", true);
        const EffectId click = audio.playEffect("Button.mp3", false);
        // As an effect the hour would have to be decoded whole, so it is turned down for its
        // length; as music below, the same file is accepted and streamed.
        audio.playEffect("Hour.mp3", false);
        EXPECT_FALSE(audio.isMusicPlaying());
        EXPECT_FALSE(audio.isEffectPlaying(click));
        ASSERT_EQ(logs.lines.size(), 3u);
        EXPECT_NE(logs.lines[0].find("'BG.m4a': not a sound file"), std::string::npos)
            << logs.lines[0];
        EXPECT_NE(logs.lines[1].find("'Button.mp3': not a sound file"), std::string::npos)
            << logs.lines[1];
        EXPECT_NE(logs.lines[2].find("'Hour.mp3': longer than"), std::string::npos)
            << logs.lines[2];

        audio.playMusic("Hour.mp3", true);
        EXPECT_TRUE(audio.isMusicPlaying());
        ASSERT_NE(output->played[0].stream, nullptr);
        std::vector<std::int16_t> second(44100 * 2);
        EXPECT_EQ(output->played[0].stream->read(second.data(), 44100), 44100u);
        EXPECT_EQ(logs.lines.size(), 3u);
    }
    Assets::setRoot(previousRoot);
}

}  // namespace
