// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "scenekit/base/color.h"
#include "scenekit/base/geometry.h"

namespace scenekit {

struct PlistValue;

enum class EmitterMode { Gravity = 0, Radius = 1 };

// Where living particles stay when the emitter moves: where they were born (free), with the
// emitter's parent (relative), or with the emitter itself (grouped).
enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

// GL blend factors, kept as the enums the renderer passes to glBlendFunc.
namespace gl {
inline constexpr std::uint32_t kZero = 0;
inline constexpr std::uint32_t kOne = 1;
inline constexpr std::uint32_t kSrcAlpha = 0x0302;
inline constexpr std::uint32_t kOneMinusSrcAlpha = 0x0303;
bool isBlendFactor(std::uint32_t value);
}  // namespace gl

struct BlendFunc {
    std::uint32_t source = gl::kSrcAlpha;
    std::uint32_t destination = gl::kOneMinusSrcAlpha;
    bool operator==(const BlendFunc&) const = default;
};

// Everything a particle description file says. Angles are degrees, times seconds, colours 0..1.
struct ParticleConfig {
    static constexpr float kForever = -1;      // duration
    static constexpr float kSameAsStart = -1;  // finish size
    static constexpr int kMaxParticlesCap = 10000;
    static constexpr float kMaxMagnitude = 1e6f;  // any other number is clamped to ± this
    // The shortest lifespan: one frame at 60 a second. A shorter one would create and kill a
    // whole emitter's worth of particles every frame without one being drawn.
    static constexpr float kMinLifespan = 1.0f / 60;

    int maxParticles = 0;
    float duration = 0;
    EmitterMode emitterMode = EmitterMode::Gravity;
    PositionType positionType = PositionType::Free;

    float angle = 0, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;

    float particleLifespan = 0, particleLifespanVariance = 0;
    float startParticleSize = 0, startParticleSizeVariance = 0;
    float finishParticleSize = 0, finishParticleSizeVariance = 0;
    Color4F startColor{0, 0, 0, 0}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{0, 0, 0, 0}, finishColorVariance{0, 0, 0, 0};

    // The emitter's initial position (a scene usually moves it) and the spread of birth places.
    Vec2 sourcePosition, sourcePositionVariance;
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;

    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    BlendFunc blendFunc;
    std::string textureFileName;
    std::string textureImageData;  // base64 of a gzip- or zlib-compressed image file

    // Particles per second: enough to keep maxParticles alive for a lifespan.
    float emissionRate() const {
        return particleLifespan > 0 ? static_cast<float>(maxParticles) / particleLifespan : 0;
    }
};

// Reads a description from a property-list dict. Unknown keys are ignored and missing ones take 0
// (the blend function takes normal alpha blending). Values that are not numbers, NaN, infinite,
// negative where that means nothing, or out of range are replaced by safe ones, each with a log
// line naming `file` and the key. A lifespan above 0 lasts at least kMinLifespan.
ParticleConfig readParticleConfig(const PlistValue& dict, const std::string& file);

}  // namespace scenekit
