// SPDX-License-Identifier: MIT
#include "scenekit/bridge/jni_signature.h"

#include <cctype>

namespace scenekit {
namespace {

// Checks JNI text and splits method signatures by reading one character at a time from the left.
// The parser measures one field type, cuts it off and moves on by its length, with length 0 as the
// failure signal; class names inside a type go through the same path check that callers can use
// directly.
bool isIdentifierChar(char c, bool first) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) return true;  // Java identifiers may be any Unicode letter (UTF-8 here)
    return c == '_' || c == '$' || std::isalpha(byte) || (!first && std::isdigit(byte));
}

// Reads one field type at `text`; its length, or 0 when there is none.
std::size_t fieldTypeLength(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == '[') ++at;
    if (at == text.size()) return 0;
    switch (text[at]) {
        case 'Z':
        case 'B':
        case 'C':
        case 'S':
        case 'I':
        case 'J':
        case 'F':
        case 'D':
            return at + 1;
        case 'L': {
            // For "[Ljava/lang/String;" `at` is 1 and `end` is 18, so the length is 19, brackets
            // and semicolon included.
            const std::size_t end = text.find(';', at);
            if (end == std::string_view::npos) return 0;
            if (!isJniClassPath(text.substr(at + 1, end - at - 1))) return 0;
            return end + 1;
        }
        default:
            // 'V' lands here too, so void is refused as a parameter and as an array element.
            return 0;
    }
}

}  // namespace

bool isJniClassPath(std::string_view path) {
    if (path.empty()) return false;
    bool segmentStart = true;
    for (const char c : path) {
        if (c == '/') {
            if (segmentStart) return false;  // empty segment
            segmentStart = true;
            continue;
        }
        if (!isIdentifierChar(c, segmentStart)) return false;
        segmentStart = false;
    }
    // Still true after a trailing slash, so "com/" is refused.
    return !segmentStart;
}

std::optional<JniSignature> JniSignature::parse(std::string_view text) {
    if (text.empty() || text[0] != '(') return std::nullopt;
    JniSignature signature;
    std::size_t at = 1;
    while (at < text.size() && text[at] != ')') {
        const std::size_t n = fieldTypeLength(text.substr(at));
        if (n == 0) return std::nullopt;
        signature.parameters.emplace_back(text.substr(at, n));
        at += n;
    }
    if (at == text.size()) return std::nullopt;  // no ')'
    const std::string_view rest = text.substr(at + 1);
    if (rest == "V") {
        signature.returnType = "V";
        return signature;
    }
    // The empty check is needed because an empty rest has length 0 and would match its own size.
    // Text after the type fails as well: "II" measures 1 against a size of 2.
    if (rest.empty() || fieldTypeLength(rest) != rest.size()) return std::nullopt;
    signature.returnType = rest;
    return signature;
}

}  // namespace scenekit
