// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace scenekit {

// Inflates a gzip or zlib stream (told apart by its header) into at most `maxBytes`; a corrupt or
// truncated stream, or one that would grow past the bound, gives nothing and `error` says which.
std::optional<std::vector<std::uint8_t>> inflateBounded(const std::vector<std::uint8_t>& compressed,
                                                        std::size_t maxBytes, std::string* error);

}  // namespace scenekit
