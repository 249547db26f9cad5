// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "scenekit/particles/base64.h"
#include "scenekit/particles/inflate.h"
#include "scenekit/particles/plist.h"
#include "tests/particles/particle_fixture.h"

using namespace scenekit;

// Checks the three stages that turn description text into values and bytes: parsePlist,
// decodeBase64 and inflateBounded. They return an optional, empty on rejection, and the parser and
// the inflater also write a reason into an error string. Tests therefore assert that a result
// exists before reading it, and tables of bad input check the reason where there is one.
// Compressed input comes from the fixture's compress, so inflating is tested against real zlib
// output.
TEST(Plist, ReadsEveryValueKindOfAWellFormedDocument) {
    // The name mixes named, decimal and hexadecimal references with a CDATA section, whose angle
    // brackets must stay literal. The angle has spaces around an exponent form: -12.5e1 is -125.
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- written by an editor -->
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version='1.0'>
<dict>
    <key>name</key><string>Soap &amp; &lt;bubbles&gt; &#233;&#x1F455;<![CDATA[<raw>]]></string>
    <key>angle</key><real> -12.5e1 </real>
    <!-- a comment between entries -->
    <key>count</key><integer>42</integer>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>empty</key><string/>
    <key>when</key><date>2026-01-02T03:04:05Z</date>
    <key>blob</key><data>SGk=</data>
    <key>list</key><array><integer>1</integer><dict/><array/></array>
    <key>count</key><integer>7</integer>
</dict>
</plist>
)";
    std::string error;
    const auto plist = parsePlist(xml, &error);
    ASSERT_TRUE(plist) << error;
    ASSERT_EQ(plist->type, PlistValue::Type::Dict);
    EXPECT_EQ(plist->find("name")->text, "Soap & <bubbles> \u00E9\U0001F455<raw>");
    EXPECT_EQ(plist->find("angle")->asNumber(), -125.0);
    EXPECT_EQ(plist->find("count")->asNumber(), 7.0);  // a repeated key: the last one counts
    EXPECT_EQ(plist->find("yes")->asNumber(), 1.0);
    EXPECT_EQ(plist->find("no")->asNumber(), 0.0);
    EXPECT_EQ(plist->find("empty")->text, "");
    EXPECT_EQ(plist->find("when")->type, PlistValue::Type::Date);
    // Data elements arrive already decoded from base64, in the same text field that strings use.
    EXPECT_EQ(plist->find("blob")->text, "Hi");
    // Asserted, because the next line indexes into the items.
    ASSERT_EQ(plist->find("list")->items.size(), 3u);
    EXPECT_EQ(plist->find("list")->items[1].type, PlistValue::Type::Dict);
    EXPECT_EQ(plist->find("missing"), nullptr);
}

TEST(Plist, NumbersInStringsCountAndOthersDoNot) {
    // One value is reused and only its text changes. Spaces around a number are accepted, but the
    // rest must be a number as a whole, so "1.5x" and "1 2" give none.
    PlistValue v;
    for (const char* text : {"12.5", " 3 ", "-1"}) {
        v.text = text;
        EXPECT_TRUE(v.asNumber()) << text;
    }
    for (const char* text : {"", "abc", "1.5x", "1 2"}) {
        v.text = text;
        EXPECT_FALSE(v.asNumber()) << text;
    }
}

TEST(Plist, RejectsMalformedDocumentsWithTheLine) {
    // The 100 levels are balanced, leaving depth as the only reason to reject the document.
    std::string nested;
    for (int i = 0; i < 100; ++i) nested += "<array>";
    for (int i = 0; i < 100; ++i) nested += "</array>";
    // The name appears only in failure messages. The binary entry passes its length, 8 + 3 = 11
    // bytes, explicitly.
    struct Case {
        const char* name;
        std::string xml;
    } cases[] = {
        {"empty input", ""},
        {"not xml", "maxParticles = 100"},
        {"binary junk", std::string("bplist00\xD1\x01\x02", 11)},
        {"json", "{\"maxParticles\": 100}"},
        {"html root", "<html><body/></html>"},
        {"unterminated", "<plist><dict><key>a</key><real>1</real>"},
        {"mismatched end", "<plist><dict></array></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", "<plist><dict><real>1</real></dict></plist>"},
        {"text in a dict", "<plist><dict>hello<key>a</key><real>1</real></dict></plist>"},
        {"unknown element", "<plist><dict><key>a</key><float>1</float></dict></plist>"},
        {"element in a string", "<plist><string>a<b/>c</string></plist>"},
        {"not a number", "<plist><real>fast</real></plist>"},
        {"fraction in integer", "<plist><integer>1.5</integer></plist>"},
        {"unknown entity", "<plist><string>&nbsp;</string></plist>"},
        {"entity declarations",
         "<!DOCTYPE plist [<!ENTITY a \"aaaaaaaa\">]><plist><string>&a;</string></plist>"},
        {"bad base64", "<plist><data>!!!</data></plist>"},
        {"two values", "<plist><true/><false/></plist>"},
        {"content after the end", "<plist><true/></plist><plist/>"},
        {"unquoted attribute", "<plist version=1.0><true/></plist>"},
        {"nested too deeply", "<plist>" + nested + "</plist>"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parsePlist(c.xml, &error)) << c.name;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // error begins with "line ".
        EXPECT_EQ(error.rfind("line ", 0), 0u) << c.name << ": " << error;
    }
    std::string error;
    // Both documents are well formed and fail by their limits alone: the first has 22 bytes
    // against 10, the second four values, counting the array, against 3.
    EXPECT_FALSE(parsePlist("<plist><true/></plist>", &error, {.maxBytes = 10}));
    EXPECT_FALSE(parsePlist("<plist><array><true/><true/><true/></array></plist>", &error,
                            {.maxValues = 3}));
    EXPECT_TRUE(parsePlist("<plist/>", &error)) << "an empty plist is an empty dict";
}

TEST(Base64, DecodesPaddedUnpaddedAndWrappedTextAndRejectsTheRest) {
    // An absent expectation means rejection, which differs from the empty result of empty input.
    // Line breaks and spaces are skipped and padding may be left out, but wrong padding ("TQ="),
    // data after padding and a lone character, whose 6 bits cannot fill a byte, are refused.
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    } cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TWE", "Ma"},
        {"TQ==", "M"},
        {"TW\nFu\r\n TWE=", "ManMa"},
        {"T", std::nullopt},
        {"TQ=", std::nullopt},
        {"TWFu=", std::nullopt},
        {"TQ==TWFu", std::nullopt},
        {"TW-u", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto bytes = decodeBase64(c.text);
        // Asserted, so that below both sides hold a value whenever bytes does.
        ASSERT_EQ(bytes.has_value(), c.expected.has_value()) << c.text;
        if (bytes) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.expected) << c.text;
        }
    }
}

TEST(Inflate, TakesGzipAndZlibAndBoundsTheOutput) {
    // 50000 bytes fit well under the limit of 1 << 20, so both wrappers must give back the data
    // whole.
    const Bytes data(50000, 'x');
    for (bool gzip : {true, false}) {
        std::string error;
        const auto out = inflateBounded(compress(data, gzip), 1 << 20, &error);
        ASSERT_TRUE(out) << error;
        EXPECT_EQ(*out, data);
    }
    const Bytes gz = compress(data, true);
    // Each input must fail for its own reason. The first 20 bytes of the gzip data are a valid
    // start without an end; the zeros are intact but expand to 16 MiB against a limit of 1 MiB.
    struct Case {
        const char* name;
        Bytes input;
        std::size_t limit;
        const char* why;
    } cases[] = {
        {"not compressed", Bytes(100, 'x'), 1 << 20, "corrupt"},
        {"truncated", Bytes(gz.begin(), gz.begin() + 20), 1 << 20, "truncated"},
        {"a bomb", compress(Bytes(16 << 20, 0), true), 1 << 20, "limit"},
        {"nothing", {}, 1 << 20, "no compressed data"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(inflateBounded(c.input, c.limit, &error)) << c.name;
        // Matching the reason shows that the intended check refused the input, not an earlier one.
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    }
}
