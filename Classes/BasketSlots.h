// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "scenekit/base/geometry.h"

// Where the clothes lie inside the two baskets (design points), by cloth number: 14 coloured, 15
// white. The sorting screen drops them there; the washing machine's baskets hold them the same
// way, but for two coloured clothes (its own table changes those).
namespace basket_slots {

inline constexpr std::array<scenekit::Vec2, 14> kColour{{
    {120, 130},
    {192, 130},
    {113, 140},
    {110, 150},
    {135, 143},
    {209, 123},
    {135, 133},
    {199, 152},
    {159, 181},
    {108, 175},
    {116, 201},
    {169, 185},
    {107, 193},
    {179, 181},
}};
inline constexpr std::array<scenekit::Vec2, 15> kWhite{{
    {852, 143},
    {925, 166},
    {842, 166},
    {902, 166},
    {876, 123},
    {843, 192},
    {925, 148},
    {868, 132},
    {926, 188},
    {830, 168},
    {853, 147},
    {906, 152},
    {862, 149},
    {839, 135},
    {924, 144},
}};

}  // namespace basket_slots
