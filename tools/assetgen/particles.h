// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Every key a particle description file carries, in the order it is written.
const std::vector<std::string>& particleKeys();

bool isParticlePreset(const std::string& preset);

// The XML property list of the effect `preset` with its texture file name and, when given,
// the texture's PNG bytes embedded (zlib, base64). Throws std::invalid_argument for an unknown
// preset.
std::string particleDescription(const std::string& preset, const std::string& textureFile,
                                const std::vector<std::uint8_t>& texturePng);

std::string base64(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& bytes);

}  // namespace assetgen
