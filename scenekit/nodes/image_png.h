#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace scenekit {

// Pixels of a decoded image: 8-bit RGBA, straight alpha, rows from the top.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Largest width or height accepted, so a hostile header cannot ask for gigabytes.
inline constexpr int kMaxImageSide = 16384;

// Decodes a PNG file held in memory. Palette, grey, 16-bit and colour-keyed images come out as
// RGBA8. On failure gives nothing and, when `error` is set, a short reason.
std::optional<DecodedImage> decodePNG(std::span<const std::uint8_t> bytes,
                                      std::string* error = nullptr);

}  // namespace scenekit
