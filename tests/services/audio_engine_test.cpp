// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "scenekit/audio/recording_audio_engine.h"
#include "tests/services/service_fixture.h"

using namespace scenekit;
using service_testing::TraceCapture;
using State = RecordingAudioEngine::State;

namespace {

// Checks the recording audio engine from two sides: the trace lines its calls emit, and the state
// it reports afterwards for music, effects and volumes. The tables hold each call as a function
// taking the AudioEngine interface, so one loop can run them all. The trace test gives each row a
// fresh engine, while the music test runs its rows in order on a single one. The effect tests
// follow individual copies through the ids that playEffect returns.
struct TraceCase {
    const char* name;
    std::function<void(AudioEngine&)> call;
    const char* expected;  // nullptr: the call traces nothing
};

// Compares the whole list of captured events, so an extra line fails a case just as a missing one
// does.
TEST(RecordingAudioEngine, TracesEveryCallThatChangesWhatIsHeard) {
    // Expected texts are exact. Volumes show the value after clamping, rounded to two decimals
    // without trailing zeros: 0.333 gives 0.33, 0.999 gives 1, 3 gives 1 and -1 gives 0. Both
    // forms of stopMusic trace alike, so the release flag is visible only in the state. Calls on
    // ids such as 7 are traced although the fresh engine has handed out none.
    const TraceCase cases[] = {
        {"music loop", [](AudioEngine& a) { a.playMusic("bg music.mp3", true); },
         "music play bg music.mp3 loop=1"},
        {"music once", [](AudioEngine& a) { a.playMusic("bg.mp3", false); },
         "music play bg.mp3 loop=0"},
        {"stop", [](AudioEngine& a) { a.stopMusic(false); }, "music stop"},
        {"stop release", [](AudioEngine& a) { a.stopMusic(true); }, "music stop"},
        {"pause", [](AudioEngine& a) { a.pauseMusic(); }, "music pause"},
        {"resume", [](AudioEngine& a) { a.resumeMusic(); }, "music resume"},
        {"rewind", [](AudioEngine& a) { a.rewindMusic(); }, "music rewind"},
        {"volume half", [](AudioEngine& a) { a.setMusicVolume(0.5f); }, "music volume 0.5"},
        {"volume two decimals", [](AudioEngine& a) { a.setMusicVolume(0.333f); },
         "music volume 0.33"},
        {"volume rounds", [](AudioEngine& a) { a.setMusicVolume(0.999f); }, "music volume 1"},
        {"volume above 1", [](AudioEngine& a) { a.setMusicVolume(3); }, "music volume 1"},
        {"volume below 0", [](AudioEngine& a) { a.setMusicVolume(-1); }, "music volume 0"},
        {"effect once", [](AudioEngine& a) { a.playEffect("Button.mp3", false); },
         "effect play Button.mp3 loop=0"},
        {"effect loop", [](AudioEngine& a) { a.playEffect("Water.mp3", true); },
         "effect play Water.mp3 loop=1"},
        {"stop one", [](AudioEngine& a) { a.stopEffect(7); }, "effect stop 7"},
        {"pause one", [](AudioEngine& a) { a.pauseEffect(3); }, "effect pause 3"},
        {"resume one", [](AudioEngine& a) { a.resumeEffect(3); }, "effect resume 3"},
        {"stop all", [](AudioEngine& a) { a.stopAllEffects(); }, "effect stop-all"},
        {"pause all", [](AudioEngine& a) { a.pauseAllEffects(); }, "effect pause-all"},
        {"resume all", [](AudioEngine& a) { a.resumeAllEffects(); }, "effect resume-all"},
        {"effects off", [](AudioEngine& a) { a.setEffectsVolume(0); }, "effect volume 0"},
        {"effects 0.25", [](AudioEngine& a) { a.setEffectsVolume(0.25f); }, "effect volume 0.25"},
        {"preload music", [](AudioEngine& a) { a.preloadMusic("bg.mp3"); }, nullptr},
        {"preload effect", [](AudioEngine& a) { a.preloadEffect("Button.mp3"); }, nullptr},
        {"unload effect", [](AudioEngine& a) { a.unloadEffect("Button.mp3"); }, nullptr},
    };
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture and engine for each row keep one call's events and state out of the next
        // row's comparison.
        TraceCapture capture;
        RecordingAudioEngine audio;
        c.call(audio);
        // A null expectation becomes an empty list, so preloading and unloading are checked to be
        // silent rather than skipped.
        const std::vector<std::string> expected =
            c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
        EXPECT_EQ(capture.events, expected);
    }
}

// Walks the music through one continuous story. A row's expectations hold only after all the rows
// above it, so inserting or moving a row can change what later ones should expect.
TEST(RecordingAudioEngine, MusicKeepsTheStateARealPlayerWould) {
    struct Step {
        const char* name;
        std::function<void(AudioEngine&)> call;
        State state;
        // True when a track is loaded but not sounding: preloaded, paused or stopped without
        // release. It is false while playing and when nothing is loaded.
        bool willPlay;
        const char* file;
    };
    // Resume continues only paused music, so after a stop it changes nothing, whereas rewind
    // starts the stopped track again. Preloading another file replaces the current track and
    // leaves it stopped.
    const Step steps[] = {
        {"nothing loaded", [](AudioEngine&) {}, State::Stopped, false, ""},
        {"preload", [](AudioEngine& a) { a.preloadMusic("a.mp3"); }, State::Stopped, true, "a.mp3"},
        {"play", [](AudioEngine& a) { a.playMusic("a.mp3", true); }, State::Playing, false,
         "a.mp3"},
        {"pause", [](AudioEngine& a) { a.pauseMusic(); }, State::Paused, true, "a.mp3"},
        {"pause twice", [](AudioEngine& a) { a.pauseMusic(); }, State::Paused, true, "a.mp3"},
        {"resume", [](AudioEngine& a) { a.resumeMusic(); }, State::Playing, false, "a.mp3"},
        {"other track replaces", [](AudioEngine& a) { a.playMusic("b.mp3", false); },
         State::Playing, false, "b.mp3"},
        {"stop keeps track", [](AudioEngine& a) { a.stopMusic(false); }, State::Stopped, true,
         "b.mp3"},
        {"resume after stop", [](AudioEngine& a) { a.resumeMusic(); }, State::Stopped, true,
         "b.mp3"},
        {"rewind restarts", [](AudioEngine& a) { a.rewindMusic(); }, State::Playing, false,
         "b.mp3"},
        {"preload other drops playing", [](AudioEngine& a) { a.preloadMusic("c.mp3"); },
         State::Stopped, true, "c.mp3"},
        {"stop releasing", [](AudioEngine& a) { a.stopMusic(true); }, State::Stopped, false, ""},
        {"rewind with nothing", [](AudioEngine& a) { a.rewindMusic(); }, State::Stopped, false, ""},
    };
    // Declared outside the loop on purpose: the state has to carry over from step to step.
    RecordingAudioEngine audio;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.call(audio);
        EXPECT_EQ(audio.musicState(), step.state);
        // Derived from the state instead of having its own column, so a paused track must count as
        // not playing.
        EXPECT_EQ(audio.isMusicPlaying(), step.state == State::Playing);
        EXPECT_EQ(audio.willPlayMusic(), step.willPlay);
        EXPECT_EQ(audio.musicFile(), step.file);
    }
}

TEST(RecordingAudioEngine, SameEffectTwiceInOneFrameGivesTwoCopies) {
    RecordingAudioEngine audio;
    const EffectId first = audio.playEffect("Button.mp3", false);
    const EffectId second = audio.playEffect("Button.mp3", false);
    // A real copy never gets id 0.
    EXPECT_NE(first, 0u);
    EXPECT_GT(second, first);
    ASSERT_EQ(audio.effects().size(), 2u);
    EXPECT_EQ(audio.effectState(first), State::Playing);
    EXPECT_EQ(audio.effectState(second), State::Playing);

    // Ids keep growing after everything stopped: an old id never names a new copy.
    audio.stopAllEffects();
    EXPECT_TRUE(audio.effects().empty());
    // Compared with the last id before the stop, so a counter that restarted once the list was
    // empty would fail here.
    EXPECT_GT(audio.playEffect("Button.mp3", false), second);
}

TEST(RecordingAudioEngine, PauseAndResumeActOnlyOnTheCopiesTheyConcern) {
    RecordingAudioEngine audio;
    const EffectId water = audio.playEffect("Water.mp3", true);
    const EffectId soap = audio.playEffect("Soap.mp3", true);
    const EffectId bell = audio.playEffect("Bell.mp3", false);

    // Soap is paused by itself first, then again with the rest, to show that resuming all later
    // wakes it too: no separate memory of the single pause is kept.
    audio.pauseEffect(soap);
    audio.pauseAllEffects();
    EXPECT_EQ(audio.effectState(water), State::Paused);
    // One copy can be resumed out of a general pause; the others stay paused until
    // resumeAllEffects.
    audio.resumeEffect(water);
    EXPECT_EQ(audio.effectState(water), State::Playing);
    audio.resumeAllEffects();
    EXPECT_EQ(audio.effectState(soap), State::Playing);
    EXPECT_EQ(audio.effectState(bell), State::Playing);

    audio.stopEffect(soap);
    audio.stopEffect(soap);     // stopping twice is harmless
    audio.resumeEffect(12345);  // so is an id never handed out
    EXPECT_EQ(audio.effectState(soap), State::Stopped);
    // Water and bell remain. The stopped copy has left the list, and the unknown id has not added
    // an entry.
    ASSERT_EQ(audio.effects().size(), 2u);

    // Unloading a file stops its copies and only those.
    audio.unloadEffect("Water.mp3");
    // An id whose copy is gone reads as Stopped, so callers need not tell an ended copy from a
    // stopped one.
    EXPECT_EQ(audio.effectState(water), State::Stopped);
    EXPECT_FALSE(audio.isEffectLoaded("Water.mp3"));
    EXPECT_EQ(audio.effectState(bell), State::Playing);
}

TEST(RecordingAudioEngine, VolumesAreClampedAndNaNIsIgnored) {
    RecordingAudioEngine audio;
    EXPECT_EQ(audio.musicVolume(), 1.0f);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
    // 0.4 differs from the default and from both limits, so a NaN that reset or clamped the volume
    // would show.
    audio.setEffectsVolume(0.4f);
    // Comparisons with NaN are false, so a plain range check may let it through; it needs its own
    // handling.
    audio.setEffectsVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(audio.effectsVolume(), 0.4f);
    audio.setMusicVolume(7);
    EXPECT_EQ(audio.musicVolume(), 1.0f);
}

}  // namespace
