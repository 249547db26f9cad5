// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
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
    bool opaque = false;  // every pixel's alpha is 255
};

// The bytes of RGBA8 pixels a PNG file's header says its picture takes once decoded; 0 when the
// bytes do not start like a PNG file.
std::size_t decodedSizeOfPNG(std::span<const std::uint8_t> head);

// Largest width or height accepted: the renderer's largest texture side that this game needs, so a
// hostile header cannot ask for more than 64 MB of pixels.
inline constexpr int kMaxImageSide = 4096;
// Deflate packs at most 1032 bytes into one (runs of one byte value); image data that would need
// more is cut short or lies about its size, and is refused before any pixel memory is taken.
inline constexpr std::size_t kMaxDeflateRatio = 1032;

// Decodes a PNG file held in memory. Palette, grey, 16-bit and colour-keyed images come out as
// RGBA8. On failure gives nothing and, when `error` is set, a short reason.
std::optional<DecodedImage> decodePNG(std::span<const std::uint8_t> bytes,
                                      std::string* error = nullptr);

}  // namespace scenekit
