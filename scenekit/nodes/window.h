// SPDX-License-Identifier: MIT
#pragma once

#include "scenekit/base/geometry.h"

namespace scenekit {

// The design space every node lives in: the director's window size (1024 × 768 for the game).
// Set by the director; nodes that fill the window read it here.
Size windowSize();
void setWindowSize(Size size);

}  // namespace scenekit
