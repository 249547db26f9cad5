// SPDX-License-Identifier: MIT
#include "scenekit/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "scenekit/base/assets.h"
#include "scenekit/base/frame_work.h"
#include "scenekit/base/log.h"
#include "scenekit/base/random.h"
#include "scenekit/base/timing.h"
#include "scenekit/particles/particle_descriptions.h"
#include "scenekit/particles/particle_texture.h"

namespace scenekit {
namespace {

// Uniform in [-1, 1], from the game's one random source.
float randomSpread() {
    // Computed in double: a draw of 0 gives -1 and 4294967295 gives exactly 1, so both ends of a
    // variance can be reached.
    return static_cast<float>(-1.0 + 2.0 * random32() / 4294967295.0);
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The variance reaches to both sides of the base, and the sum is clamped. A base of 0.9 with
// variance 0.2 and a draw of 1 comes to 1.1 and is stored as 1.
Color4F spreadColor(const Color4F& base, const Color4F& variance) {
    // Drawn in the order r, g, b, a so that a seeded run repeats.
    const float r = clamp01(base.r + variance.r * randomSpread());
    const float g = clamp01(base.g + variance.g * randomSpread());
    const float b = clamp01(base.b + variance.b * randomSpread());
    const float a = clamp01(base.a + variance.a * randomSpread());
    return {r, g, b, a};
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& file) {
    ParticleSystem* system = makeAutoreleased<ParticleSystem>();
    const std::shared_ptr<const ParticleConfig> shared = sharedParticleConfig(file);
    // With no description the default config has maxParticles 0, so the emission rate is 0 and the
    // system stays empty.
    system->initWithConfig(shared ? *shared : ParticleConfig(), file);
    if (shared) system->texture_ = loadParticleTexture(*shared, file);
    // The embedded image lives on in the texture; the shared description keeps its text.
    system->config_.textureImageData.clear();
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config,
                                                 const std::string& name) {
    ParticleSystem* system = makeAutoreleased<ParticleSystem>();
    system->initWithConfig(config, name);
    // A config that names no texture and embeds none skips the loader, which would log the
    // absence; the caller can still use setTexture.
    if (!config.textureFileName.empty() || !config.textureImageData.empty()) {
        system->texture_ = loadParticleTexture(config, name);
    }
    return system;
}

void ParticleSystem::initWithConfig(const ParticleConfig& config, const std::string& name) {
    config_ = config;
    config_.maxParticles = std::clamp(config_.maxParticles, 0, ParticleConfig::kMaxParticlesCap);
    // Both limits are applied before the rate is derived from them. 100 particles with a lifespan
    // of 0.001 would need 100000 births a second; with the lifespan raised to 1/60 it is 6000.
    if (config_.particleLifespan > 0)
        config_.particleLifespan = std::max(config_.particleLifespan, ParticleConfig::kMinLifespan);
    file_ = name;
    emissionRate_ = config_.emissionRate();
    particles_.clear();
    // Room for the full capacity up front, so births during update() do not reallocate the vector.
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
    setPosition(config_.sourcePosition);
    resetSystem();
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    // The step that ends emission usually overshoots, so elapsed_ is set back to the duration
    // itself.
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Gives the emitter's place in the space where a newborn particle stays fixed: world space for
// free, the parent's space for relative, the node itself for grouped. update() has to apply the
// matching inverse transform.
Vec2 ParticleSystem::currentOrigin() const {
    switch (config_.positionType) {
        case PositionType::Free:
            return convertToWorldSpace({0, 0});
        case PositionType::Relative:
            return nodeToParentTransform().apply(Vec2(0, 0));
        case PositionType::Grouped:
            break;
    }
    return {0, 0};
}

// The order of the random draws is part of the behaviour: a seeded run repeats only while the same
// draws happen in the same sequence. The emitter mode and a same-as-start finish size change how
// many are made.
void ParticleSystem::emitParticle() {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.particleLifespan + c.particleLifespanVariance * randomSpread());
    p.position = {c.sourcePositionVariance.x * randomSpread(),
                  c.sourcePositionVariance.y * randomSpread()};
    p.origin = currentOrigin();
    // A lifetime of 0 gets rates of 0 instead of a division by zero; update() then removes the
    // particle in the step that created it.
    const float perSecond = p.timeToLive > 0 ? 1 / p.timeToLive : 0;

    const Color4F start = spreadColor(c.startColor, c.startColorVariance);
    const Color4F finish = spreadColor(c.finishColor, c.finishColorVariance);
    p.color = start;
    // Change per second, so that the finish colour is reached as the lifetime ends. Red going from
    // 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = {(finish.r - start.r) * perSecond, (finish.g - start.g) * perSecond,
                    (finish.b - start.b) * perSecond, (finish.a - start.a) * perSecond};

    const float startSize =
        std::max(0.0f, c.startParticleSize + c.startParticleSizeVariance * randomSpread());
    // The marker is compared before any variance is applied. It copies the start size already
    // drawn, so deltaSize becomes 0 and the particle keeps its size.
    const float finishSize =
        c.finishParticleSize == ParticleConfig::kSameAsStart
            ? startSize
            : std::max(0.0f, c.finishParticleSize + c.finishParticleSizeVariance * randomSpread());
    p.size = startSize;
    p.deltaSize = (finishSize - startSize) * perSecond;

    const float startRotation = c.rotationStart + c.rotationStartVariance * randomSpread();
    const float finishRotation = c.rotationEnd + c.rotationEndVariance * randomSpread();
    p.rotation = startRotation;
    p.deltaRotation = (finishRotation - startRotation) * perSecond;

    const float angle = degreesToRadians(c.angle + c.angleVariance * randomSpread());
    if (c.emitterMode == EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVariance * randomSpread();
        // direction is a velocity in units per second, not a unit vector.
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration = c.radialAcceleration + c.radialAccelVariance * randomSpread();
        p.tangentialAcceleration =
            c.tangentialAcceleration + c.tangentialAccelVariance * randomSpread();
    } else {
        p.radius = c.maxRadius + c.maxRadiusVariance * randomSpread();
        const float finishRadius = c.minRadius + c.minRadiusVariance * randomSpread();
        // The radius runs from the maximum to the minimum: from 100 to 20 over 4 seconds is -20 a
        // second.
        p.deltaRadius = (finishRadius - p.radius) * perSecond;
        p.angle = angle;
        p.angularSpeed =
            degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVariance * randomSpread());
        // In radius mode the place comes from angle and radius alone, replacing the spread
        // position set above.
        p.position = Vec2(std::cos(angle), std::sin(angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    dt = sanitizeDuration(dt);
    if (dt <= 0) return;

    if (active_) {
        const auto capacity = static_cast<std::size_t>(config_.maxParticles);
        if (emissionRate_ > 0) {
            // 100 particles living 2 seconds make a rate of 50 and an interval of 0.02. A step of
            // 0.05 then emits two and leaves 0.01 in the counter for the next step.
            const float interval = 1 / emissionRate_;
            // Time is not saved up while the system is full; otherwise the first free places would
            // be filled by a burst.
            if (particles_.size() < capacity) emitCounter_ += dt;
            // A hair of tolerance: frame times summed in floats land just short of the interval.
            while (particles_.size() < capacity && emitCounter_ >= interval * (1 - 1e-4f)) {
                emitParticle();
                emitCounter_ -= interval;
            }
        }
        // Time is checked after emission, so the step that crosses the end still emits, and a
        // duration of 0 emits during one step.
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ > config_.duration) {  // negative: for ever
            stopSystem();
        }
    }

    // Where the birth places of free and relative particles are now, in this node's space.
    AffineTransform toNode;
    // The transforms are taken once per step, since they are the same for each particle. Grouped
    // particles need none.
    if (config_.positionType == PositionType::Free) {
        toNode = worldToNodeTransform();
    } else if (config_.positionType == PositionType::Relative) {
        toNode = parentToNodeTransform();
    }
    const bool gravityMode = config_.emitterMode == EmitterMode::Gravity;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which makes removal cheap but does not keep the
            // order. The index stays put because the moved particle has not been stepped yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (gravityMode) {
            Vec2 radial;
            // A particle exactly at the centre has no outward direction, and dividing by its
            // length would give NaN.
            if (const float length = p.position.length(); length > 0)
                radial = p.position * (1 / length);
            // The outward direction turned a quarter turn counter-clockwise: (1, 0) becomes (0,
            // 1).
            const Vec2 tangential(-radial.y, radial.x);
            // Velocity changes first and the new value moves the particle. From rest with gravity
            // y of -100 and a step of 0.1, the velocity becomes -10 and the particle moves by -1
            // in that same step.
            p.direction += (radial * p.radialAcceleration + tangential * p.tangentialAcceleration +
                            config_.gravity) *
                           dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.angularSpeed * dt;
            p.radius += p.deltaRadius * dt;
            p.position = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        // Clamped at each step, so rounding or a long last step cannot carry a channel outside
        // 0..1.
        p.color = {
            clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
            clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        // For an unrotated, unscaled emitter born at x 100 and now at 130, a free particle's
        // origin maps to -30, which cancels the move and leaves the particle where it was in the
        // world.
        p.drawPosition = config_.positionType == PositionType::Grouped
                             ? p.position
                             : toNode.apply(p.origin) + p.position;
        ++i;
    }
}

}  // namespace scenekit
