// SPDX-License-Identifier: MIT
#include "scenekit/storage/defaults_codec.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "scenekit/base/float_chars.h"

namespace scenekit {
namespace {

// Turns a map of typed settings into line-based text and back. Encoding writes a header, then a
// type letter, an escaped key and a value for each entry; decoding splits at newlines and tabs and
// hands the fields to unescape and parseValue. Escaping keeps raw tabs and newlines out of keys
// and strings, which is what lets the decoder split before it unescapes. Decoding is all or
// nothing: the first bad line empties the map and sets the error.
constexpr std::string_view kHeader = "scenekit-defaults 1";
constexpr char kHex[] = "0123456789abcdef";

// Takes both cases, though the encoder writes lower case; -1 marks a character that is no hex
// digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// On false, out may hold the part decoded so far, so callers must discard it.
bool unescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Without the cast, UTF-8 bytes would be negative where char is signed and would be
        // refused as control bytes.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;  // must be escaped
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash at the very end has nothing to escape.
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 'x': {
                // Here i is at the x and both digits must exist: "\x1f" has size 4 and i + 2 is 3,
                // which passes; "\x1" has size 3 and fails.
                if (i + 2 >= text.size()) return false;
                const int hi = hexDigit(text[i + 1]);
                const int lo = hexDigit(text[i + 2]);
                if (hi < 0 || lo < 0) return false;
                out += static_cast<char>(hi * 16 + lo);
                // Skips the two digits; the loop's own increment then moves past the second one.
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

template <class T>
std::string numberText(T value) {
    // These words are matched literally by parseNumber, so both functions must spell them alike.
    // The sign of a NaN is not kept.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[64];
    const auto result = toChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T>
bool parseNumber(std::string_view text, T& value) {
    if (text == "nan") {
        value = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (text == "inf" || text == "-inf") {
        value = text[0] == '-' ? -std::numeric_limits<T>::infinity()
                               : std::numeric_limits<T>::infinity();
        return true;
    }
    if (text.empty()) return false;
    const auto result = fromChars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole field; trailing characters make it invalid.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseValue(char type, std::string_view text, DefaultsValue& value) {
    switch (type) {
        case 'b':
            if (text != "true" && text != "false") return false;
            value = text == "true";
            return true;
        case 'i': {
            int number = 0;
            if (text.empty()) return false;
            const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
            // "12x" stops at the x and is refused, and 99999999999 is refused as out of range for
            // int.
            if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
            value = number;
            return true;
        }
        case 'f': {
            float number = 0;
            if (!parseNumber(text, number)) return false;
            // The variable's type picks the variant alternative, so a float stays a float and is
            // written with f again, not d.
            value = number;
            return true;
        }
        case 'd': {
            double number = 0;
            if (!parseNumber(text, number)) return false;
            value = number;
            return true;
        }
        case 's': {
            std::string s;
            if (!unescape(text, s)) return false;
            value = std::move(s);
            return true;
        }
        default:
            return false;
    }
}

char typeLetter(const DefaultsValue& value) {
    // Indexed by the variant's position, so the order must follow DefaultsValue: a double has
    // index 3 and gets d. A new alternative also needs a case in parseValue and an overload in
    // defaultsValueText.
    constexpr char letters[] = {'b', 'i', 'f', 'd', 's'};
    return letters[value.index()];
}

}  // namespace

std::string escapeDefaultsText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // For byte 0x1f the high half is 1 and the low half 15, giving \x1f. Bytes from
                // 0x80 up are copied, which keeps UTF-8 readable.
                if (byte < 0x20 || byte == 0x7f) {
                    out += "\\x";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xf];
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string defaultsValueText(const DefaultsValue& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return numberText(f); }
        std::string operator()(double d) const { return numberText(d); }
        std::string operator()(const std::string& s) const { return escapeDefaultsText(s); }
    };
    return std::visit(Visitor{}, value);
}

std::string encodeDefaults(const DefaultsMap& values) {
    // An empty map still yields the header line, which decodes to an empty map.
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : values) {
        text += typeLetter(value);
        text += '\t';
        text += escapeDefaultsText(key);
        text += '\t';
        text += defaultsValueText(value);
        text += '\n';
    }
    return text;
}

bool decodeDefaults(std::string_view text, DefaultsMap& values, std::string& error) {
    values.clear();
    if (text.empty()) return true;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        // Each line is written with its newline, so a missing one means the text was truncated,
        // even if the rest would parse: "i<tab>lives<tab>12" may have been 123.
        if (end == std::string_view::npos) {
            error = "line " + std::to_string(lineNumber) + " is cut short";
            values.clear();
            return false;
        }
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        // Returns false so that a check can report, clear the map and leave in one statement.
        auto fail = [&](const char* what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            values.clear();
            return false;
        };
        if (lineNumber == 1) {
            // Compared as a whole, so another version number or a carriage return before the
            // newline is refused too.
            if (line != kHeader) return fail("not a defaults file");
            continue;
        }
        const std::size_t tab1 = line.find('\t');
        // With no first tab the search is skipped, as npos + 1 would wrap to 0 and start again at
        // the beginning.
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        // A first tab at 1 means a type of exactly one character. In "i<tab>lives<tab>3" the tabs
        // are at 1 and 7, so the key is the 5 characters from 2 and the value starts at 8.
        if (tab1 != 1 || tab2 == std::string_view::npos) return fail("expected TYPE, KEY, VALUE");
        if (line.find('\t', tab2 + 1) != std::string_view::npos) return fail("too many fields");
        std::string key;
        if (!unescape(line.substr(tab1 + 1, tab2 - tab1 - 1), key)) return fail("bad key");
        DefaultsValue value;
        if (!parseValue(line[0], line.substr(tab2 + 1), value)) return fail("bad value");
        // emplace does not overwrite, so a repeated key shows up as a failed insertion. Keys are
        // compared unescaped, so two spellings of one key also clash.
        if (!values.emplace(std::move(key), std::move(value)).second) return fail("key repeated");
    }
    return true;
}

}  // namespace scenekit
