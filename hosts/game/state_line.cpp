// SPDX-License-Identifier: MIT
#include "hosts/game/state_line.h"

#include <span>

#include "Classes/GameState.h"

namespace gamehost {
namespace {

// Writes the shared game state as one line of name=value text for traces. Plain numbers are
// converted directly and arrays pass through the comma-joining helper, where an empty one would
// give empty text.
std::string list(std::span<const int> values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

}  // namespace

std::string gameStateLine(const GameState& s) {
    // Items are parted by single spaces and lists hold none, so splitting at spaces keeps each
    // name with its value: three cloths read as "1,0,2".
    return "state status_sound=" + std::to_string(s.status_sound) +
           " SourceView=" + std::to_string(s.SourceView) +
           " SelectedPair=" + std::to_string(s.SelectedPair) + " clothPair1=" + list(s.clothPair1) +
           " clothPair2=" + list(s.clothPair2) + " clothPair3=" + list(s.clothPair3) +
           " clothPair4=" + list(s.clothPair4) + " IronColorCloth=" + list(s.IronColorCloth) +
           " IronWhiteCloth=" + list(s.IronWhiteCloth) +
           " ScalePixels=" + std::to_string(s.ScalePixels) +
           " IsScaleWithAnimation=" + std::to_string(s.IsScaleWithAnimation);
}

}  // namespace gamehost
