// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace scenekit {

using DefaultsValue = std::variant<bool, int, float, double, std::string>;
using DefaultsMap = std::map<std::string, DefaultsValue, std::less<>>;

// The text of a user-defaults file:
//   scenekit-defaults 1
//   TYPE<tab>KEY<tab>VALUE        one line per key, sorted by key, every line ends with \n
// TYPE is b (true/false), i (decimal int), f or d (shortest text that reads back to the same
// float/double, also nan, inf, -inf) or s (string). Keys and strings are escaped: \\ \t \n \r and
// \xHH for the other control bytes; every other byte (UTF-8 included) is written as it is.
std::string encodeDefaults(const DefaultsMap& values);

// Reads what encodeDefaults wrote. An empty text is an empty store. On anything else that is not
// exactly that format, returns false with `values` empty and says what is wrong (with the line
// number) in `error`.
bool decodeDefaults(std::string_view text, DefaultsMap& values, std::string& error);

// The escaping of keys and strings, also used for trace lines so that one event stays one line.
std::string escapeDefaultsText(std::string_view text);

// A value as the trace shows it: bools as true/false, numbers as in the file, strings escaped.
std::string defaultsValueText(const DefaultsValue& value);

}  // namespace scenekit
