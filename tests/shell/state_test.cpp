// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "Classes/ClothTables.h"
#include "Classes/GameState.h"
#include "hosts/game/state_line.h"

namespace {

// The state line lists every shared value the simulator shows, so comparing it whole checks the
// initial values and the format at once.
TEST(GameStateTest, StartsFromTheInitialValuesAndResetBringsThemBack) {
    // Spelled out by hand instead of built from a GameState, so a changed initial value or a
    // changed format makes the comparison fail.
    const std::string fresh =
        "state status_sound=1 SourceView=0 SelectedPair=0 clothPair1=0,0,0,0,0,0,0,0,0,0 "
        "clothPair2=0,0,0,0,0,0,0,0,0,0 clothPair3=0,0,0,0,0,0,0,0,0,0 "
        "clothPair4=0,0,0,0,0,0,0,0,0,0 IronColorCloth=0,0,0 IronWhiteCloth=0,0,0 ScalePixels=0 "
        "IsScaleWithAnimation=0";
    EXPECT_EQ(gamehost::gameStateLine(GameState{}), fresh);

    // From here the shared object is used, not a temporary. Every field set below differs from its
    // initial value, so a reset that missed one would show.
    GameState& state = gameState();
    state.status_sound = 0;
    state.SourceView = 2;
    state.IronWhiteCloth = {4, 9, 13};
    state.ScalePixels = -100;
    state.IsScaleWithAnimation = 1;
    state.alertopen = 0;
    resetGameState();
    EXPECT_EQ(gamehost::gameStateLine(gameState()), fresh);
    // The state line does not contain this field, so it needs a check of its own.
    EXPECT_EQ(gameState().alertopen, 1);
    EXPECT_EQ(gameState().selectedClothPair(), nullptr);  // no set before mode selection
}

TEST(GameStateTest, ClothTablesAreWrittenInFullAndSelectedPairNamesOne) {
    GameState state;
    writeClothTables(state);
    // The number counts from 1: 3 selects kClothPairTables[2]. With four tables, 5 is out of range
    // and gives null, just as 0 does.
    state.SelectedPair = 3;
    EXPECT_EQ(gamehost::gameStateLine(state),
              "state status_sound=1 SourceView=0 SelectedPair=3 "
              "clothPair1=1,5,9,12,2,3,6,10,13,4 clothPair2=2,6,10,13,7,1,6,11,14,9 "
              "clothPair3=3,7,11,14,9,3,8,12,10,6 clothPair4=4,8,10,12,14,4,9,10,13,11 "
              "IronColorCloth=0,0,0 IronWhiteCloth=0,0,0 ScalePixels=0 IsScaleWithAnimation=0");
    ASSERT_NE(state.selectedClothPair(), nullptr);
    // Compares contents, since the state holds its own copy of the table.
    EXPECT_EQ(*state.selectedClothPair(), kClothPairTables[2]);
    state.SelectedPair = 5;
    EXPECT_EQ(state.selectedClothPair(), nullptr);
}

}  // namespace
