// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>

namespace scenekit {

// std::from_chars and the shortest std::to_chars for float and double. The standard library's
// own where it has them; the browser build's libc++ has neither, and there they are made of
// strtod and snprintf (its C library has no other locale), with the same text on both sides.
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);

// The strtod and snprintf versions themselves, on every build, so that they can be held against
// the standard library's where it has them.
namespace portable {
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);
}  // namespace portable

}  // namespace scenekit
