// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "scenekit/text/utf8.h"

using namespace scenekit;

TEST(Utf8, DecodesWellFormedAndReplacesMalformedSequences) {
    const char32_t R = kReplacementCharacter;
    // Literals are split after a hex escape because a following a or b would be read as another
    // hex digit.
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"ascii", "0:15", U"0:15"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x91\x95",
         U"\u00E9\u20AC\U0001F455"},
        {"stray continuation",
         "a\x80"
         "b",
         {U'a', R, U'b'}},
        {"truncated at the end", "a\xE2\x82", {U'a', R}},
        {"truncated before ascii",
         "\xE2\x82"
         "a",
         {R, U'a'}},
        {"overlong slash", "\xC0\xAF", {R}},
        {"surrogate", "\xED\xA0\x80", {R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R}},
        {"invalid lead",
         "\xFF"
         "x",
         {R, U'x'}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.name;
}
