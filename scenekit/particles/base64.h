// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace scenekit {

// Standard base64 (RFC 4648 alphabet). Whitespace is skipped and the '=' padding may be left out;
// any other character, padding in the middle or a dangling sixth of a byte gives nothing.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace scenekit
