/*
 * Turns a PNG held in memory into RGBA8 pixels with libpng. decodePNG checks the signature and the
 * claimed size, sets up libpng and calls decodeInto, which pulls the file through readBytes. An
 * error inside libpng goes to onError, which stores the message and jumps back to the setjmp in
 * decodeInto; that returns false. Success, a libpng error and a failed pixel allocation then all
 * meet at one clean-up in decodePNG.
 */
#include "scenekit/nodes/image_png.h"

#include <png.h>

#include <cstring>
#include <new>

namespace scenekit {
namespace {

constexpr std::size_t kSignatureSize = 8;

// Everything libpng's call-backs touch; owned by decodePNG, so a longjmp skips no destructor.
struct ReadState {
    std::span<const std::uint8_t> bytes;
    // Never beyond bytes.size(), which keeps the subtraction in readBytes from wrapping around.
    std::size_t offset = 0;
    // Starts as zeros and takes at most 127 characters, so it always ends in a null; an empty one
    // means no reason was recorded.
    char message[128] = {};
};

void readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    // Compares with what is left instead of adding count to the offset, a sum that could overflow.
    // png_error does not return, so the copy never runs past the end.
    if (count > state->bytes.size() - state->offset) png_error(png, "file is truncated");
    std::memcpy(out, state->bytes.data() + state->offset, count);
    state->offset += count;
}

void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::strncpy(state->message, message ? message : "decoding failed", sizeof(state->message) - 1);
    // libpng requires that an error handler does not return. The text is copied before the jump,
    // as it may lie in a stack buffer that the jump abandons.
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}  // benign chunk oddities do not spoil an image

// The part that may longjmp: it owns no object with a destructor.
bool decodeInto(png_structp png, png_infop info, ReadState& state, DecodedImage& image,
                std::vector<png_bytep>& rows) {
    // Gives 0 when first called and 1 after a jump from onError. It must come before the libpng
    // calls below, which may raise errors.
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_read_fn(png, &state, readBytes);
    png_set_sig_bytes(png, static_cast<int>(kSignatureSize));
    // decodePNG has already checked the signature, so reading starts behind it. This offset and
    // the count given to png_set_sig_bytes must agree, or libpng would take the wrong bytes for
    // the first chunk.
    state.offset = kSignatureSize;
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);

    // What the header claims must fit in what the file holds: a few bytes cannot be a picture of
    // millions of pixels, however well it compresses. Each row carries a filter byte.
    const std::size_t fileRowBytes = png_get_rowbytes(png, info);
    const std::size_t rawBytes = std::size_t{png_get_image_height(png, info)} * (fileRowBytes + 1);
    const std::size_t left = state.bytes.size() - state.offset;
    // For 4096 x 4096 RGBA8, rawBytes is 4096 * 16385 = 67112960, so at least 65031 bytes must be
    // left. The division rounds down, in the file's favour.
    if (rawBytes / kMaxDeflateRatio > left) png_error(png, "image data too short for its size");

    const png_byte colorType = png_get_color_type(png, info);
    const png_byte bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Opaque alpha is added only where neither the colour type nor a tRNS chunk supplies it. Plain
    // 8-bit grey thus becomes RGB above and gets its fourth channel here.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow all the png_set calls: it makes the channels, depth and row bytes read below
    // describe the converted rows, not those in the file.
    png_read_update_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The row pointers below are width * 4 bytes apart; a longer row would be written over the
    // next one and, at the last, past the buffer.
    if (png_get_channels(png, info) != 4 || png_get_bit_depth(png, info) != 8 ||
        png_get_rowbytes(png, info) != std::size_t{width} * 4)
        png_error(png, "unsupported pixel layout");

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    // May throw bad_alloc, which decodePNG catches. The buffer must not be resized after this, as
    // rows points into it.
    image.rgba.resize(std::size_t{width} * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = image.rgba.data() + std::size_t{y} * width * 4;
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixels still fails.
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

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
    // Bytes 8 to 11 hold the chunk length, 12 to 15 its type, 16 to 19 the width and 20 to 23 the
    // height. A shorter file or another first chunk is left for libpng to judge.
    if (bytes.size() >= kHeaderEnd && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        auto side = [&bytes](std::size_t at) {
            // Big-endian: 00 00 10 00 gives 4096, which is still accepted. Widening before the
            // shift keeps a high top byte out of the sign bit of an int.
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
    bool ok = false;
    try {
        ok = decodeInto(png, info, state, image, rows);
    } catch (const std::bad_alloc&) {
        std::strncpy(state.message, "image too large for memory", sizeof(state.message) - 1);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) return fail(state.message[0] ? state.message : "decoding failed");
    return image;
}

}  // namespace scenekit
