// SPDX-License-Identifier: MIT
#include "hosts/web/web_audio_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The page's voices as a list of what was asked.
class RecordingVoices : public web::VoicePlayer {
public:
    // Stopped voices stay in the list with their flags set, so a test can still look one up after
    // the engine has let it go.
    struct Voice {
        unsigned id;
        std::string file;
        bool loop;
        float volume;
        bool paused = false;
        bool stopped = false;
    };
    void start(unsigned voice, std::string_view file, bool loop, float volume) override {
        voices.push_back({voice, std::string(file), loop, volume});
    }
    void pause(unsigned voice) override {
        // Counts requests, not paused voices, so a needless second request for the same voice
        // shows up.
        ++pauseCount;
        find(voice).paused = true;
    }
    void resume(unsigned voice) override { find(voice).paused = false; }
    void stop(unsigned voice) override {
        ++stops;
        find(voice).stopped = true;
    }
    void setVolume(unsigned voice, float volume) override { find(voice).volume = volume; }
    void preload(std::string_view file) override { preloaded.emplace_back(file); }
    void unload(std::string_view file) override { unloaded.emplace_back(file); }

    // The reference points into the vector and is good only until the next start, which may move
    // the elements. Tests therefore keep ids across calls.
    Voice& find(unsigned id) {
        for (Voice& v : voices)
            if (v.id == id) return v;
        // ADD_FAILURE marks the test as failed and carries on, which works in a function that
        // returns a value; the ASSERT macros need one returning void. The static voice gives the
        // reference something to point at.
        ADD_FAILURE() << "no voice " << id;
        static Voice none{};
        return none;
    }
    // Needs at least one started voice, since back() on an empty vector is undefined.
    Voice& last() { return voices.back(); }

    std::vector<Voice> voices;
    std::vector<std::string> preloaded, unloaded;
    int stops = 0;
    int pauseCount = 0;
};

class WebAudioEngineTest : public ::testing::Test {
protected:
    // Declared before the engine, which is built on it. Members are destroyed in reverse order, so
    // the voices also outlive the engine.
    RecordingVoices voices;
    web::WebAudioEngine audio{voices};
};

TEST_F(WebAudioEngineTest, MusicPlaysPausesResumesAndStopsThroughOneVoice) {
    audio.playMusic("BG.m4a", true);
    ASSERT_EQ(voices.voices.size(), 1u);
    EXPECT_EQ(voices.last().file, "BG.m4a");
    EXPECT_TRUE(voices.last().loop);
    // Music ids start at kMusicVoices while effects count up from 1, which keeps the two apart in
    // the shared id parameter of the voice calls.
    EXPECT_GE(voices.last().id, web::WebAudioEngine::kMusicVoices);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_FALSE(audio.willPlayMusic());

    audio.pauseMusic();
    audio.pauseMusic();  // once is enough
    EXPECT_EQ(voices.pauseCount, 1);
    EXPECT_FALSE(audio.isMusicPlaying());
    // True here means that a track is loaded but not sounding. It is false both while the track
    // plays and when nothing is loaded.
    EXPECT_TRUE(audio.willPlayMusic());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_FALSE(voices.last().paused);

    audio.stopMusic(false);
    EXPECT_TRUE(voices.last().stopped);
    EXPECT_TRUE(audio.willPlayMusic());  // the track stays loaded
    audio.rewindMusic();
    // A stopped voice is not revived: rewinding starts a second one for the same track, so the
    // list grows to two.
    ASSERT_EQ(voices.voices.size(), 2u);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic(true);
    EXPECT_FALSE(audio.willPlayMusic());
    audio.rewindMusic();  // nothing loaded: nothing starts
    EXPECT_EQ(voices.voices.size(), 2u);
}

TEST_F(WebAudioEngineTest, ANewTrackReplacesTheOldAndALateEndOfTheOldOneChangesNothing) {
    audio.playMusic("BG.m4a", true);
    // The id is copied now because last() will mean the new track's voice after the next call.
    const unsigned first = voices.last().id;
    audio.playMusic("Other.mp3", false);
    EXPECT_TRUE(voices.find(first).stopped);
    const unsigned second = voices.last().id;
    EXPECT_NE(first, second);
    audio.voiceEnded(first);  // the page's report of the stopped voice comes after
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.voiceEnded(second);  // the track played to its end
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.willPlayMusic());
    // Reaching the end does not unload the track: its name stays and it counts as ready to play
    // again.
    EXPECT_EQ(audio.musicFile(), "Other.mp3");
}

TEST_F(WebAudioEngineTest, PreloadingTheLoadedTrackKeepsItPlaying) {
    audio.playMusic("BG.m4a", true);
    // Asking for the track that is already loaded must not cut it off, whereas a different name
    // stops the old voice before the new file is preloaded.
    audio.preloadMusic("BG.m4a");
    EXPECT_FALSE(voices.last().stopped);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.preloadMusic("Other.mp3");
    EXPECT_TRUE(voices.last().stopped);
    EXPECT_EQ(voices.preloaded.back(), "Other.mp3");
}

TEST_F(WebAudioEngineTest, EffectsAreCopiesWithTheirOwnIdsAndEndOnTheirOwn) {
    const auto a = audio.playEffect("Button.mp3", false);
    const auto b = audio.playEffect("Button.mp3", false);
    const auto loop = audio.playEffect("Water.mp3", true);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(voices.voices.size(), 3u);
    // Both copies play the same file, so only the id tells them apart: ending the first must leave
    // the second running.
    audio.voiceEnded(a);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));

    audio.pauseAllEffects();
    EXPECT_TRUE(audio.isEffectPaused(b));
    EXPECT_TRUE(audio.isEffectPaused(loop));
    EXPECT_EQ(voices.pauseCount, 2);  // the ended one is not asked
    // Resuming one effect leaves the loop paused, so the later call for all effects has something
    // left to resume.
    audio.resumeEffect(b);
    EXPECT_TRUE(audio.isEffectPlaying(b));
    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(loop));

    audio.stopAllEffects();
    EXPECT_EQ(voices.stops, 2);  // b and the loop; the ended one is gone already
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    audio.stopEffect(loop);  // stopping it again asks the page for nothing
    audio.voiceEnded(loop);  // nor does a late report
    EXPECT_EQ(voices.stops, 2);
}

TEST_F(WebAudioEngineTest, UnloadingAFileStopsItsEffectsOnlyAndForgetsIt) {
    const auto water = audio.playEffect("Water.mp3", true);
    const auto button = audio.playEffect("Button.mp3", false);
    // Music and effect share a file name on purpose: unloading has to match effects by name
    // without touching the music voice.
    audio.playMusic("Water.mp3", true);  // the music is not an effect
    audio.unloadEffect("Water.mp3");
    EXPECT_FALSE(audio.isEffectPlaying(water));
    EXPECT_TRUE(voices.find(water).stopped);
    EXPECT_TRUE(audio.isEffectPlaying(button));
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(voices.unloaded, std::vector<std::string>{"Water.mp3"});
}

TEST_F(WebAudioEngineTest, VolumesAreClampedAndReachThePlayingVoices) {
    struct Case {
        float asked, expected;
    };
    const Case cases[] = {{0.5f, 0.5f}, {-1, 0}, {2, 1}, {NAN, 1}};
    for (const Case& c : cases) {
        // Going back to 1 first means that -1 has to be brought to 0 by this very call and cannot
        // inherit the result of an earlier case.
        audio.setMusicVolume(1);
        audio.setMusicVolume(c.asked);
        EXPECT_EQ(audio.musicVolume(), c.expected) << c.asked;
    }
    audio.setMusicVolume(0.25f);
    audio.playMusic("BG.m4a", true);
    // A volume set before playback is handed over with the start request; one set during playback
    // reaches a running voice through setVolume, as the effect below shows.
    EXPECT_EQ(voices.last().volume, 0.25f);
    const auto effect = audio.playEffect("Button.mp3", true);
    audio.setEffectsVolume(0.75f);
    EXPECT_EQ(voices.find(effect).volume, 0.75f);
    audio.playEffect("Button.mp3", false);
    EXPECT_EQ(voices.last().volume, 0.75f);
}

}  // namespace
