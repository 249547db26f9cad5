// SPDX-License-Identifier: MIT
#include "ClothTables.h"

void writeClothTables(GameState& state) {
    state.clothPair1 = kClothPairTables[0];
    state.clothPair2 = kClothPairTables[1];
    state.clothPair3 = kClothPairTables[2];
    state.clothPair4 = kClothPairTables[3];
}
