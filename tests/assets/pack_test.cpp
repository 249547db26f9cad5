// SPDX-License-Identifier: MIT
// Checks on the generated pack: every catalogued file is there in its format and size, the
// particle files are property lists the engine reads, the game's names are all present and the
// font names resolve.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "scenekit/base/log.h"
#include "scenekit/particles/base64.h"
#include "scenekit/particles/inflate.h"
#include "scenekit/particles/particle_config.h"
#include "scenekit/particles/plist.h"
#include "tests/assets/pack_fixture.h"
#include "tools/assetgen/name_pattern.h"

using namespace assettest;
using assetgen::FileKind;

namespace {

// Built from the iterator range, so zero bytes inside binary data are kept and the searches below
// see the whole file.
std::string text(const std::vector<std::uint8_t>& b) {
    return {b.begin(), b.end()};
}

// The MPEG audio frame header: 11 sync bits, MPEG-1 layer III, a valid bitrate and sample rate.
bool isMp3Frame(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The length test comes first so that an offset past the end gives false instead of a read out
    // of range. Masking with 0xfe drops the lowest bit, which tells whether a checksum follows, so
    // both 0xfa and 0xfb pass. For example ff fb 90 passes: the bitrate index is 9 and the sample
    // rate index 0, while indexes 0 and 15 for bitrate and 3 for sample rate are refused.
    return at + 4 <= b.size() && b[at] == 0xff && (b[at + 1] & 0xfe) == 0xfa &&
           (b[at + 2] >> 4) != 0 && (b[at + 2] >> 4) != 15 && ((b[at + 2] >> 2) & 3) != 3;
}

// Why a sound file is not what its name says, or empty.
std::string soundProblem(const std::string& name, const std::vector<std::uint8_t>& b) {
    // Besides catching stubs, this floor keeps the fixed offsets below within the data: b[0] to
    // b[9] of the tag header and the compare at offset 4, which would throw on a string shorter
    // than that.
    if (b.size() < 2000)
        return "too small to hold a sound (" + std::to_string(b.size()) + " bytes)";
    if (name.ends_with(".mp3")) {
        std::size_t at = 0;
        // The stored size leaves out the tag's own 10-byte header, hence the 10 added to it. Size
        // bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the audio is looked for at offset 267.
        if (b[0] == 'I' && b[1] == 'D' && b[2] == '3') {
            // Skip the ID3v2 tag: its size is four 7-bit bytes.
            at = 10 +
                 ((b[6] & 0x7f) << 21 | (b[7] & 0x7f) << 14 | (b[8] & 0x7f) << 7 | (b[9] & 0x7f));
        }
        // Without a tag the offset is still 0. A tag that claims more than the file holds puts the
        // offset past the end, which isMp3Frame answers with false, so it is reported here as
        // well.
        return isMp3Frame(b, at) ? "" : "no MPEG layer III frame where the audio should start";
    }
    // Any name that does not end in .mp3 is held to the MPEG-4 rules.
    const std::string t = text(b);
    // An MPEG-4 box starts with a four-byte length, so the type of the first box stands at offset
    // 4.
    if (t.compare(4, 4, "ftyp") != 0) return "not an MPEG-4 file (no ftyp box)";
    // The whole file is searched because the box naming the codec has no fixed position.
    if (t.find("mp4a") == std::string::npos) return "no AAC (mp4a) track";
    return "";
}

// Problems are gathered rather than asserted one by one, so a single bad file does not hide how
// many others are wrong.
TEST(AssetPack, HoldsEveryCataloguedFileInTheFormatAndSizeItsNameSays) {
    std::vector<std::string> problems;
    for (const assetgen::Entry& e : catalog().entries) {
        const std::vector<std::uint8_t> bytes = readBytes(packDir() / e.name);
        // An empty result ends the checks for this entry, giving it one problem rather than a
        // second one about its format.
        if (bytes.empty()) {
            problems.push_back(e.name + ": missing or empty");
            continue;
        }
        // Kinds other than images and sounds need only be non-empty here; the particle files are
        // read in full by the next test.
        if (e.kind == FileKind::Image) {
            const auto size = pngSize(bytes);
            if (!size) {
                problems.push_back(e.name + ": not a PNG");
            } else if (size->width != e.width || size->height != e.height) {
                problems.push_back(e.name + ": " + std::to_string(size->width) + "x" +
                                   std::to_string(size->height) + ", catalogued " +
                                   std::to_string(e.width) + "x" + std::to_string(e.height));
            }
        } else if (e.kind == FileKind::Sound) {
            const std::string why = soundProblem(e.name, bytes);
            if (!why.empty()) problems.push_back(e.name + ": " + why);
        }
    }
    // The message is evaluated only when the expectation fails, so problems[0] is not touched
    // while the vector is empty.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems[0];
}

// The keys a particle description carries (the common particle editors' format).
const char* const kParticleKeys[] = {"maxParticles",
                                     "duration",
                                     "emitterType",
                                     "angle",
                                     "angleVariance",
                                     "speed",
                                     "speedVariance",
                                     "gravityx",
                                     "gravityy",
                                     "radialAcceleration",
                                     "radialAccelVariance",
                                     "tangentialAcceleration",
                                     "tangentialAccelVariance",
                                     "particleLifespan",
                                     "particleLifespanVariance",
                                     "startParticleSize",
                                     "startParticleSizeVariance",
                                     "finishParticleSize",
                                     "finishParticleSizeVariance",
                                     "startColorRed",
                                     "startColorGreen",
                                     "startColorBlue",
                                     "startColorAlpha",
                                     "startColorVarianceRed",
                                     "startColorVarianceGreen",
                                     "startColorVarianceBlue",
                                     "startColorVarianceAlpha",
                                     "finishColorRed",
                                     "finishColorGreen",
                                     "finishColorBlue",
                                     "finishColorAlpha",
                                     "finishColorVarianceRed",
                                     "finishColorVarianceGreen",
                                     "finishColorVarianceBlue",
                                     "finishColorVarianceAlpha",
                                     "sourcePositionx",
                                     "sourcePositiony",
                                     "sourcePositionVariancex",
                                     "sourcePositionVariancey",
                                     "rotationStart",
                                     "rotationStartVariance",
                                     "rotationEnd",
                                     "rotationEndVariance",
                                     "maxRadius",
                                     "maxRadiusVariance",
                                     "minRadius",
                                     "rotatePerSecond",
                                     "rotatePerSecondVariance",
                                     "blendFuncSource",
                                     "blendFuncDestination",
                                     "textureFileName",
                                     "textureImageData"};

TEST(AssetPack, ParticleFilesAreDescriptionsTheEngineReadsWithTheirTextures) {
    std::vector<std::string> logLines;
    // Whatever the reader logs while the files are parsed is copied into logLines, which the last
    // expectation wants empty.
    scenekit::setLogSink([&](std::string_view line) { logLines.emplace_back(line); });
    int files = 0;
    for (const assetgen::Entry& e : catalog().entries) {
        if (e.kind != FileKind::Particle) continue;
        ++files;
        SCOPED_TRACE(e.name);
        std::string error;
        const auto plist = scenekit::parsePlist(text(readBytes(packDir() / e.name)), &error);
        // An assertion, not an expectation, because plist is dereferenced from here on.
        ASSERT_TRUE(plist) << error;
        // An expectation for each key, so one run lists all the keys a file lacks.
        for (const char* key : kParticleKeys) EXPECT_NE(plist->find(key), nullptr) << key;

        const scenekit::ParticleConfig config = scenekit::readParticleConfig(*plist, e.name);
        EXPECT_GT(config.maxParticles, 0);
        EXPECT_GT(config.particleLifespan, 0);
        EXPECT_GT(config.startColor.a, 0);
        // An emitter either runs endlessly, marked by kForever, or needs a positive duration.
        EXPECT_TRUE(config.duration == scenekit::ParticleConfig::kForever || config.duration > 0);

        // The texture is in the pack, and the embedded copy is the same file.
        const std::vector<std::uint8_t> texture = readBytes(packDir() / config.textureFileName);
        EXPECT_TRUE(pngSize(texture)) << config.textureFileName;
        // The embedded copy is undone in the reverse of its packing: base64 first, then inflate
        // with a bound of 1 << 20 = 1048576 bytes, then a byte-for-byte comparison with the
        // texture file.
        const auto packed = scenekit::decodeBase64(config.textureImageData);
        ASSERT_TRUE(packed);
        const auto embedded = scenekit::inflateBounded(*packed, 1 << 20, &error);
        ASSERT_TRUE(embedded) << error;
        EXPECT_EQ(*embedded, texture);
    }
    scenekit::setLogSink(nullptr);
    // The exact count also catches a loop that matched nothing. It has to change when a particle
    // file is added to the catalog or removed.
    EXPECT_EQ(files, 12);
    EXPECT_TRUE(logLines.empty()) << logLines.front();  // no value was out of range
}

TEST(AssetPack, HoldsEveryNameTheGameAsksFor) {
    std::ifstream in(gameNamesFile());
    ASSERT_TRUE(in) << gameNamesFile();
    std::vector<std::string> missing;
    std::string line;
    int names = 0;
    while (std::getline(in, line)) {
        // The empty test must come before the look at the first character.
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        // Each line is a pattern, optionally followed by a tab and its numbers. With no tab, find
        // gives npos and substr takes the whole line; the next line must test for npos itself,
        // since npos + 1 wraps to 0 and would pass the pattern off as the numbers.
        const std::string pattern = line.substr(0, tab);
        const std::string numbers = tab == std::string::npos ? "" : line.substr(tab + 1);
        for (const std::string& name : assetgen::expandNames(pattern, numbers)) {
            ++names;
            // The catalog is asked first, so a name is listed once, under the first reason that
            // applies.
            if (!catalog().find(name)) {
                missing.push_back(name + " (not catalogued)");
            } else if (!std::filesystem::is_regular_file(packDir() / name)) {
                missing.push_back(name + " (not in the pack)");
            }
        }
    }
    // Names are counted after expansion. Without this floor, an empty or cut-off list would pass
    // with nothing missing.
    EXPECT_GT(names, 450);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, the first: " << missing[0];
}

TEST(AssetPack, FontNamesOfTheGameResolveToInstalledFreeFonts) {
    // A configuration of its own, filled from the pack's fonts.conf, so the result does not come
    // from the process's default one.
    FcConfig* config = FcConfigCreate();
    const std::string file = (packDir() / "fonts.conf").string();
    ASSERT_TRUE(
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue));
    // Parsing only reads the rules and font folders; the fonts to match against are collected
    // here.
    ASSERT_TRUE(FcConfigBuildFonts(config));
    struct Case {
        const char* asked;
        const char* family;
        int minWeight;
    };
    const Case cases[] = {{"helvetica", "Liberation Sans", FC_WEIGHT_REGULAR},
                          {"angrybirdsregular", "Comic Neue", FC_WEIGHT_BOLD}};
    for (const Case& c : cases) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(c.asked));
        // The order matters: the file's substitution rules are applied to the asked name first,
        // then defaults fill what is still unset, and only then can the pattern be matched.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Fontconfig returns the closest font it has, even for an unknown family, so a non-null
        // result proves little. The family and weight compared below are the real check.
        FcPattern* found = FcFontMatch(config, pattern, &result);
        ASSERT_NE(found, nullptr) << c.asked;
        // If the match has no family, this stays null and the string comparison fails rather than
        // reading a stray pointer.
        FcChar8* family = nullptr;
        int weight = 0;
        FcPatternGetString(found, FC_FAMILY, 0, &family);
        FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
        EXPECT_STREQ(reinterpret_cast<const char*>(family), c.family) << c.asked;
        // The weight is a minimum, so a heavier face than the one listed passes too.
        EXPECT_GE(weight, c.minWeight) << c.asked;
        // The family string belongs to the matched pattern, so the pattern is released only after
        // the comparisons.
        FcPatternDestroy(found);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
}

}  // namespace
