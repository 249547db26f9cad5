// SPDX-License-Identifier: MIT
#include "scenekit/base/float_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

// The browser build reads and writes floating-point text with the portable versions; here they
// are held against the standard library's.
namespace {

// Holds the portable float parser and writer against std::from_chars and std::to_chars. For
// parsing, both run over the same text and must agree on where they stop, on the error code and,
// after success, on the value. For writing, the portable text is read back by the standard parser
// and its length is compared with the standard's. The helpers are templates so that float and
// double go through the same checks.
template <class T>
void expectSameParse(std::string_view text, std::chars_format format) {
    // Both start at the same 7, so a portable parser that reports success without storing anything
    // leaves 7 behind and fails the comparison.
    T mine = 7, theirs = 7;
    const auto a =
        scenekit::portable::fromChars(text.data(), text.data() + text.size(), mine, format);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs, format);
    // The stopping point is compared even on failure. In "1e" the exponent has no digits, so
    // reading ends after the 1 at offset 1.
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "'" << text << "'";
    EXPECT_EQ(a.ec, b.ec) << "'" << text << "'";
    if (b.ec != std::errc()) return;
    // NaN is unequal even to itself, so EXPECT_EQ would fail on two correct results.
    if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(mine)) << "'" << text << "'";
    } else {
        EXPECT_EQ(mine, theirs) << "'" << text << "'";
    }
}

TEST(FloatChars, PortableParsingReadsWhatTheStandardReads) {
    const std::string_view general[] = {"1.5",
                                        "-0.25",
                                        "0",
                                        "-0",
                                        "1e10",
                                        "2.5E-3",
                                        "1e",
                                        "1e+",
                                        "1e-x",
                                        ".5",
                                        "5.",
                                        ".",
                                        "-",
                                        "",
                                        "inf",
                                        "-Infinity",
                                        "infx",
                                        "nan",
                                        "NaN(abc)",
                                        "nan(",
                                        "0x10",
                                        " 1",
                                        "+1",
                                        "1e400",
                                        "1.5abc",
                                        "12345678901234567890",
                                        "4.9406564584124654e-324",
                                        "0.1 ",
                                        "--1"};
    for (std::string_view text : general) {
        expectSameParse<double>(text, std::chars_format::general);
        expectSameParse<float>(text, std::chars_format::general);
    }
    // The fixed format takes no exponent: "1e5" gives 1 and stops at the e, and "1e400" does not
    // overflow for the same reason.
    for (std::string_view text : {"1e5", "2.5", "-3.", "1e400"})
        expectSameParse<double>(text, std::chars_format::fixed);
    expectSameParse<float>("3.5e39", std::chars_format::general);  // beyond float
}

template <class T>
void expectRoundTrip(T value) {
    char buffer[64];
    const auto end = scenekit::portable::toChars(buffer, buffer + sizeof buffer, value);
    ASSERT_EQ(end.ec, std::errc());
    // The writer ends at end.ptr without a terminating zero. The copy also frees the buffer for
    // the standard's text further down.
    const std::string text(buffer, end.ptr);
    T back = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(read.ptr, text.data() + text.size()) << text;
    EXPECT_EQ(back, value) << text;
    // -0.0 equals 0.0, so the comparison above cannot notice a lost minus sign.
    EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
    // As short as the standard's shortest, give or take the exponent's spelling.
    std::to_chars_result standard = std::to_chars(buffer, buffer + sizeof buffer, value);
    EXPECT_LE(text.size(), static_cast<std::size_t>(standard.ptr - buffer) + 3) << text;
}

TEST(FloatChars, PortableWritingGivesTheShortestTextThatReadsBack) {
    // The values include the smallest and the largest double, a third with its long run of digits,
    // and both zeros.
    for (double v : {0.1, 1.0 / 3, 1e21, 5e-324, 123456789.0, -0.0, 0.0, -2.5,
                     std::numeric_limits<double>::max()})
        expectRoundTrip(v);
    for (float v : {0.1f, 1.0f / 3, 3.4028235e38f, 1e-45f, 16777216.0f, -7.25f}) expectRoundTrip(v);
    char small[3];
    // 0.125 needs more than three characters in either notation, so the writer must report the
    // lack of room instead of cutting the number short.
    EXPECT_EQ(scenekit::portable::toChars(small, small + sizeof small, 0.125).ec,
              std::errc::value_too_large);
}

}  // namespace
