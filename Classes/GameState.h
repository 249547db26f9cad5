// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

// What outlives a scene: the sound switch, the chosen wash path, the cloth sets and the banner
// room. Nothing is saved; every launch starts from these initial values.
//
// Kept as one object rather than loose globals so that a test (or a new run in the same process)
// can put every value back with one assignment, and so that no field can be forgotten when the
// state is printed or reset. All access happens on the engine thread; nothing is locked.
struct GameState {
    int status_sound = 1;  // 1 on, 0 off
    int SourceView = 0;    // 1 washing machine, 2 hand wash
    int SelectedPair = 0;  // 1..4: which of clothPair1..clothPair4 is in play
    std::array<int, 10> clothPair1{};
    std::array<int, 10> clothPair2{};
    std::array<int, 10> clothPair3{};
    std::array<int, 10> clothPair4{};
    std::array<int, 3> IronColorCloth{};  // picture numbers of the coloured clothes to iron
    std::array<int, 3> IronWhiteCloth{};
    int ScalePixels = 0;                    // last banner-room report, in percent of the height
    std::uint8_t IsScaleWithAnimation = 0;  // a report waits to be animated by the running scene
    int I5_Height = 0;                      // design offset of a few y coordinates; always 0
    std::uint8_t is_main_screen = 0;        // the home screen has been built at least once
    // Kept for completeness: nothing reads or writes them.
    std::uint8_t isViewScale = 0;
    int LanguageID = 0;
    int alertopen = 1;

    // The cloth set that SelectedPair names, or null before one is chosen.
    const std::array<int, 10>* selectedClothPair() const;
    // The cloth set a play scene lays out: the one SelectedPair names, or, when SelectedPair is
    // outside 1..4 (mode selection never ran), the first of the four fixed sets, so a scene always
    // shows real clothes and never reads past the four sets.
    const std::array<int, 10>& clothPairInPlay() const;
};

// The process's one game state.
GameState& gameState();
// Back to the initial values (a fresh launch, or a test's start).
void resetGameState();
