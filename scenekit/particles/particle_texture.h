// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "scenekit/base/ref.h"
#include "scenekit/nodes/texture.h"
#include "scenekit/particles/particle_config.h"

namespace scenekit {

// Upper bound for an embedded image once inflated; anything larger is treated as corrupt.
inline constexpr std::size_t kMaxEmbeddedImageBytes = 8u << 20;

// The image of a particle description: the file `textureFileName` (next to the description, or
// by name in the asset folder), else the embedded `textureImageData`. Images go through the
// engine's texture cache when one runs, so descriptions that share an image share one texture.
// Null when neither gives an image, after a log line naming `file` and what was wrong.
RefPtr<Texture2D> loadParticleTexture(const ParticleConfig& config, const std::string& file);

}  // namespace scenekit
