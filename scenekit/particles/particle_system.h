// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "scenekit/nodes/node.h"
#include "scenekit/nodes/texture.h"
#include "scenekit/particles/particle.h"
#include "scenekit/particles/particle_config.h"

namespace scenekit {

// A particle emitter made from a particle description file. It emits maxParticles / lifespan
// particles a second from its origin (spread by the source position variance) for its duration
// (for ever when −1), and simulates them in update(), which runs every frame while it is in the
// running scene, visible or not. A new system starts emitting at once.
//
// A description's source position becomes the node's initial position. A file that is missing or
// not a property list gives an empty system (logged), never a crash.
class ParticleSystem : public Node {
public:
    ParticleSystem();
    // Never null: a bad file gives a system that emits nothing.
    static ParticleSystem* create(const std::string& file);
    static ParticleSystem* createWithConfig(const ParticleConfig& config,
                                            const std::string& name = {});

    // Emission from the start: live particles vanish and the duration counts again, so a system
    // with a finite duration gives a fresh burst.
    void resetSystem();
    // No more emission; live particles die out.
    void stopSystem();
    bool isActive() const { return active_; }
    bool isFinished() const { return !active_ && particles_.empty(); }  // stopped and empty

    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    float elapsed() const { return elapsed_; }

    const ParticleConfig& config() const { return config_; }
    const std::string& file() const { return file_; }
    float emissionRate() const { return emissionRate_; }
    int totalParticles() const { return config_.maxParticles; }
    float duration() const { return config_.duration; }
    PositionType positionType() const { return config_.positionType; }
    void setPositionType(PositionType type) { config_.positionType = type; }
    EmitterMode emitterMode() const { return config_.emitterMode; }
    BlendFunc blendFunc() const { return config_.blendFunc; }
    void setBlendFunc(BlendFunc blend) { config_.blendFunc = blend; }
    Texture2D* texture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    std::string_view kindName() const override { return "particle"; }
    std::string displayName() const override { return file_.empty() ? "-" : file_; }

protected:
    // For subclasses that make their own systems from a description.
    void initWithConfig(const ParticleConfig& config, const std::string& name);

private:
    void emitParticle();
    Vec2 currentOrigin() const;

    ParticleConfig config_;
    std::string file_;
    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
};

}  // namespace scenekit
