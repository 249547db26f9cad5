// SPDX-License-Identifier: MIT
#include "hosts/sim/facts.h"

#include <charconv>
#include <type_traits>

#include "Classes/ClothView.h"
#include "Classes/HandWashView.h"
#include "Classes/HandWashView2.h"
#include "Classes/MachineView.h"
#include "Classes/PressView.h"
#include "Classes/RopeView.h"

namespace sim {
namespace {

// Turns chosen constants of the game's scenes into name and value text. The macro takes both the
// name and the value from one spelling of the constant, the template formats the value, and the
// list fixes the order of the results. Values come from the scene classes themselves, so a changed
// constant shows up without an edit here.
template <typename T>
std::string shortest(T value) {
    static_assert(std::is_arithmetic_v<T>);
    // Room enough for a 64-bit integer (at most 20 characters) and a double in shortest form (at
    // most 24).
    char text[32];
    // The value keeps its own type: a float 2.8f prints as "2.8", but widened to double first it
    // would print a long number starting 2.79999.
    const auto done = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating null, so the end has to come from done.ptr.
    return std::string(text, done.ptr);
}

}  // namespace

// The name is spelt once, so the printed name always is the constant's.
#define LINTLEAF_FACT(scene, constant)                   \
    Fact {                                               \
#scene "::" #constant, shortest(scene::constant) \
    }

std::vector<Fact> gameFacts() {
    return {
        LINTLEAF_FACT(ClothView, kColorCount),
        LINTLEAF_FACT(ClothView, kWhiteCount),
        LINTLEAF_FACT(MachineView, kColorCount),
        LINTLEAF_FACT(MachineView, kWhiteCount),
        LINTLEAF_FACT(MachineView, kClothesShowSeconds),
        LINTLEAF_FACT(MachineView, kPourSeconds),
        LINTLEAF_FACT(MachineView, kRunTicks),
        LINTLEAF_FACT(MachineView, kWashTickSeconds),
        LINTLEAF_FACT(HandWashView, kTubSlots),
        LINTLEAF_FACT(HandWashView, kPourSeconds),
        LINTLEAF_FACT(HandWashView, kRiseSeconds),
        LINTLEAF_FACT(HandWashView2, kClothsPerColour),
        LINTLEAF_FACT(HandWashView2, kSoapMoves),
        LINTLEAF_FACT(HandWashView2, kBrushMoves),
        LINTLEAF_FACT(HandWashView2, kBeats),
        LINTLEAF_FACT(HandWashView2, kRinseMoves),
        LINTLEAF_FACT(HandWashView2, kSlideOffSeconds),
        LINTLEAF_FACT(RopeView, kPegs),
        LINTLEAF_FACT(PressView, kSlots),
        LINTLEAF_FACT(PressView, kSprayEnough),
        LINTLEAF_FACT(PressView, kOverlayStep),
        LINTLEAF_FACT(PressView, kOverlaySmooth),
    };
}

#undef LINTLEAF_FACT

}  // namespace sim
