// SPDX-License-Identifier: MIT
#pragma once

#include <string>

struct GameState;

namespace gamehost {

// A host's one-line view of the shared state: "state status_sound=1 SourceView=0 ...
// clothPair1=a,b,... IronColorCloth=a,b,c IronWhiteCloth=a,b,c ScalePixels=N
// IsScaleWithAnimation=0|1".
std::string gameStateLine(const GameState& state);

}  // namespace gamehost
