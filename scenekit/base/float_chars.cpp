// SPDX-License-Identifier: MIT
#include "scenekit/base/float_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace scenekit {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

// Converts float and double to and from text without using the locale-free standard functions
// where the library lacks them. The feature macro decides at compile time whether the public
// overloads forward to std or to the portable namespace, which is compiled either way. Portable
// reading first finds where the number ends, then hands exactly that piece to strtof or strtod.
// Portable writing prints with growing precision and reads each attempt back through the same
// parser until the value returns.
std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format) {
    return std::from_chars(first, last, value, format);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format) {
    return std::from_chars(first, last, value, format);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

#else

std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format) {
    return portable::fromChars(first, last, value, format);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format) {
    return portable::fromChars(first, last, value, format);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return portable::toChars(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return portable::toChars(first, last, value);
}

#endif

namespace portable {
namespace {
// Only the text is lowercased, so `word` must be given in lower case; the length check keeps the
// loop from reading past `last`.
bool startsWithWord(const char* at, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - at) < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(at[i])) != word[i]) return false;
    return true;
}

// The end of the longest number from_chars would read at `first`, or `first` when none.
const char* numberEnd(const char* first, const char* last, std::chars_format format) {
    const char* at = first;
    // Only a minus is skipped: a leading plus finds no digits below and counts as no number.
    if (at < last && *at == '-') ++at;
    // Tested before "inf", which would otherwise match first and leave "inity" unread.
    if (startsWithWord(at, last, "infinity")) return at + 8;
    if (startsWithWord(at, last, "inf")) return at + 3;
    if (startsWithWord(at, last, "nan")) {
        at += 3;
        // The bracketed part belongs to the number only when it is closed: "nan(a1)" is taken
        // whole, "nan(a1" ends after "nan".
        if (at < last && *at == '(') {
            const char* close = at + 1;
            while (close < last &&
                   (std::isalnum(static_cast<unsigned char>(*close)) || *close == '_'))
                ++close;
            if (close < last && *close == ')') at = close + 1;
        }
        return at;
    }
    auto digits = [&at, last] {
        const char* start = at;
        while (at < last && *at >= '0' && *at <= '9') ++at;
        return at > start;
    };
    bool any = digits();
    if (at < last && *at == '.') {
        ++at;
        // digits() stands first because it moves `at`; after `any ||` it would be skipped for
        // "1.5", which would then end at the point.
        any = digits() || any;
    }
    if (!any) return first;
    if (format != std::chars_format::fixed && at < last && (*at == 'e' || *at == 'E')) {
        // An exponent without digits is given back: "2e+" ends after the 2.
        const char* mantissaEnd = at;
        ++at;
        if (at < last && (*at == '+' || *at == '-')) ++at;
        if (!digits()) at = mantissaEnd;
    }
    return at;
}

// `value` is written only on success. With no number the result points at `first`; out of range,
// it points past the number.
template <class T>
std::from_chars_result parse(const char* first, const char* last, T& value,
                             std::chars_format format) {
    const char* end = numberEnd(first, last, format);
    if (end == first) return {first, std::errc::invalid_argument};
    // The copy adds the terminator strtod needs and hides what follows: "0x10" arrives as "0", not
    // as hexadecimal.
    const std::string text(first, end);
    // strtod sets errno but never clears it, so an older ERANGE would look like this call's.
    errno = 0;
    // strtof rounds once; going through double would round a float twice.
    const T parsed = sizeof(T) == sizeof(float)
                         ? static_cast<T>(std::strtof(text.c_str(), nullptr))
                         : static_cast<T>(std::strtod(text.c_str(), nullptr));
    // strtod says ERANGE for subnormal results too, which from_chars reads as they are.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

// The fewest significant digits that read back to the same value.
template <class T>
std::to_chars_result shortest(char* first, char* last, T value, int maxDigits) {
    char buffer[64];
    int length = 0;
    // For 1.23 the attempts are "1", "1.2" and "1.23", and the third reads back equal.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        // Stays 0 when the attempt is out of range, as "2e+308" is for the largest double, so more
        // digits are tried.
        T back = 0;
        parse(buffer, buffer + length, back, std::chars_format::general);
        // NaN equals nothing, itself included, so it needs its own way out.
        if (back == value || std::isnan(value)) break;
    }
    // Checked before copying, so a range too small is left unwritten; no terminator is added.
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                 std::chars_format format) {
    return parse(first, last, value, format);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value,
                                 std::chars_format format) {
    return parse(first, last, value, format);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    // 17 significant digits bring back any double, 9 any float.
    return shortest(first, last, value, 17);
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return shortest(first, last, value, 9);
}

}  // namespace portable
}  // namespace scenekit
