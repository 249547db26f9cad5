// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace scenekit {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Code points of UTF-8 text. A malformed or overlong sequence, a surrogate or a value past U+10FFFF
// gives one U+FFFD and decoding resumes at the next byte that can start a sequence.
std::u32string decodeUtf8(std::string_view text);

}  // namespace scenekit
