// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenekit {

// One value of an XML property list.
struct PlistValue {
    enum class Type { String, Real, Integer, Boolean, Date, Data, Array, Dict };

    Type type = Type::String;
    std::string text;               // string and date (entities decoded), data (decoded bytes)
    double number = 0;              // real, integer, boolean (1 or 0)
    std::vector<PlistValue> items;  // array items, or dict values
    std::vector<std::string> keys;  // dict keys, one per value

    // The value of a dict key (the last one when a key repeats); null when absent or not a dict.
    const PlistValue* find(std::string_view key) const;
    // Reals, integers and booleans, and strings that hold nothing but a number.
    std::optional<double> asNumber() const;
};

struct PlistLimits {
    std::size_t maxBytes = 16u << 20;
    int maxDepth = 64;
    std::size_t maxValues = 200000;
};

// Strict parser for the XML property-list format: well-formed XML (declaration, comments,
// processing instructions, a DOCTYPE without an internal subset, CDATA, the five named entities
// and character references), a `plist` root holding one value. Anything else is an error, with
// the line it was found on; sizes, nesting and value counts are bounded.
std::optional<PlistValue> parsePlist(std::string_view xml, std::string* error,
                                     const PlistLimits& limits = {});

}  // namespace scenekit
