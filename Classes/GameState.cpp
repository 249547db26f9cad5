// SPDX-License-Identifier: MIT
#include "GameState.h"

#include "ClothTables.h"

// Keeps the process's one state object and finds the cloth set in play: SelectedPair 1 to 4 gives
// a pointer into that state, any other value null, for which clothPairInPlay substitutes the first
// fixed table.
const std::array<int, 10>* GameState::selectedClothPair() const {
    switch (SelectedPair) {
        case 1:
            return &clothPair1;
        case 2:
            return &clothPair2;
        case 3:
            return &clothPair3;
        case 4:
            return &clothPair4;
        default:
            return nullptr;
    }
}

const std::array<int, 10>& GameState::clothPairInPlay() const {
    if (const std::array<int, 10>* chosen = selectedClothPair()) return *chosen;
    return kClothPairTables[0];
}

GameState& gameState() {
    static GameState state;
    return state;
}

void resetGameState() {
    gameState() = GameState{};
}
