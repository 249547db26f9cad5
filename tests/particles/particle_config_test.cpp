// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "scenekit/particles/particle_config.h"
#include "scenekit/particles/plist.h"
#include "tests/particles/particle_fixture.h"

using namespace scenekit;

namespace {

// Takes the way a real file takes, from text through parsePlist to readParticleConfig, without
// touching the disk. Text that does not parse fails the test and gives a default config, so the
// caller can go on. The file name only matters to tests that look for it in the log.
ParticleConfig read(const std::string& entries, const std::string& file = "test.plist") {
    std::string error;
    const auto plist = parsePlist(plistDocument(entries), &error);
    EXPECT_TRUE(plist) << error;
    return plist ? readParticleConfig(*plist, file) : ParticleConfig{};
}

// Ties a key of the file to the member it should end up in. The getter returns a double, so one
// loop can compare whole numbers, fractions and the emitter mode alike.
struct NumberCase {
    const char* key;
    double value;
    std::function<double(const ParticleConfig&)> field;
};

// Every numeric key of a description, each with its own value.
const std::vector<NumberCase>& everyNumberKey() {
    using C = const ParticleConfig&;
    // Built on the first call and shared by the tests after that. The fractions are sums of powers
    // of two, such as 0.4375 = 7/16, so they survive storage as a float and can be compared
    // exactly. A new numeric key belongs in this table, and both the complete and the empty file
    // are then checked for it.
    static const std::vector<NumberCase> cases = {
        {"maxParticles", 120, [](C c) { return c.maxParticles; }},
        {"duration", 0.75, [](C c) { return c.duration; }},
        {"emitterType", 1, [](C c) { return static_cast<int>(c.emitterMode); }},
        {"angle", 91, [](C c) { return c.angle; }},
        {"angleVariance", 12, [](C c) { return c.angleVariance; }},
        {"speed", 150, [](C c) { return c.speed; }},
        {"speedVariance", 15, [](C c) { return c.speedVariance; }},
        {"gravityx", -3, [](C c) { return c.gravity.x; }},
        {"gravityy", -98, [](C c) { return c.gravity.y; }},
        {"radialAcceleration", 4, [](C c) { return c.radialAcceleration; }},
        {"radialAccelVariance", 5, [](C c) { return c.radialAccelVariance; }},
        {"tangentialAcceleration", 6, [](C c) { return c.tangentialAcceleration; }},
        {"tangentialAccelVariance", 7, [](C c) { return c.tangentialAccelVariance; }},
        {"particleLifespan", 1.5, [](C c) { return c.particleLifespan; }},
        {"particleLifespanVariance", 0.25, [](C c) { return c.particleLifespanVariance; }},
        {"startParticleSize", 32, [](C c) { return c.startParticleSize; }},
        {"startParticleSizeVariance", 8, [](C c) { return c.startParticleSizeVariance; }},
        {"finishParticleSize", 16, [](C c) { return c.finishParticleSize; }},
        {"finishParticleSizeVariance", 2, [](C c) { return c.finishParticleSizeVariance; }},
        {"startColorRed", 0.125, [](C c) { return c.startColor.r; }},
        {"startColorGreen", 0.25, [](C c) { return c.startColor.g; }},
        {"startColorBlue", 0.375, [](C c) { return c.startColor.b; }},
        {"startColorAlpha", 0.5, [](C c) { return c.startColor.a; }},
        {"startColorVarianceRed", 0.0625, [](C c) { return c.startColorVariance.r; }},
        {"startColorVarianceGreen", 0.1875, [](C c) { return c.startColorVariance.g; }},
        {"startColorVarianceBlue", 0.3125, [](C c) { return c.startColorVariance.b; }},
        {"startColorVarianceAlpha", 0.4375, [](C c) { return c.startColorVariance.a; }},
        {"finishColorRed", 0.625, [](C c) { return c.finishColor.r; }},
        {"finishColorGreen", 0.75, [](C c) { return c.finishColor.g; }},
        {"finishColorBlue", 0.875, [](C c) { return c.finishColor.b; }},
        {"finishColorAlpha", 1, [](C c) { return c.finishColor.a; }},
        {"finishColorVarianceRed", 0.5625, [](C c) { return c.finishColorVariance.r; }},
        {"finishColorVarianceGreen", 0.6875, [](C c) { return c.finishColorVariance.g; }},
        {"finishColorVarianceBlue", 0.8125, [](C c) { return c.finishColorVariance.b; }},
        {"finishColorVarianceAlpha", 0.9375, [](C c) { return c.finishColorVariance.a; }},
        {"sourcePositionx", 160, [](C c) { return c.sourcePosition.x; }},
        {"sourcePositiony", 240, [](C c) { return c.sourcePosition.y; }},
        {"sourcePositionVariancex", 20, [](C c) { return c.sourcePositionVariance.x; }},
        {"sourcePositionVariancey", 30, [](C c) { return c.sourcePositionVariance.y; }},
        {"rotationStart", 10, [](C c) { return c.rotationStart; }},
        {"rotationStartVariance", 11, [](C c) { return c.rotationStartVariance; }},
        {"rotationEnd", 360, [](C c) { return c.rotationEnd; }},
        {"rotationEndVariance", 13, [](C c) { return c.rotationEndVariance; }},
        {"maxRadius", 200, [](C c) { return c.maxRadius; }},
        {"maxRadiusVariance", 21, [](C c) { return c.maxRadiusVariance; }},
        {"minRadius", 22, [](C c) { return c.minRadius; }},
        {"rotatePerSecond", 45, [](C c) { return c.rotatePerSecond; }},
        {"rotatePerSecondVariance", 23, [](C c) { return c.rotatePerSecondVariance; }},
        {"blendFuncSource", 770, [](C c) { return c.blendFunc.source; }},
        {"blendFuncDestination", 1, [](C c) { return c.blendFunc.destination; }},
    };
    return cases;
}

}  // namespace

using ParticleConfigTest = ParticleTest;

TEST_F(ParticleConfigTest, ReadsEveryKeyOfACompleteFile) {
    // The strings are added by hand because the table holds numbers only. The last key is one the
    // reader does not know, and it must neither fail nor leave a log line.
    std::string entries = stringEntry("textureFileName", "bubble.png") +
                          stringEntry("textureImageData", "H4sI") +
                          stringEntry("configName", "unknown keys are ignored");
    // All keys go into one document, so a value stored in the wrong member shows up as a mismatch
    // in the loop below.
    for (const NumberCase& c : everyNumberKey()) entries += realEntry(c.key, c.value);
    const ParticleConfig config = read(entries);
    for (const NumberCase& c : everyNumberKey())
        EXPECT_DOUBLE_EQ(c.field(config), c.value) << c.key;
    EXPECT_EQ(config.textureFileName, "bubble.png");
    EXPECT_EQ(config.textureImageData, "H4sI");
    // The rate is the particle count divided by the lifespan: 120 / 1.5 = 80 a second, which keeps
    // the full number alive at once.
    EXPECT_FLOAT_EQ(config.emissionRate(), 120 / 1.5f);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ParticleConfigTest, MissingKeysTakeZeroAndTheBlendStaysNormal) {
    const ParticleConfig config = read("");
    for (const NumberCase& c : everyNumberKey()) {
        // The two blend keys are passed over because their default is not zero. They are checked
        // by themselves after the loop.
        if (std::string(c.key).rfind("blendFunc", 0) == 0) continue;
        EXPECT_EQ(c.field(config), 0) << c.key;
    }
    EXPECT_EQ(config.blendFunc, (BlendFunc{gl::kSrcAlpha, gl::kOneMinusSrcAlpha}));
    // With no lifespan the division would be zero by zero. The result has to be a plain 0, as a
    // NaN would fail this comparison.
    EXPECT_EQ(config.emissionRate(), 0);
    EXPECT_TRUE(logLines.empty());
}

// Three kinds of repair are covered. Numbers out of range go to the nearest limit: 5e6 particles
// become 10000, and a red of 2 becomes 1. A negative variance loses its sign, so -15 becomes 15.
// Values without a usable meaning, such as a NaN speed, a dict for an angle or emitter type 5,
// fall back to the default.
TEST_F(ParticleConfigTest, AbsurdNumbersBecomeSafeWithALogLineNamingFileAndKey) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One entry alone makes up the document, so the log line can only be about it. The key is
    // given again because the log must name it. The expected value is what the getter returns
    // after the repair, and for a string that is its length.
    struct Case {
        std::string entry;
        const char* key;
        double expected;
        std::function<double(const ParticleConfig&)> field;
    } cases[] = {
        {realEntry("maxParticles", 5e6), "maxParticles", 10000,
         [](const ParticleConfig& c) { return c.maxParticles; }},
        {realEntry("maxParticles", -20), "maxParticles", 0,
         [](const ParticleConfig& c) { return c.maxParticles; }},
        {"<key>maxParticles</key><string>NaN</string>", "maxParticles", 0,
         [](const ParticleConfig& c) { return c.maxParticles; }},
        {realEntry("particleLifespan", -2), "particleLifespan", 0,
         [](const ParticleConfig& c) { return c.particleLifespan; }},
        {realEntry("particleLifespan", inf), "particleLifespan", ParticleConfig::kMaxMagnitude,
         [](const ParticleConfig& c) { return c.particleLifespan; }},
        {realEntry("particleLifespan", 1e-30), "particleLifespan", ParticleConfig::kMinLifespan,
         [](const ParticleConfig& c) { return c.particleLifespan; }},
        {realEntry("speed", nan), "speed", 0, [](const ParticleConfig& c) { return c.speed; }},
        {"<key>speed</key><real>1e400</real>", "speed", ParticleConfig::kMaxMagnitude,
         [](const ParticleConfig& c) { return c.speed; }},
        {realEntry("gravityy", -inf), "gravityy", -ParticleConfig::kMaxMagnitude,
         [](const ParticleConfig& c) { return c.gravity.y; }},
        {realEntry("speedVariance", -15), "speedVariance", 15,
         [](const ParticleConfig& c) { return c.speedVariance; }},
        {realEntry("startColorRed", 2), "startColorRed", 1,
         [](const ParticleConfig& c) { return c.startColor.r; }},
        {realEntry("startParticleSize", -4), "startParticleSize", 0,
         [](const ParticleConfig& c) { return c.startParticleSize; }},
        {realEntry("finishParticleSize", -3), "finishParticleSize", 0,
         [](const ParticleConfig& c) { return c.finishParticleSize; }},
        {realEntry("duration", -7), "duration", ParticleConfig::kForever,
         [](const ParticleConfig& c) { return c.duration; }},
        {realEntry("duration", nan), "duration", 0,
         [](const ParticleConfig& c) { return c.duration; }},
        {realEntry("emitterType", 5), "emitterType", 0,
         [](const ParticleConfig& c) { return static_cast<int>(c.emitterMode); }},
        {realEntry("blendFuncSource", 12345), "blendFuncSource", gl::kSrcAlpha,
         [](const ParticleConfig& c) { return c.blendFunc.source; }},
        {"<key>angle</key><dict/>", "angle", 0, [](const ParticleConfig& c) { return c.angle; }},
        {"<key>textureFileName</key><real>3</real>", "textureFileName", 0,
         [](const ParticleConfig& c) { return c.textureFileName.size(); }},
    };
    for (const Case& c : cases) {
        // Lines of the case before would spoil the count below.
        logLines.clear();
        // The name is passed on to the reader just to be found again in the log line.
        const ParticleConfig config = read(c.entry, "Iron_Particle5.plist");
        EXPECT_DOUBLE_EQ(c.field(config), c.expected) << c.entry;
        // Exactly one line: none would hide the repair, and more would flood the log. The check is
        // fatal because the next two read the first line.
        ASSERT_EQ(logLines.size(), 1u) << c.entry;
        EXPECT_NE(logLines[0].find("Iron_Particle5.plist"), std::string::npos) << logLines[0];
        EXPECT_NE(logLines[0].find(c.key), std::string::npos) << logLines[0];
    }
    // Values that mean something stay, quietly.
    logLines.clear();
    // Here -1 is a marker and not a bad number: run without end for the duration, keep the start
    // size for the finish size. In the table above, -7 and -3 for the same keys do get a log line,
    // so the reader has to tell the marker from other negative values.
    const ParticleConfig kept =
        read(realEntry("duration", -1) + realEntry("finishParticleSize", -1));
    EXPECT_EQ(kept.duration, ParticleConfig::kForever);
    EXPECT_EQ(kept.finishParticleSize, ParticleConfig::kSameAsStart);
    EXPECT_TRUE(logLines.empty());
}
