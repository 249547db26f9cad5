// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace assetgen {

// A colour with straight (not premultiplied) alpha, channels 0..1.
struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Rgb hex(std::uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                alpha};
    }
    Rgb mix(const Rgb& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgb darker(double t) const { return mix({0, 0, 0, a}, t); }
    Rgb lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Rgb alpha(double na) const { return {r, g, b, std::clamp(na, 0.0, 1.0)}; }
};

// The pack's palette: bright, friendly colours and one dark outline ink.
namespace ink {
inline constexpr Rgb kOutline = Rgb::hex(0x2b2340);
inline constexpr Rgb kWhite = Rgb::hex(0xffffff);
inline constexpr Rgb kWhiteOutline = Rgb::hex(0x8c95a8);  // white things keep a light grey line
inline constexpr Rgb kWhiteShade = Rgb::hex(0xe2e7f0);
inline constexpr Rgb kStain = Rgb::hex(0x7b4a22);
inline constexpr Rgb kStainDark = Rgb::hex(0x5a3415);
inline constexpr Rgb kMud = Rgb::hex(0x96612f);
inline constexpr Rgb kWater = Rgb::hex(0x5ec8f2);
inline constexpr Rgb kWaterDeep = Rgb::hex(0x2b93d9);
inline constexpr Rgb kSky = Rgb::hex(0x8fd8ff);
inline constexpr Rgb kGrass = Rgb::hex(0x6cc94a);
inline constexpr Rgb kWood = Rgb::hex(0xc98a4b);
inline constexpr Rgb kWoodDark = Rgb::hex(0x9c6130);
inline constexpr Rgb kMetal = Rgb::hex(0xc7d1de);
inline constexpr Rgb kYellow = Rgb::hex(0xffd23f);
inline constexpr Rgb kGold = Rgb::hex(0xffb627);
}  // namespace ink

// The named colours clothes and props use ("red", "blue", ...); white for unknown names.
Rgb namedColour(std::string_view name);

}  // namespace assetgen
