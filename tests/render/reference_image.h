// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "scenekit/render/frame_capture.h"

namespace rendertest {

// How far a frame may stray from its reference: a pixel differs when one of its channels is more
// than `channel` off, and at most `fraction` of the pixels may differ (font rasterisers and GPU
// rounding vary a little between machines).
struct Tolerance {
    int channel = 24;
    double fraction = 0.004;
};

// Compares a frame with tests/render/reference/NAME.png. When the reference is missing or
// differs the test fails and the frame is written to screenshots/NAME.png in the build folder
// (with NAME.diff.png marking the differing pixels) for a look. With LINTLEAF_UPDATE_REFERENCES=1
// in the environment the frame becomes the new reference instead.
void expectMatchesReference(const scenekit::RgbaImage& frame, const std::string& name,
                            Tolerance tolerance = {});

}  // namespace rendertest
