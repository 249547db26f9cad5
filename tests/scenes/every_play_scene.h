// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/pack_images.h"

// For tests that go through every play scene in one run: the six scenes' pictures at their
// catalog sizes, and each case's test name from its own name.
namespace scenetest {

// Gives tests that visit several play scenes two independent helpers that share no state. The
// first hands one fixed list of picture names, together with the test's asset folder, to
// writePackImages, so it belongs in set-up, before a scene looks for its pictures. The second
// serves as the name generator of a value-parameterized gtest suite: gtest calls it with each case
// and appends the returned text to the test's name.
inline void writePlayScenePictures(const testing_assets::AssetFolder& folder) {
    // These strings are lookup keys, so they keep the exact spelling, capitals and spaces, even
    // where a word looks odd, as in "washing_door opan.png"; a tidied name would be a different
    // file. Entries with %d are patterns for numbered pictures and are handed on unexpanded.
    // Press_ColorCloth%d_%d.png takes two numbers, while its _curv companion takes one. A scene
    // that gains a picture needs its name here too.
    testing_assets::writePackImages(folder, {
                                                "ClothView_Background.png",
                                                "colorsBottle.png",
                                                "whiteBottle.png",
                                                "basket_colors%d.png",
                                                "basket_white%d.png",
                                                "down_arrow 3.png",
                                                "ClothView_BasketTouch.png",
                                                "color_dirty_cloth%d.png",
                                                "white_dirty_cloth%d.png",
                                                "washing_machine_inar view_hiddenTouch.png",
                                                "Machine_plug.png",
                                                "washing_door close_Touch.png",
                                                "washing_door close.png",
                                                "washing_door opan.png",
                                                "washing_button1.png",
                                                "washing_boxclose.png",
                                                "washing_off.png",
                                                "BasketTouch.png",
                                                "hand_Background-ipad_1.png",
                                                "hand_POWDER-BTN.png",
                                                "water cock1.png",
                                                "HandWash_TapTouch.png",
                                                "hand_plastic-water-basket1.png",
                                                "hand_plastic-water-basket2.png",
                                                "basket_water.png",
                                                "HandWash_TubTouch.png",
                                                "hand_color_dirty_cloth%d.png",
                                                "hand_white_dirty_cloth%d.png",
                                                "powder_bod.png",
                                                "hand_shope.png",
                                                "hand_brush.png",
                                                "hand_hit-animatrinp-button.png",
                                                "water-pipe_button.png",
                                                "water-pipe.png",
                                                "handWash_color_dirty_cloth%d.png",
                                                "handWash_white_dirty_cloth%d.png",
                                                "handWashDirt_color_dirty_cloth%d.png",
                                                "handWashDirt_white_dirty_cloth%d.png",
                                                "down_arrow.png",
                                                "indcator.png",
                                                "playarea_indicate 2.png",
                                                "rope_colorsCloth%d.png",
                                                "rope_whiteCloth%d.png",
                                                "ClothTouch.png",
                                                "Clothes-Pegs-2.png",
                                                "next_Arrow.png",
                                                "iron.png",
                                                "iron_Touch.png",
                                                "Spray_button.png",
                                                "Spray_Move.png",
                                                "Press_ColorCloth%d_%d.png",
                                                "Press_WhiteCloth%d_%d.png",
                                                "Press_ColorCloth%d_curv.png",
                                                "Press_WhiteCloth%d_curv.png",
                                                "Touch_Press_ColorCloth%d_1.png",
                                                "Touch_Press_WhiteCloth%d_1.png",
                                            });
}

// A case's name as gtest takes it: words joined by underscores.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    // The outer param is gtest's wrapper and the inner one is the case itself, so Case needs a
    // name member that converts to std::string. The copy is needed because the case is const and
    // its own name must stay as written.
    std::string name = param.param.name;
    // Only spaces are replaced: "two wet cloths" becomes "two_wet_cloths". gtest accepts just
    // letters, digits and underscores here, so a hyphen or full stop in a case's name would pass
    // through and be refused when the tests are registered.
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    // The result must be unique within the suite and not empty. "red cloth" and "red_cloth" both
    // end up as "red_cloth", which gtest rejects as a duplicate.
    return name;
}

}  // namespace scenetest
