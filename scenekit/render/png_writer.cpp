// SPDX-License-Identifier: MIT
#include "scenekit/render/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace scenekit {
namespace {

// Saves an RGBA picture as a PNG file. writePNG checks the picture's size against its pixel data,
// opens the file and passes it to encode, which drives libpng. A libpng error goes through
// onPngError, which fills the caller's error text and jumps back into encode. On failure after the
// open, the file is closed, then removed.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Ends by jumping to the setjmp in encode, since an error handler must not return to libpng; the
// text is stored first because nothing here runs after the jump.
void onPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = message ? message : "libpng error";
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp back here: everything with a destructor is made before setjmp.
bool encode(std::FILE* file, const RgbaImage& image, std::string& error) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onPngError, onPngWarning);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    // Rows are packed without padding, the top one first: in a picture 3 wide, row 2 starts at
    // byte 2 * 3 * 4 = 24.
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
            image.pixels.data() + static_cast<std::size_t>(y) * image.width * 4);
    png_bytepp rowPointers = rows.data();
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rowPointers);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePNG(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
    // Signs are tested before the casts, which would turn a negative size huge. A 2 by 2 picture
    // needs exactly 16 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "no picture to write";
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = encode(out.get(), image, error);
    // A full disk may show up only when the buffered bytes are flushed; errno is read before
    // closing can change it.
    if (ok && std::fflush(out.get()) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    out.reset();
    if (!ok) std::remove(file.c_str());  // no half-written picture left behind
    return ok;
}

}  // namespace scenekit
