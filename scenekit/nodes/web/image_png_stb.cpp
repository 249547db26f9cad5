// SPDX-License-Identifier: MIT
// PNG decoding in the browser build, where libpng is not at hand: stb_image, PNG only. This file
// also holds stb_image's implementation for the other web backends (the particles' inflate).
#include "scenekit/nodes/image_png.h"

#include <climits>
#include <cstring>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 4096
#include <stb_image.h>

namespace scenekit {

std::optional<DecodedImage> decodePNG(std::span<const std::uint8_t> bytes, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<DecodedImage> {
        if (error) *error = why;
        return std::nullopt;
    };
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, 8) != 0)
        return fail("not a PNG file");
    if (bytes.size() > INT_MAX) return fail("file too large");
    // The header's size, read before any pixel memory is taken.
    int width = 0, height = 0, channels = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return fail(stbi_failure_reason() ? stbi_failure_reason() : "decoding failed");
    if (width > kMaxImageSide || height > kMaxImageSide)
        return fail("image larger than the largest texture (4096 x 4096)");

    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) return fail(stbi_failure_reason() ? stbi_failure_reason() : "decoding failed");
    DecodedImage image;
    image.width = width;
    image.height = height;
    const std::size_t size =
        std::size_t{static_cast<unsigned>(width)} * static_cast<unsigned>(height) * 4;
    image.rgba.assign(pixels.get(), pixels.get() + size);
    return image;
}

}  // namespace scenekit
