// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "scenekit/particles/particle_config.h"

namespace scenekit {

// The description in the particle file `file` of the asset folder, read and parsed once and
// shared by every system made from it; null when the file is missing or is not a description
// (logged once). A file that changed on disk since (its size or time) is read again.
std::shared_ptr<const ParticleConfig> sharedParticleConfig(const std::string& file);

// Forgets every description read so far (for tests that rewrite asset folders).
void forgetParticleDescriptions();

}  // namespace scenekit
