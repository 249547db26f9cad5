// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "LumNodeOps.h"
#include "scenekit/particles/particle_system.h"

// A particle system from a particle description file, with the toolkit's operations.
class LumParticle : public LumNodeOps<scenekit::ParticleSystem> {
public:
    // Made from `file`, placed at (x, y) and added to `parent` (z-order 0). A file that cannot be
    // read gives a system that emits nothing (the engine logs why).
    static LumParticle* particleAdd(scenekit::Node* parent, const std::string& file, float x,
                                    float y);

    // Changing the description of a live system is not supported: it only says so in the log.
    void particleChange(const std::string& file);
};
