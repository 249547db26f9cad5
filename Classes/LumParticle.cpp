// SPDX-License-Identifier: MIT
#include "LumParticle.h"

#include "scenekit/base/log.h"

LumParticle* LumParticle::particleAdd(scenekit::Node* parent, const std::string& file, float x,
                                      float y) {
    // The engine's loader reads the file and its image; this system takes both over.
    scenekit::ParticleSystem* loaded = scenekit::ParticleSystem::create(file);
    auto* particle = scenekit::makeAutoreleased<LumParticle>();
    particle->initWithConfig(loaded->config(), file);
    particle->setTexture(loaded->texture());
    particle->setPosition(x, y);
    if (parent) parent->addChild(particle, 0);
    return particle;
}

void LumParticle::particleChange(const std::string& /*file*/) {
    scenekit::log("LumParticle: particle change not implemented.");
}
