// SPDX-License-Identifier: MIT
#include "scenekit/text/utf8.h"

#include <cstdint>

namespace scenekit {
namespace {

// Decodes UTF-8 in one forward pass: the lead byte sets the sequence length and the smallest code
// point allowed for it, continuation bytes add six bits each, and each round consumes at least one
// byte, so malformed input cannot stall the loop.
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back(kReplacementCharacter);  // stray continuation byte or invalid lead
            ++i;
            continue;
        }
        std::size_t n = 1;
        // Stops at the first byte that is not a continuation, so E2 82 41 gives one U+FFFD for two
        // bytes and then 'A'.
        while (n < length && i + n < text.size() &&
               isContinuation(static_cast<unsigned char>(text[i + n]))) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + n]) & 0x3F);
            ++n;
        }
        // The minimum catches overlong forms: C0 80 is complete but decodes to 0, below 0x80.
        const bool valid =
            n == length && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(valid ? cp : kReplacementCharacter);
        i += n;
    }
    return out;
}

}  // namespace scenekit
