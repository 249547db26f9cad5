#include "scenekit/audio/audio_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "tests/desktop/sound_fixture.h"

using namespace scenekit;
using desktop_testing::rms;
using desktop_testing::soundFixtures;

namespace {

struct DecodeCase {
    const char* file;
    PcmFormat format;
};

// Every format of the pack comes out as the device's layout, whatever it was encoded as: the
// right length (encoder padding allowed) and the tone still there, not silence or noise.
TEST(AudioDecoder, DecodesThePacksFormatsIntoTheDeviceLayout) {
    const DecodeCase cases[] = {
        {"tone.mp3", {44100, 2}},  // mono MP3 up-mixed and resampled
        {"tone.m4a", {44100, 2}},  // AAC in MPEG-4
        {"tone.m4a", {48000, 1}},  // stereo down-mixed
        {"tone.wav", {22050, 1}},  // already in the layout
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.format.sampleRate));
        std::string error;
        auto sound = decodeAudioFile(soundFixtures() / c.file, c.format, error);
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->format, c.format);
        EXPECT_EQ(sound->samples.size() % static_cast<std::size_t>(c.format.channels), 0u);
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
