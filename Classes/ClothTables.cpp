// SPDX-License-Identifier: MIT
#include "ClothTables.h"

// Copies the fixed cloth sets into the game state and finds the ironing board's cloth for a slot,
// with the first set as fallback.
void writeClothTables(GameState& state) {
    state.clothPair1 = kClothPairTables[0];
    state.clothPair2 = kClothPairTables[1];
    state.clothPair3 = kClothPairTables[2];
    state.clothPair4 = kClothPairTables[3];
}

int clothToIron(const GameState& state, bool white, int slot) {
    constexpr int kFirstNumber = 1, kLastNumber = 14;
    const auto at = static_cast<std::size_t>(slot);
    const int chosen = (white ? state.IronWhiteCloth : state.IronColorCloth)[at];
    if (chosen >= kFirstNumber && chosen <= kLastNumber) return chosen;
    // White slot 2 reads index 5 + 2 = 7, picture 10; coloured slot 2 reads index 2, picture 9.
    return kClothPairTables[0][(white ? kFirstWhiteEntry : 0) + at];
}
