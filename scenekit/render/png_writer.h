// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

#include "scenekit/render/frame_capture.h"

namespace scenekit {

// Writes an RGBA PNG; false with the reason in `error` when the file cannot be written.
bool writePNG(const std::filesystem::path& file, const RgbaImage& image, std::string& error);

}  // namespace scenekit
