// SPDX-License-Identifier: MIT
#include "scenekit/nodes/image_png.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace scenekit {
namespace {

constexpr std::size_t kSignatureSize = 8;
// The file goes to libpng in pieces of this size, so the header check below knows within a piece
// how much of the file is left for the image data.
constexpr std::size_t kPiece = 64 * 1024;

// Everything libpng's call-backs touch; owned by decodePNG, so a longjmp skips no destructor.
struct ReadState {
    std::span<const std::uint8_t> bytes;
    std::size_t fed = 0;  // bytes handed to libpng before the current piece
    DecodedImage* image = nullptr;
    std::vector<png_bytep>* rows = nullptr;
    bool ended = false;  // the end of the file (IEND) was reached
    char message[128] = {};
};

void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::strncpy(state->message, message ? message : "decoding failed", sizeof(state->message) - 1);
    // libpng requires that an error handler does not return. The text is copied before the jump,
    // as it may lie in a stack buffer that the jump abandons.
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}  // benign chunk oddities do not spoil an image

void onHeader(png_structp png, png_infop info) {
    auto* state = static_cast<ReadState*>(png_get_progressive_ptr(png));
    // What the header claims must fit in what the file holds: a few bytes cannot be a picture of
    // millions of pixels, however well it compresses. Each row carries a filter byte.
    const std::size_t fileRowBytes = png_get_rowbytes(png, info);
    const std::size_t rawBytes = std::size_t{png_get_image_height(png, info)} * (fileRowBytes + 1);
    const std::size_t left = state->bytes.size() - state->fed;
    if (rawBytes / kMaxDeflateRatio > left) png_error(png, "image data too short for its size");

    const png_byte colorType = png_get_color_type(png, info);
    const png_byte bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (png_get_channels(png, info) != 4 || png_get_bit_depth(png, info) != 8 ||
        png_get_rowbytes(png, info) != std::size_t{width} * 4)
        png_error(png, "unsupported pixel layout");

    DecodedImage& image = *state->image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    // No exception may cross libpng's C frames: the failure leaves the try block first.
    bool allocated = true;
    try {
        image.rgba.resize(std::size_t{width} * height * 4);
        state->rows->resize(height);
    } catch (const std::bad_alloc&) {
        allocated = false;
    }
    if (!allocated) png_error(png, "image too large for memory");
    for (png_uint_32 y = 0; y < height; ++y)
        (*state->rows)[y] = image.rgba.data() + std::size_t{y} * width * 4;
}

void onRow(png_structp png, png_bytep row, png_uint_32 number, int) {
    auto* state = static_cast<ReadState*>(png_get_progressive_ptr(png));
    if (row && number < state->rows->size())
        png_progressive_combine_row(png, (*state->rows)[number], row);
}

void onEnd(png_structp png, png_infop) {
    static_cast<ReadState*>(png_get_progressive_ptr(png))->ended = true;
}

// The part that may longjmp: it owns no object with a destructor. Read as the data comes (libpng's
// progressive reader), which stops inflating once the last row is in: compressed data after the
// picture's own bytes is stepped over, not inflated (it may hold gigabytes).
bool decodeInto(png_structp png, png_infop info, ReadState& state) {
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_progressive_read_fn(png, &state, onHeader, onRow, onEnd);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    const std::span<const std::uint8_t> bytes = state.bytes;
    while (state.fed < bytes.size() && !state.ended) {
        const std::size_t piece = std::min(kPiece, bytes.size() - state.fed);
        png_process_data(png, info, const_cast<png_bytep>(bytes.data() + state.fed), piece);
        state.fed += piece;
    }
    if (!state.ended) png_error(png, "file is truncated");
    return true;
}

}  // namespace

std::size_t decodedSizeOfPNG(std::span<const std::uint8_t> head) {
    constexpr std::size_t kHeaderEnd = kSignatureSize + 8 + 8;  // length, type, width, height
    if (head.size() < kHeaderEnd || png_sig_cmp(head.data(), 0, kSignatureSize) != 0 ||
        std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return 0;
    auto side = [&head](std::size_t at) {
        return std::size_t{head[at]} << 24 | std::size_t{head[at + 1]} << 16 |
               std::size_t{head[at + 2]} << 8 | std::size_t{head[at + 3]};
    };
    return side(16) * side(20) * 4;
}

std::optional<DecodedImage> decodePNG(std::span<const std::uint8_t> bytes, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<DecodedImage> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.size() < kSignatureSize || png_sig_cmp(bytes.data(), 0, kSignatureSize) != 0)
        return fail("not a PNG file");
    // The header chunk comes first: its size, read here, says plainly what libpng would only
    // call invalid.
    constexpr std::size_t kHeaderEnd = kSignatureSize + 8 + 8;  // length, type, width, height
    if (bytes.size() >= kHeaderEnd && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        auto side = [&bytes](std::size_t at) {
            return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
                   std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
        };
        if (side(16) > kMaxImageSide || side(20) > kMaxImageSide)
            return fail("image larger than the largest texture (4096 x 4096)");
    }

    ReadState state;
    state.bytes = bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (!png) return fail("out of memory");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return fail("out of memory");
    }

    DecodedImage image;
    std::vector<png_bytep> rows;
    state.image = &image;
    state.rows = &rows;
    bool ok = false;
    try {
        ok = decodeInto(png, info, state);
    } catch (const std::bad_alloc&) {
        std::strncpy(state.message, "image too large for memory", sizeof(state.message) - 1);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) return fail(state.message[0] ? state.message : "decoding failed");
    image.opaque = true;
    for (std::size_t i = 3; i < image.rgba.size() && image.opaque; i += 4)
        image.opaque = image.rgba[i] == 255;
    return image;
}

}  // namespace scenekit
