// SPDX-License-Identifier: MIT
#include "hosts/contract/number_format.h"

#include <cmath>
#include <cstdio>

namespace sim {

std::string formatNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // Past this the hundredths no longer fit a 64-bit count; such a number has no decimals anyway.
    if (std::fabs(value) >= 1e15) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    const long long hundredths = std::llround(value * 100);
    // Comes before the sign is chosen, so -0.004 prints as "0".
    if (hundredths == 0) return "0";
    const unsigned long long magnitude =
        static_cast<unsigned long long>(hundredths < 0 ? -hundredths : hundredths);
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    const unsigned long long fraction = magnitude % 100;
    // 1.5 has fraction 50 and prints ".5"; 1.05 has fraction 5 and needs the leading zero, ".05".
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

}  // namespace sim
