// SPDX-License-Identifier: MIT
#include "scenekit/particles/particle_config.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "scenekit/base/log.h"
#include "scenekit/particles/plist.h"

namespace scenekit {

// Turns a parsed property list into a ParticleConfig whose numbers are forced into usable ranges.
// Most keys go through a table that pairs each with a field and a range: Reader fetches the
// number, makeSafe corrects it, and Reader::safe logs a changed value and narrows it to float.
// Counts, durations, modes and blend factors follow with rules of their own. The blend test
// accepts 0, 1 and two runs of values, both ends included, and guards the factors taken from a
// file.
bool gl::isBlendFactor(std::uint32_t value) {
    return value == kZero || value == kOne || (value >= 0x0300 && value <= 0x0308) ||
           (value >= 0x8001 && value <= 0x8004);
}

namespace {

using Config = ParticleConfig;

// How a number is made safe.
enum class Range {
    Signed,       // any finite value within ± kMaxMagnitude
    NonNegative,  // sizes
    Lifespan,     // like NonNegative, and at least a frame when above 0
    Variance,     // a spread: its sign does not matter
    Unit,         // colour components, 0..1
    FinishSize,   // like NonNegative, but −1 means "same as start"
};

// The field is reached through a function because a pointer to member cannot name a nested one
// such as gravity.x.
struct NumberKey {
    const char* key;
    float& (*field)(Config&);
    Range range;
};

// A lambda without captures converts to the plain function pointer NumberKey stores. The argument
// is pasted after "c.", so nested members work too.
#define FIELD(expr) [](Config& c) -> float& { return c.expr; }
// clang-format off
const NumberKey kNumberKeys[] = {
    {"angle", FIELD(angle), Range::Signed},
    {"angleVariance", FIELD(angleVariance), Range::Variance},
    {"speed", FIELD(speed), Range::Signed},
    {"speedVariance", FIELD(speedVariance), Range::Variance},
    {"gravityx", FIELD(gravity.x), Range::Signed},
    {"gravityy", FIELD(gravity.y), Range::Signed},
    {"radialAcceleration", FIELD(radialAcceleration), Range::Signed},
    {"radialAccelVariance", FIELD(radialAccelVariance), Range::Variance},
    {"tangentialAcceleration", FIELD(tangentialAcceleration), Range::Signed},
    {"tangentialAccelVariance", FIELD(tangentialAccelVariance), Range::Variance},
    {"particleLifespan", FIELD(particleLifespan), Range::Lifespan},
    {"particleLifespanVariance", FIELD(particleLifespanVariance), Range::Variance},
    {"startParticleSize", FIELD(startParticleSize), Range::NonNegative},
    {"startParticleSizeVariance", FIELD(startParticleSizeVariance), Range::Variance},
    {"finishParticleSize", FIELD(finishParticleSize), Range::FinishSize},
    {"finishParticleSizeVariance", FIELD(finishParticleSizeVariance), Range::Variance},
    {"startColorRed", FIELD(startColor.r), Range::Unit},
    {"startColorGreen", FIELD(startColor.g), Range::Unit},
    {"startColorBlue", FIELD(startColor.b), Range::Unit},
    {"startColorAlpha", FIELD(startColor.a), Range::Unit},
    {"startColorVarianceRed", FIELD(startColorVariance.r), Range::Unit},
    {"startColorVarianceGreen", FIELD(startColorVariance.g), Range::Unit},
    {"startColorVarianceBlue", FIELD(startColorVariance.b), Range::Unit},
    {"startColorVarianceAlpha", FIELD(startColorVariance.a), Range::Unit},
    {"finishColorRed", FIELD(finishColor.r), Range::Unit},
    {"finishColorGreen", FIELD(finishColor.g), Range::Unit},
    {"finishColorBlue", FIELD(finishColor.b), Range::Unit},
    {"finishColorAlpha", FIELD(finishColor.a), Range::Unit},
    {"finishColorVarianceRed", FIELD(finishColorVariance.r), Range::Unit},
    {"finishColorVarianceGreen", FIELD(finishColorVariance.g), Range::Unit},
    {"finishColorVarianceBlue", FIELD(finishColorVariance.b), Range::Unit},
    {"finishColorVarianceAlpha", FIELD(finishColorVariance.a), Range::Unit},
    {"sourcePositionx", FIELD(sourcePosition.x), Range::Signed},
    {"sourcePositiony", FIELD(sourcePosition.y), Range::Signed},
    {"sourcePositionVariancex", FIELD(sourcePositionVariance.x), Range::Variance},
    {"sourcePositionVariancey", FIELD(sourcePositionVariance.y), Range::Variance},
    {"rotationStart", FIELD(rotationStart), Range::Signed},
    {"rotationStartVariance", FIELD(rotationStartVariance), Range::Variance},
    {"rotationEnd", FIELD(rotationEnd), Range::Signed},
    {"rotationEndVariance", FIELD(rotationEndVariance), Range::Variance},
    {"maxRadius", FIELD(maxRadius), Range::Signed},
    {"maxRadiusVariance", FIELD(maxRadiusVariance), Range::Variance},
    {"minRadius", FIELD(minRadius), Range::Signed},
    {"minRadiusVariance", FIELD(minRadiusVariance), Range::Variance},
    {"rotatePerSecond", FIELD(rotatePerSecond), Range::Signed},
    {"rotatePerSecondVariance", FIELD(rotatePerSecondVariance), Range::Variance},
};
// clang-format on
#undef FIELD

// Brings infinities back to the limits as well. It cannot mend a NaN, which makeSafe has to catch
// first.
double clampMagnitude(double v) {
    return std::clamp(v, -static_cast<double>(Config::kMaxMagnitude),
                      static_cast<double>(Config::kMaxMagnitude));
}

double makeSafe(double v, Range range) {
    // Must come before the ranges: comparisons with NaN are false, so clamp and max could let it
    // through.
    if (std::isnan(v)) return 0;
    switch (range) {
        case Range::Signed:
            return clampMagnitude(v);
        case Range::NonNegative:
            return clampMagnitude(std::max(v, 0.0));
        case Range::Lifespan:
            // A tiny positive life is raised to kMinLifespan, while zero and negative ones become
            // 0 and are not raised.
            return v > 0 ? clampMagnitude(std::max(v, static_cast<double>(Config::kMinLifespan)))
                         : 0;
        case Range::Variance:
            // A spread of -5 means the same as 5.
            return clampMagnitude(std::fabs(v));
        case Range::Unit:
            return std::clamp(v, 0.0, 1.0);
        case Range::FinishSize:
            // Only the exact marker passes: -1 is kept, but -0.5 becomes 0.
            return v == Config::kSameAsStart ? v : clampMagnitude(std::max(v, 0.0));
    }
    return 0;
}

// Keeps references to the dictionary and the file name, so both must outlive the reader.
class Reader {
public:
    Reader(const PlistValue& dict, const std::string& file) : dict_(dict), file_(file) {}

    // The number under `key`, or nothing when absent (missing keys take 0) or not a number.
    std::optional<double> number(const char* key) const {
        const PlistValue* value = dict_.find(key);
        if (!value) return std::nullopt;
        auto n = value->asNumber();
        if (!n) logOnce("Particle file \"%s\": %s is not a number; using 0", file_.c_str(), key);
        return n;
    }

    float safe(const char* key, double raw, double safeValue) const {
        // Compared as doubles, before narrowing, so a value like 0.1 is not reported just for
        // rounding to float. A raw NaN replaced by 0 counts as changed and is logged.
        if (raw != safeValue && !(std::isnan(raw) && std::isnan(safeValue))) {
            logOnce("Particle file \"%s\": %s = %g is out of range; using %g", file_.c_str(), key,
                    raw, safeValue);
        }
        return static_cast<float>(safeValue);
    }

    // An absent key gives an empty string silently; a value of another type gives one too, but is
    // logged.
    std::string string(const char* key) const {
        const PlistValue* value = dict_.find(key);
        if (!value) return {};
        if (value->type != PlistValue::Type::String) {
            logOnce("Particle file \"%s\": %s is not a string; ignored", file_.c_str(), key);
            return {};
        }
        return value->text;
    }

private:
    const PlistValue& dict_;
    const std::string& file_;
};

}  // namespace

ParticleConfig readParticleConfig(const PlistValue& dict, const std::string& file) {
    ParticleConfig c;
    const Reader in(dict, file);

    for (const NumberKey& k : kNumberKeys) {
        // A key that yields no number leaves the field as ParticleConfig initialised it.
        if (auto raw = in.number(k.key)) {
            const double safeValue = makeSafe(*raw, k.range);
            k.field(c) = in.safe(k.key, *raw, safeValue);
        }
    }

    if (auto raw = in.number("maxParticles")) {
        // Fractions are cut and logged: 12.7 gives 12, and -3 gives 0. The cap is applied while
        // the value is still a double, because converting infinity to int is undefined.
        double safeValue = std::isnan(*raw) ? 0 : std::floor(std::max(*raw, 0.0));
        if (safeValue > Config::kMaxParticlesCap) safeValue = Config::kMaxParticlesCap;
        c.maxParticles = static_cast<int>(in.safe("maxParticles", *raw, safeValue));
    }
    if (auto raw = in.number("duration")) {
        // Any negative or endless duration means "for ever".
        const double safeValue = std::isnan(*raw)               ? 0
                                 : *raw < 0 || std::isinf(*raw) ? Config::kForever
                                                                : clampMagnitude(*raw);
        c.duration = in.safe("duration", *raw, safeValue);
    }
    if (auto raw = in.number("emitterType")) {
        // Only exactly 1 selects radius mode. Anything else means gravity, so a 2 is logged as
        // replaced by 0.
        const bool radius = *raw == 1;
        c.emitterMode = radius ? EmitterMode::Radius : EmitterMode::Gravity;
        // Called for its log line alone; the mode is already set.
        in.safe("emitterType", *raw, radius ? 1 : 0);
    }
    if (auto raw = in.number("positionType")) {
        // Exact comparisons come before the cast to the enum, so 1.5, 3 or NaN fall back to Free
        // and do not get truncated into a valid type.
        const bool known = *raw == 0 || *raw == 1 || *raw == 2;
        c.positionType =
            known ? static_cast<PositionType>(static_cast<int>(*raw)) : PositionType::Free;
        in.safe("positionType", *raw, known ? *raw : 0);
    }
    auto blendFactor = [&](const char* key, std::uint32_t& field) {
        if (auto raw = in.number(key)) {
            // The range is checked before the cast, since converting a negative or oversized
            // double to an unsigned integer is undefined. For example, 770 (0x0302) is accepted,
            // while 777 (0x0309) and 1.5 are refused.
            const bool valid = *raw >= 0 && *raw <= 0xFFFF && *raw == std::floor(*raw) &&
                               gl::isBlendFactor(static_cast<std::uint32_t>(*raw));
            if (valid) field = static_cast<std::uint32_t>(*raw);
            // By now field holds either the new factor or the untouched default, so the log line
            // names the value really in use.
            in.safe(key, *raw, valid ? *raw : field);
        }
    };
    blendFactor("blendFuncSource", c.blendFunc.source);
    blendFactor("blendFuncDestination", c.blendFunc.destination);

    c.textureFileName = in.string("textureFileName");
    c.textureImageData = in.string("textureImageData");
    return c;
}

}  // namespace scenekit
