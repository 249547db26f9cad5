// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "scenekit/base/random.h"
#include "scenekit/director/director.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/particles/particle_system.h"
#include "tests/particles/particle_fixture.h"

using namespace scenekit;

namespace {

// Steps particle systems by hand and compares counts, positions and colours with values worked out
// from the configuration. Most tests start from steadyConfig, change the few fields they are
// about, and advance the system with run or with direct update calls, needing no scene or window.
// The last test instead lets a Director drive the updates, to show when a system is simulated at
// all. Expected counts follow from one relation: births per second are maxParticles divided by the
// lifespan.
constexpr float kFrame = 1.0f / 60;

void run(ParticleSystem* system, float seconds) {
    // Rounded, not truncated: 0.5 s over a float frame time may come out just under 30, and
    // truncation would then lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) system->update(kFrame);
}

// A plain emitter: no spread, no motion, so counts and positions are exact.
ParticleConfig steadyConfig(int maxParticles, float lifespan, float duration) {
    // Fields not set here keep the defaults of ParticleConfig, so a test that relies on another
    // field sets it itself.
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.particleLifespan = lifespan;
    c.duration = duration;
    c.startParticleSize = 10;
    c.finishParticleSize = ParticleConfig::kSameAsStart;
    c.startColor = c.finishColor = {1, 1, 1, 1};
    return c;
}

}  // namespace

using ParticleSystemTest = ParticleTest;

TEST_F(ParticleSystemTest, EmitsMaxParticlesPerLifespanAndNeverMore) {
    ParticleSystem* system =
        ParticleSystem::createWithConfig(steadyConfig(100, 2, ParticleConfig::kForever));
    // 100 particles over 2 s are 50 a second, hence 25 after 30 frames and 50 after 60.
    EXPECT_FLOAT_EQ(system->emissionRate(), 50);
    run(system, 0.5f);
    EXPECT_EQ(system->particleCount(), 25u);
    run(system, 0.5f);
    EXPECT_EQ(system->particleCount(), 50u);
    run(system, 3);  // the first ones die as new ones come: the population holds at the maximum
    EXPECT_LE(system->particleCount(), 100u);
    // Births and deaths need not fall in the same frame, so the count may sit slightly under the
    // maximum.
    EXPECT_GE(system->particleCount(), 98u);
    EXPECT_TRUE(system->isActive());

    // A lifespan under a frame lasts a frame: no more than maxParticles are born a frame.
    ParticleSystem* brief =
        ParticleSystem::createWithConfig(steadyConfig(100, 1e-30f, ParticleConfig::kForever));
    // Taken as given, 1e-30 s would ask for 1e32 births a second; the lifespan is raised to the
    // minimum, and the rate follows from the raised value.
    EXPECT_FLOAT_EQ(brief->config().particleLifespan, ParticleConfig::kMinLifespan);
    EXPECT_FLOAT_EQ(brief->emissionRate(), 100 * 60);
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieOutAndResetBurstsAgain) {
    // 30 a second for a duration of 0.5 s makes 15 particles in all.
    ParticleSystem* system = ParticleSystem::createWithConfig(steadyConfig(30, 1, 0.5f));
    run(system, 0.5f);
    EXPECT_EQ(system->particleCount(), 15u);
    // A few frames beyond the duration, so that float rounding in the summed time cannot decide
    // the result; the oldest particle is about 0.6 s old and still alive.
    run(system, 0.1f);
    EXPECT_FALSE(system->isActive());  // the duration is over
    EXPECT_EQ(system->particleCount(), 15u);

    // The last births were near 0.5 s and live 1 s, so by 1.6 s the system is both inactive and
    // empty.
    run(system, 1);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_TRUE(system->isFinished());

    system->resetSystem();  // a fresh burst
    EXPECT_TRUE(system->isActive());
    run(system, 0.5f);
    EXPECT_EQ(system->particleCount(), 15u);

    system->stopSystem();
    // Particles born in the first quarter second have now passed 1 s and died, while those born
    // later remain, about half of the 15.
    run(system, 0.75f);
    EXPECT_GT(system->particleCount(), 0u);  // no new ones, the old ones still alive
    EXPECT_LT(system->particleCount(), 15u);

    system->resetSystem();  // from the start: live particles go at once
    // Checked before any update, so the reset itself must have cleared them.
    EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, AStoppedNewSystemStaysEmpty) {
    ParticleSystem* system =
        ParticleSystem::createWithConfig(steadyConfig(30, 1, ParticleConfig::kForever));
    // Stopped before its first update. With an endless duration, only the stop can explain the
    // zero; otherwise about 30 would have been born.
    system->stopSystem();
    run(system, 1);
    EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, RadiusModeTurnsAndShrinksAroundTheOrigin) {
    ParticleConfig c = steadyConfig(1000, 2, ParticleConfig::kForever);
    c.emitterMode = EmitterMode::Radius;
    c.angle = 0;
    // The radius shrinks from 100 to 0 over the 2 s lifespan, 50 a second, while the angle grows
    // by 90° a second.
    c.maxRadius = 100;
    c.minRadius = 0;
    c.rotatePerSecond = 90;
    c.positionType = PositionType::Grouped;
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    // A grouped particle's draw position is relative to the emitter, so this offset must not show
    // in the results.
    system->setPosition(500, 300);

    system->update(0.5f);  // born and moved by 0.5 s in one step: 45°, radius 75
    // No births from here on, so index 0 is still the same particle after the second step; none
    // dies, as only 1 s of 2 passes.
    system->stopSystem();
    ASSERT_GT(system->particleCount(), 0u);
    Vec2 p = system->particles()[0].drawPosition;
    EXPECT_NEAR(p.x, 75 * std::cos(degreesToRadians(45)), 1e-3);
    EXPECT_NEAR(p.y, 75 * std::sin(degreesToRadians(45)), 1e-3);

    system->update(0.5f);  // 90°, radius 50
    p = system->particles()[0].drawPosition;
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 50, 1e-3);
}

TEST_F(ParticleSystemTest, GravityModeMovesAlongTheAngleAndFalls) {
    ParticleConfig c = steadyConfig(1000, 10, ParticleConfig::kForever);
    c.angle = 0;
    c.speed = 100;
    c.gravity = {0, -50};
    c.positionType = PositionType::Grouped;
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    system->update(0.25f);
    system->stopSystem();
    // With the first step this makes 1 s, so x is the speed of 100 times 1 s. The 10 s lifespan
    // keeps the particle alive.
    for (int i = 0; i < 3; ++i) system->update(0.25f);
    const Particle& p = system->particles().at(0);
    EXPECT_NEAR(p.drawPosition.x, 100, 1e-3);
    // Semi-implicit Euler, four 0.25 s steps: y = -50 * 0.25² * (1 + 2 + 3 + 4).
    EXPECT_NEAR(p.drawPosition.y, -50 * 0.0625 * 10, 1e-3);
    // Velocity changes before position in a step: it runs -12.5, -25, -37.5, -50, and the sum
    // times 0.25 is -31.25, where exact motion would give -25.
    EXPECT_NEAR(p.direction.y, -50, 1e-3);
}

TEST_F(ParticleSystemTest, ColourSizeAndRotationRunFromStartToFinishOverTheLifespan) {
    ParticleConfig c = steadyConfig(1000, 1, ParticleConfig::kForever);
    c.startColor = {1, 0, 0, 1};
    c.finishColor = {0, 0, 1, 0};
    c.startParticleSize = 40;
    c.finishParticleSize = 10;
    c.rotationStart = 0;
    c.rotationEnd = 180;
    ParticleSystem* system = ParticleSystem::createWithConfig(c);
    // Particles born in this step also age by it, so one update of 0.5 s puts them halfway through
    // their 1 s: size 40 to 10 reads 25, rotation 0 to 180 reads 90.
    system->update(0.5f);
    const Particle& p = system->particles().at(0);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-4);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4);
    EXPECT_NEAR(p.size, 25, 1e-3);
    EXPECT_NEAR(p.rotation, 90, 1e-3);
}

TEST_F(ParticleSystemTest, PositionTypesDecideWhetherLiveParticlesFollowTheEmitter) {
    struct Case {
        PositionType type;
        Vec2 expected;  // draw position after the emitter moved by (100, 0) and its parent by (0,
                        // 50)
    } cases[] = {
        {PositionType::Free, {-100, -50}},    // stays where it was born
        {PositionType::Relative, {-100, 0}},  // goes with the parent only
        {PositionType::Grouped, {0, 0}},      // goes with the emitter
    };
    for (const Case& c : cases) {
        // The rate is 1000 / 10 = 100 a second, or 1.67 in one frame, enough for a particle to
        // exist after a single update.
        ParticleConfig config = steadyConfig(1000, 10, ParticleConfig::kForever);
        config.positionType = c.type;
        Node* parent = Node::create();
        ParticleSystem* system = ParticleSystem::createWithConfig(config);
        parent->addChild(system);
        system->update(kFrame);
        // Stopped before the move, so that no particle is born at the new position.
        system->stopSystem();
        ASSERT_GT(system->particleCount(), 0u);
        system->setPosition(100, 0);
        parent->setPosition(0, 50);
        // Draw positions are brought up to date by update, so the moves show only after another
        // step. The emitter is now at (100, 50) in the world and the particle was born at (0, 0),
        // hence (-100, -50) for the free type.
        system->update(kFrame);
        const Vec2 p = system->particles()[0].drawPosition;
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << static_cast<int>(c.type);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3) << static_cast<int>(c.type);
    }
}

TEST_F(ParticleSystemTest, TheSameSeedReplaysTheSameParticles) {
    ParticleConfig c = steadyConfig(50, 1, ParticleConfig::kForever);
    // Without variances the random source would have no visible effect, and the two seeds could
    // not be told apart.
    c.angleVariance = 180;
    c.speed = 80;
    c.speedVariance = 40;
    c.particleLifespanVariance = 0.5f;
    c.sourcePositionVariance = {20, 10};
    c.startColorVariance = {0.5f, 0.5f, 0.5f, 0.5f};
    c.startParticleSizeVariance = 5;
    c.rotationEndVariance = 90;
    c.tangentialAccelVariance = 30;
    auto simulate = [&](std::uint64_t seed) {
        // Seeded before creation, so that draws made while creating the system are replayed too.
        seedRandom(seed);
        ParticleSystem* system = ParticleSystem::createWithConfig(c);
        run(system, 1.5f);
        std::vector<float> trace;
        for (const Particle& p : system->particles()) {
            // Six floats a particle, in storage order and compared exactly, so a change in count
            // or order also counts as a difference.
            trace.insert(trace.end(), {p.drawPosition.x, p.drawPosition.y, p.color.r, p.color.a,
                                       p.size, p.rotation});
        }
        return trace;
    };
    const auto first = simulate(7);
    // Two empty traces would be equal and prove nothing.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(simulate(7), first);
    EXPECT_NE(simulate(8), first);
}

TEST_F(ParticleSystemTest, SimulatesOnlyWhileInTheRunningScene) {
    Director director;
    RefPtr<Scene> scene = Scene::create();
    // Held by a reference of its own, because the count is read after the scene has let go of the
    // system.
    RefPtr<ParticleSystem> system =
        ParticleSystem::createWithConfig(steadyConfig(100, 2, ParticleConfig::kForever));
    scene->addChild(system);
    for (int i = 0; i < 30; ++i) director.mainLoop(kFrame);
    EXPECT_EQ(system->particleCount(), 0u);  // not in the running scene yet

    director.runWithScene(scene);
    for (int i = 0; i < 30; ++i) director.mainLoop(kFrame);
    // 30 frames at 50 a second are 25 births; the tolerance of 1 covers a start shifted by one
    // frame, which is worth 0.83 of a birth.
    EXPECT_NEAR(static_cast<double>(system->particleCount()), 25, 1);

    system->removeFromParent();
    const std::size_t count = system->particleCount();
    for (int i = 0; i < 30; ++i) director.mainLoop(kFrame);
    // Had the updates gone on, about 25 more would have been born in this half second.
    EXPECT_EQ(system->particleCount(), count);
}
