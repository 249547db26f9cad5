// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "scenekit/base/frame_work.h"
#include "scenekit/director/director.h"
#include "scenekit/particles/particle_system.h"
#include "tests/particles/particle_fixture.h"

using namespace scenekit;

namespace {

// The shape of the game's celebration bursts.
std::string burstEntries() {
    // The numbers make the results easy to work out: 80 particles over a lifespan of 0.8 seconds
    // are 100 a second, and emission stops after 0.2 seconds. No texture is named here, so each
    // test adds the image entries it needs.
    return realEntry("maxParticles", 80) + realEntry("duration", 0.2) +
           realEntry("emitterType", 0) + realEntry("angle", 90) + realEntry("angleVariance", 180) +
           realEntry("speed", 120) + realEntry("particleLifespan", 0.8) +
           realEntry("startParticleSize", 24) + realEntry("finishParticleSize", -1) +
           realEntry("startColorRed", 1) + realEntry("startColorGreen", 1) +
           realEntry("startColorBlue", 1) + realEntry("startColorAlpha", 1) +
           realEntry("sourcePositionx", 160) + realEntry("sourcePositiony", 240) +
           realEntry("blendFuncSource", 770) + realEntry("blendFuncDestination", 1);
}

}  // namespace

using ParticleFileTest = ParticleTest;

TEST_F(ParticleFileTest, LoadsADescriptionWithItsImageFile) {
    // Width and height differ, so a loader that swaps them fails the size check below.
    writeAsset("bubble.png", makePNG(8, 4, 255, 255, 255, 255));
    writeAsset("PressView_Finish1Par.plist",
               plistDocument(burstEntries() + stringEntry("textureFileName", "bubble.png")));
    ParticleSystem* system = ParticleSystem::create("PressView_Finish1Par.plist");
    EXPECT_EQ(system->kindName(), "particle");
    EXPECT_EQ(system->displayName(), "PressView_Finish1Par.plist");
    EXPECT_EQ(system->totalParticles(), 80);
    // 80 / 0.8 = 100 particles a second.
    EXPECT_FLOAT_EQ(system->emissionRate(), 100);
    EXPECT_EQ(system->position(), Vec2(160, 240));  // the source position places the emitter
    // The numbers 770 and 1 in the file come back as the named constants.
    EXPECT_EQ(system->blendFunc(), (BlendFunc{gl::kSrcAlpha, gl::kOne}));
    ASSERT_NE(system->texture(), nullptr);
    EXPECT_EQ(system->texture()->contentSize(), Size(8, 4));
    EXPECT_TRUE(logLines.empty());

    // 0.1 seconds at 100 a second make 10 particles. None has died yet, as each lives for 0.8
    // seconds.
    system->update(0.1f);
    EXPECT_EQ(system->particleCount(), 10u);
}

// Effects made again and again from one file read it once; a file rewritten meanwhile is read anew.
TEST_F(ParticleFileTest, ADescriptionIsParsedOnceAndShared) {
    Director director;
    // A small PNG, compressed as gzip and then written as base64, the form in which a description
    // carries its own image.
    const std::string image = encodeBase64(compress(makePNG(3, 5, 0, 0, 255, 255), true));
    writeAsset("burst.plist",
               plistDocument(burstEntries() + stringEntry("textureImageData", image)));
    // The counter is shared by the whole process and may already have moved, so the test takes its
    // value first and looks only at the difference.
    auto parsed = [] { return frameWork().particleFilesParsed.load(); };
    const auto before = parsed();
    ParticleSystem* first = ParticleSystem::create("burst.plist");
    // With the one before the loop that makes six systems, but the counter may rise by one only.
    // The same texture pointer shows that the image is shared too and not decoded again.
    for (int i = 0; i < 5; ++i) {
        ParticleSystem* again = ParticleSystem::create("burst.plist");
        EXPECT_EQ(again->totalParticles(), 80);
        EXPECT_EQ(again->texture(), first->texture());
    }
    EXPECT_EQ(parsed() - before, 1u);
    ASSERT_NE(first->texture(), nullptr);
    EXPECT_TRUE(first->config().textureImageData.empty());  // the texture holds the image

    // The new text differs in its particle count, so both the 7 below and the second parse show
    // that the old description was dropped when the file changed.
    writeAsset("burst.plist",
               plistDocument(realEntry("maxParticles", 7) + realEntry("particleLifespan", 1) +
                             stringEntry("textureImageData", image)));
    EXPECT_EQ(ParticleSystem::create("burst.plist")->totalParticles(), 7);
    EXPECT_EQ(parsed() - before, 2u);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ParticleFileTest, DecodesEmbeddedImagesAndSharesThemThroughTheCache) {
    Director director;  // provides the texture cache
    // Both compressed forms are tried, gzip and zlib. File and image names differ between the
    // rounds, so the second cannot be served from what the first left in the cache.
    for (bool gzip : {true, false}) {
        const std::string name = gzip ? "gzip.plist" : "zlib.plist";
        const std::string image = gzip ? "embedded-gzip.png" : "embedded-zlib.png";
        // No file with the image's name is ever written, so the pixels can only come from the
        // embedded data. The name still matters: it is the key under which the texture is found in
        // the cache below.
        writeAsset(name, plistDocument(burstEntries() + stringEntry("textureFileName", image) +
                                       stringEntry("textureImageData",
                                                   encodeBase64(compress(
                                                       makePNG(3, 5, 0, 0, 255, 255), gzip)))));
        ParticleSystem* first = ParticleSystem::create(name);
        ParticleSystem* second = ParticleSystem::create(name);
        ASSERT_NE(first->texture(), nullptr) << name;
        EXPECT_EQ(first->texture()->contentSize(), Size(3, 5)) << name;
        EXPECT_EQ(second->texture(), first->texture()) << name;
        EXPECT_EQ(director.textureCache().textureForKey(image), first->texture()) << name;
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ParticleFileTest, ABrokenImageFileFallsBackToTheEmbeddedOne) {
    // The file exists, so finding it is not enough: the fallback has to start when decoding fails.
    writeAsset("spark.png", std::string("not an image"));
    writeAsset("spark.plist",
               plistDocument(burstEntries() + stringEntry("textureFileName", "spark.png") +
                             stringEntry("textureImageData",
                                         encodeBase64(compress(makePNG(2, 2, 9, 9, 9, 9), true)))));
    ParticleSystem* system = ParticleSystem::create("spark.plist");
    ASSERT_NE(system->texture(), nullptr);
    // Only the embedded image measures 2 by 2, so the size tells which source was used.
    EXPECT_EQ(system->texture()->contentSize(), Size(2, 2));
}

TEST_F(ParticleFileTest, BadFilesGiveAnEmptyOrPlainSystemAndALogLine) {
    const std::string burst = burstEntries();
    // Names an image that does not exist, so the loader has to turn to the embedded data. Only
    // that data differs between the cases that use this.
    auto embedded = [&](const std::string& data) {
        return plistDocument(burst + stringEntry("textureFileName", "missing.png") +
                             stringEntry("textureImageData", data));
    };
    // A good image, of which one case keeps just the first 30 bytes, so the data starts correctly
    // and then breaks off.
    const Bytes gz = compress(makePNG(4, 4, 1, 2, 3, 4), true);
    // One way for a file to go wrong. If the description cannot be read, the system stays empty.
    // If only the image is bad, it still emits, but without a texture. The logged text is a part
    // of the line that must name the cause.
    struct Case {
        const char* name;
        std::optional<std::string> content;  // nothing: the file does not exist
        bool emits;                          // the description itself was read
        const char* logged;
    } cases[] = {
        {"missing file", std::nullopt, false, "not found in the asset folder"},
        {"not XML", std::string("\x89PNG\r\n\x1a\n binary"), false, "not a property list"},
        {"XML but not a plist", std::string("<?xml version=\"1.0\"?><svg><g/></svg>"), false,
         "not a property list"},
        {"a plist without a dict", std::string("<plist><array/></plist>"), false, "holds no dict"},
        {"truncated plist", plistDocument(burst).substr(0, 300), false, "not a property list"},
        {"millions of particles",
         plistDocument(realEntry("maxParticles", 3e6) + realEntry("particleLifespan", 1) +
                       stringEntry("textureFileName", "missing.png")),
         true, "maxParticles"},
        {"missing image, nothing embedded",
         plistDocument(burst + stringEntry("textureFileName", "missing.png")), true,
         "\"missing.png\" not found and no textureImageData"},
        {"no image at all", plistDocument(burst), true, "names no texture"},
        {"corrupt image file", plistDocument(burst + stringEntry("textureFileName", "corrupt.png")),
         true, "\"corrupt.png\" is not a valid image"},
        {"bad base64", embedded("H4sI*^%$!"), true, "textureImageData is not valid base64"},
        {"bad compression", embedded(encodeBase64(Bytes(64, 0x55))), true,
         "textureImageData cannot be inflated: compressed data is corrupt"},
        {"truncated compression", embedded(encodeBase64(Bytes(gz.begin(), gz.begin() + 30))), true,
         "truncated"},
        {"compressed but not a PNG", embedded(encodeBase64(compress(Bytes(500, 'p'), false))), true,
         "textureImageData is not a PNG image"},
        {"decompression bomb", embedded(encodeBase64(compress(Bytes(16u << 20, 0), true))), true,
         "size limit"},
    };
    // Starts with a correct PNG signature, so the decoder has to look past the first bytes to
    // refuse it.
    writeAsset("corrupt.png", std::string("\x89PNG\r\n\x1a\n but then nothing"));
    for (const Case& c : cases) {
        logLines.clear();
        // The name is made from the place in the table, so the third case is case-2.plist. Each
        // case needs a file of its own, because descriptions are kept and shared by file.
        const std::string file = std::string("case-") + std::to_string(&c - cases) + ".plist";
        // For the missing file nothing is written, so create meets a name with nothing behind it.
        if (c.content) writeAsset(file, *c.content);
        ParticleSystem* system = ParticleSystem::create(file);
        // A system is returned even when the file is missing or unreadable, so calling code gets
        // an object it can use in every case.
        ASSERT_NE(system, nullptr) << c.name;
        EXPECT_EQ(system->texture(), nullptr) << c.name;
        EXPECT_LE(system->totalParticles(), ParticleConfig::kMaxParticlesCap) << c.name;
        // The first step shows whether anything is emitted: 0.1 seconds at 100 a second are 10
        // particles for the burst, while an unread description gives none.
        system->update(0.1f);
        EXPECT_EQ(system->particleCount() > 0, c.emits) << c.name;
        // Another second takes the burst past its end, 0.2 seconds of emission and 0.8 of life.
        // The system has to get through its whole run without a texture.
        for (int i = 0; i < 10; ++i) system->update(0.1f);
        ASSERT_FALSE(logLines.empty()) << c.name;
        bool found = false;
        for (const auto& line : logLines) {
            // File name and cause must stand in the same line. Other lines may be logged as well,
            // so every one is looked at.
            found |=
                line.find(file) != std::string::npos && line.find(c.logged) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.name << ": " << logLines[0];
    }
}
