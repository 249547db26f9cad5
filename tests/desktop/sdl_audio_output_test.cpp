// SPDX-License-Identifier: MIT
#include "scenekit/audio/sdl_audio_output.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "scenekit/audio/audio_decoder.h"
#include "tests/desktop/sound_fixture.h"

using namespace scenekit;
using desktop_testing::LogCapture;
using desktop_testing::rms;
using desktop_testing::soundFixtures;

namespace {

// Sets an environment variable for as long as it lives.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the object, as a string
    // literal does. The value may be a temporary, because setenv copies it.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // getenv gives null for a variable that is not set; old_ then stays empty, which tells the
        // destructor to unset the variable again.
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }
    // A copy would restore the variable a second time, possibly while the first object still needs
    // its value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
};

// Asks every 10 ms. The condition is tested before the clock, so one that already holds succeeds
// whatever the limit; the steady clock keeps changes of the system time out of the wait.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// SDL's "disk" driver is a real sound device that writes what it mixes into a file, in real
// time: what a child would hear, without speakers. A mono effect, and the music as a stream
// (stereo), once or looping until halted.
TEST(SdlAudioOutput, MixesTheSoundIntoTheDeviceAtItsVolumeAndEndsIt) {
    const struct {
        const char* file;
        bool stream;
        bool loop;
        float volume;
        bool heard;
    } cases[] = {{"tone.mp3", false, false, 1, true},
                 {"tone.mp3", false, false, 0, false},
                 {"tone.m4a", true, false, 1, true},
                 {"tone.m4a", true, true, 0.5f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.stream ? " streamed" : "") +
                     (c.loop ? " looping" : "") + " at volume " + std::to_string(c.volume));
        // The process id keeps test processes that run at the same time from writing into each
        // other's file.
        const auto file = std::filesystem::temp_directory_path() /
                          ("lintleaf-disk-audio-" + std::to_string(getpid()) + ".raw");
        {
            // Both variables must be set before the device is opened, as SDL reads them then.
            // Locals go in reverse order, so the output is destroyed while they still hold, and
            // the block ends before the file is read.
            ScopedEnv driver("SDL_AUDIODRIVER", "disk");
            ScopedEnv target("SDL_DISKAUDIOFILE", file.string());
            std::string error;
            auto output = SdlAudioOutput::open(error);
            ASSERT_TRUE(output) << error;
            // Just one of these two is filled, depending on the case. Both are declared after the
            // output and so are destroyed before it; by the end of the block the sound has ended
            // or been halted.
            std::optional<PcmSound> sound;
            std::unique_ptr<AudioStream> stream;
            if (c.stream)
                stream = AudioStream::open(soundFixtures() / c.file, output->format(), error);
            else
                sound = decodeAudioFile(soundFixtures() / c.file, output->format(), error);
            ASSERT_TRUE(sound || stream) << error;

            // Set before the sound starts, so that nothing is mixed at another volume first; the
            // volume 0 case expects pure silence.
            output->setVolume(3, c.volume);
            if (stream)
                output->playStream(3, *stream, c.loop);
            else
                output->play(3, *sound, c.loop);
            EXPECT_TRUE(output->isActive(3));
            // A paused sound still counts as active: isActive tells whether it has ended, isPaused
            // whether it is held.
            output->pause(3);
            EXPECT_TRUE(output->isActive(3));
            EXPECT_TRUE(output->isPaused(3));
            output->resume(3);
            EXPECT_FALSE(output->isPaused(3));
            if (c.loop) {
                // The tone lasts 0.5 s, so without the loop it would have ended well before these
                // 1.5 s are over.
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // three times over
                EXPECT_TRUE(output->isActive(3)) << "a loop goes on until it is halted";
                output->halt(3);
                EXPECT_FALSE(output->isActive(3));
            } else {
                EXPECT_TRUE(
                    waitUntil([&] { return !output->isActive(3); }, std::chrono::seconds(5)))
                    << "a sound that does not loop ends by itself";
            }
        }
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::filesystem::remove(file);
        // Over 44100 bytes is more than 22050 samples. Without this check an empty file would pass
        // the silent case, because rms gives 0 for no samples.
        ASSERT_GT(bytes.size(), 44100u);
        const double level = rms(reinterpret_cast<const std::int16_t*>(bytes.data()),
                                 bytes.size() / sizeof(std::int16_t));
        // The threshold follows the volume: 0.02 at full volume, 0.01 at 0.5. At volume 0 the
        // level must be exactly 0, which means that not one sample differs from zero.
        if (c.heard)
            EXPECT_GT(level, 0.02 * c.volume);
        else
            EXPECT_EQ(level, 0);
    }
}

TEST(SdlAudioOutput, WithoutASoundDeviceTheGamePlaysSilently) {
    // SDL has no driver of this name, so opening the device fails on any machine, with or without
    // speakers.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture logs;
    std::unique_ptr<AudioOutput> output = openSoundDevice();
    ASSERT_TRUE(output);
    // The cast gives null for any other kind of output, so this shows that the silent one was
    // chosen and not merely that some output came back.
    EXPECT_NE(dynamic_cast<SilentAudioOutput*>(output.get()), nullptr);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("no sound device"), std::string::npos) << logs.lines[0];
}

}  // namespace
