// SPDX-License-Identifier: MIT
#include "scenekit/audio/audio_decoder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "tests/desktop/sound_fixture.h"

using namespace scenekit;
using desktop_testing::crashCorpus;
using desktop_testing::mostApart;
using desktop_testing::readBytes;
using desktop_testing::rms;
using desktop_testing::ScratchFolder;
using desktop_testing::soundFixtures;
using desktop_testing::writeBytes;

namespace {

struct DecodeCase {
    const char* file;
    PcmFormat device;
    PcmFormat format;  // what comes out
};

// Every format of the pack comes out at the device's rate, mono as mono and anything else in the
// device's channels: the right length (encoder padding allowed) and the tone still there, not
// silence or noise.
TEST(AudioDecoder, DecodesThePacksFormatsIntoTheDeviceLayout) {
    const DecodeCase cases[] = {
        {"tone.mp3", {44100, 2}, {44100, 1}},  // mono MP3 resampled, kept mono
        {"tone.m4a", {44100, 2}, {44100, 2}},  // AAC in MPEG-4, stereo
        {"tone.m4a", {48000, 1}, {48000, 1}},  // stereo down-mixed for a mono device
        {"tone.wav", {22050, 2}, {22050, 1}},  // already at the rate
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.device.sampleRate));
        std::string error;
        auto sound = decodeAudioFile(soundFixtures() / c.file, c.device, error);
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->format, c.format);
        EXPECT_EQ(sound->samples.size() % static_cast<std::size_t>(c.format.channels), 0u);
        // Read as a stream in pieces of odd sizes, the same sound, and again after a rewind.
        auto stream = AudioStream::open(soundFixtures() / c.file, c.device, error);
        ASSERT_TRUE(stream) << error;
        EXPECT_EQ(stream->format(), c.format);
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "streamed" : "streamed again");
            std::vector<std::int16_t> streamed;
            std::vector<std::int16_t> piece(777 * static_cast<std::size_t>(c.format.channels));
            while (const std::size_t got = stream->read(piece.data(), 777))
                streamed.insert(
                    streamed.end(), piece.begin(),
                    piece.begin() + static_cast<std::ptrdiff_t>(
                                        got * static_cast<std::size_t>(c.format.channels)));
            EXPECT_TRUE(stream->error().empty()) << stream->error();
            ASSERT_NEAR(static_cast<double>(streamed.size()),
                        static_cast<double>(sound->samples.size()), 4096.0 * c.format.channels);
            const std::size_t both = std::min(streamed.size(), sound->samples.size());
            EXPECT_LE(mostApart(streamed.data(), sound->samples.data(), both), 1);
            ASSERT_TRUE(stream->rewind()) << stream->error();
        }
        EXPECT_NEAR(sound->seconds(), 0.5, 0.08);
        // A full-scale sine from lavfi is 1/8 amplitude: RMS about 0.088.
        EXPECT_NEAR(rms(sound->samples.data(), sound->samples.size()), 0.088, 0.03);
    }
}

TEST(AudioDecoder, NamesWhyAFileGivesNoSound) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::filesystem::path notSound = folder / "lintleaf-decoder-not-sound.mp3";
    const std::filesystem::path empty = folder / "lintleaf-decoder-empty.m4a";
    std::ofstream(notSound) << "this is a text file with a sound's name\n";
    std::ofstream{empty};
    for (const auto& file : {folder / "lintleaf-no-such-file.mp3", notSound, empty}) {
        SCOPED_TRACE(file.string());
        std::string error;
        EXPECT_FALSE(decodeAudioFile(file, {}, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(decodeAudioFile(soundFixtures() / "tone.mp3", {0, 2}, error));
    std::filesystem::remove(notSound);
    std::filesystem::remove(empty);
}

// A 52-byte WAV whose header claims 520 MHz: the resampler's filter for such a ratio would take
// gigabytes, so the rate is refused before it is built.
TEST(AudioDecoder, RefusesASampleRateNoSoundHas) {
    const unsigned char wav[] = {0x52, 0x49, 0x46, 0x46, 0x44, 0x03, 0x00, 0x00, 0x57, 0x41,
                                 0x56, 0x45, 0x66, 0x6d, 0x74, 0x20, 0x10, 0x00, 0x00, 0x00,
                                 0x01, 0x00, 0x01, 0x00, 0x3e, 0x40, 0x00, 0x1f, 0x80, 0x00,
                                 0x04, 0x00, 0x02, 0x00, 0x10, 0x00, 0x64, 0x61, 0x74, 0x61,
                                 0x20, 0x03, 0x0a, 0xf8, 0xfe, 0xfd, 0x7d, 0x03, 0x4a};
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "lintleaf-decoder-wild-rate.wav";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav), static_cast<std::streamsize>(sizeof wav));
    std::string error;
    EXPECT_FALSE(decodeAudioFile(file, {44100, 2}, error));
    EXPECT_NE(error.find("sample rate"), std::string::npos) << error;
    std::filesystem::remove(file);
}

}  // namespace

namespace {

// Every sound the game names comes from the pack: each must decode into something audible.
TEST(AudioDecoder, DecodesEverySoundOfTheAssetPack) {
    const std::filesystem::path pack = LINTLEAF_ASSETS;
    std::error_code ec;
    if (!std::filesystem::is_directory(pack, ec)) GTEST_SKIP() << "no asset pack in " << pack;
    int sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pack)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".mp3" && extension != ".m4a") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++sounds;
        std::string error;
        auto sound = decodeAudioFile(entry.path(), {44100, 2}, error);
        ASSERT_TRUE(sound) << error;
        EXPECT_GT(sound->seconds(), 0.05);
        EXPECT_GT(rms(sound->samples.data(), sound->samples.size()), 0.001);
    }
    EXPECT_GT(sounds, 0);
}

}  // namespace

namespace {

// The pack's sounds broken the ways a pack gets broken: missing, cut short or garbage after the
// first bytes. Each gives either the part before the damage or no sound with a reason, never a
// fault.
TEST(AudioDecoder, BrokenSoundsOfThePackGiveTheirStartOrAReason) {
    const std::filesystem::path pack = LINTLEAF_ASSETS;
    std::error_code ec;
    if (!std::filesystem::is_directory(pack, ec)) GTEST_SKIP() << "no asset pack in " << pack;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "lintleaf-broken-sounds";
    std::filesystem::create_directories(folder);
    int sounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pack)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".mp3" && extension != ".m4a") continue;
        ++sounds;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string whole{std::istreambuf_iterator<char>(in), {}};
        std::string garbage = whole.substr(0, 16);
        for (std::size_t i = 16, x = 12345; i < whole.size(); ++i) {
            x = x * 1103515245 + 12345;
            garbage += static_cast<char>(x >> 16);
        }
        const struct {
            const char* damage;
            std::optional<std::string> bytes;  // nothing: the file is missing
        } cases[] = {{"missing", std::nullopt},
                     {"cut short", whole.substr(0, whole.size() / 2)},
                     {"garbage", garbage}};
        for (const auto& c : cases) {
            SCOPED_TRACE(entry.path().filename().string() + ", " + c.damage);
            const std::filesystem::path file = folder / (std::string("broken") + extension);
            std::filesystem::remove(file, ec);
            if (c.bytes) std::ofstream(file, std::ios::binary) << *c.bytes;
            std::string error;
            const auto sound = decodeAudioFile(file, {44100, 2}, error);
            if (sound) {
                EXPECT_LE(sound->seconds(), 30.0);
            } else {
                EXPECT_FALSE(error.empty());
            }
            if (!c.bytes) {
                EXPECT_FALSE(sound);
            }
        }
    }
    std::filesystem::remove_all(folder, ec);
    EXPECT_GT(sounds, 0);
}

}  // namespace

namespace {

// MP3s whose frames change layout or rate partway (a stereo file and a mono one joined frame by
// frame): the converter follows each change, the part after it is heard, nothing faults. The
// first once crashed the converter, which kept the first frame's layout.
TEST(AudioDecoder, FollowsALayoutOrRateChangingPartway) {
    for (const char* name : {"stereo-then-mono.mp3", "mono-then-stereo.mp3", "rate-change.mp3"}) {
        SCOPED_TRACE(name);
        for (const PcmFormat device : {PcmFormat{44100, 2}, PcmFormat{22050, 1}}) {
            std::string error;
            const auto sound = decodeAudioFile(crashCorpus() / name, device, error);
            ASSERT_TRUE(sound) << error;
            EXPECT_NEAR(sound->seconds(), 0.73, 0.05);  // each part padded by its encoder
            // The middle of the part after the change
            const std::size_t size = sound->samples.size();
            EXPECT_NEAR(rms(sound->samples.data() + size * 6 / 10, size / 4), 0.088, 0.03);
            auto stream = AudioStream::open(crashCorpus() / name, device, error);
            ASSERT_TRUE(stream) << error;
            std::vector<std::int16_t> piece(1000 * 2);
            std::size_t frames = 0;
            while (const std::size_t got = stream->read(piece.data(), 1000)) frames += got;
            EXPECT_EQ(frames, sound->frames());
        }
    }
}

// Only the pack's kinds of sound file open, and nothing a file names: each of these is refused
// at once with a reason, whatever its name says.
TEST(AudioDecoder, OpensOnlySoundFilesAndNothingTheyName) {
    ScratchFolder folder;
    writeBytes(folder / "Button.mp3", readBytes(soundFixtures() / "tone.mp3"));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"BG.m4a", desktop_testing::selfNamingPlaylist()},
        {"list.mp3", desktop_testing::clickConcatList()},
        {"playlist.mp3", "#EXTM3U\n#EXTINF:1,\nButton.mp3\n"},
        {"picture.wav", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + std::string(64, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(folder / c.name, c.bytes);
        std::string error;
        EXPECT_FALSE(decodeAudioFile(folder / c.name, {44100, 2}, error));
        EXPECT_FALSE(error.empty());
        error.clear();
        EXPECT_FALSE(AudioStream::open(folder / c.name, {44100, 2}, error));
        EXPECT_FALSE(error.empty());
    }
    // A FIFO (or a device) named like a sound is not waited on.
    ASSERT_EQ(::mkfifo((folder / "fifo.mp3").c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(decodeAudioFile(folder / "fifo.mp3", {44100, 2}, error));
    EXPECT_NE(error.find("not a file"), std::string::npos) << error;
}

// A sound decoded whole may be a few minutes long and take a few seconds of work; past either
// it is refused with the reason. A stream has no length limit: the hour-long tune plays.
TEST(AudioDecoder, BoundsWhatAWholeDecodeTakes) {
    ScratchFolder folder;
    desktop_testing::writeLongMp3(folder / "hour.mp3", 3600);
    std::string error;
    EXPECT_FALSE(decodeAudioFile(folder / "hour.mp3", {44100, 2}, error));
    EXPECT_EQ(error, "longer than the 300 s a sound may last");
    EXPECT_TRUE(isTooLong(error, {}));

    DecodeLimits shortSounds;
    shortSounds.longestSeconds = 0.3;
    EXPECT_FALSE(decodeAudioFile(soundFixtures() / "tone.wav", {44100, 2}, error, shortSounds));
    EXPECT_TRUE(isTooLong(error, shortSounds)) << error;

    DecodeLimits noTime;
    noTime.workSeconds = 1e-9;
    EXPECT_FALSE(decodeAudioFile(soundFixtures() / "tone.mp3", {44100, 2}, error, noTime));
    EXPECT_NE(error.find("to decode"), std::string::npos) << error;
    EXPECT_FALSE(isTooLong(error, noTime));

    auto stream = AudioStream::open(folder / "hour.mp3", {44100, 2}, error);
    ASSERT_TRUE(stream) << error;
    std::vector<std::int16_t> minute(44100 * 60);
    EXPECT_EQ(stream->read(minute.data(), minute.size()), minute.size());
    EXPECT_NEAR(rms(minute.data(), minute.size()), 0.088, 0.03);
}

}  // namespace
