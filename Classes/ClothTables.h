// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "GameState.h"

// The four fixed cloth sets, ten picture numbers (1..14) each: indices 0..4 are the coloured
// clothes, 5..9 the white ones. A number may appear twice in a set. They are never shuffled.
inline constexpr std::array<std::array<int, 10>, 4> kClothPairTables{{
    {1, 5, 9, 12, 2, 3, 6, 10, 13, 4},
    {2, 6, 10, 13, 7, 1, 6, 11, 14, 9},
    {3, 7, 11, 14, 9, 3, 8, 12, 10, 6},
    {4, 8, 10, 12, 14, 4, 9, 10, 13, 11},
}};
inline constexpr int kFirstWhiteEntry = 5;  // where a set's white clothes start

// The picture number of the ironing board's cloth in `slot` (0..2) of one kind (white or not):
// the clothesline's pick, or where that is no number the board has pictures for (1..14: the
// board reached without the clothesline), the first set's cloth of that kind at that place.
int clothToIron(const GameState& state, bool white, int slot);

// Writes all four sets into clothPair1..clothPair4 (mode selection does it every time it is built).
void writeClothTables(GameState& state);
