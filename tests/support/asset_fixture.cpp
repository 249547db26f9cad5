// SPDX-License-Identifier: MIT
#include "tests/support/asset_fixture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "scenekit/base/assets.h"
#include "scenekit/base/log.h"

namespace testing_assets {
namespace {

// Makes PNG images in memory with libpng, and gives tests a temporary asset folder and a log
// recorder. encodePng prepares the palette and the colour key, then writeInto makes the libpng
// calls, whose output is collected piece by piece in a vector by this callback. solidPng fills in
// a layout and takes the same path. AssetFolder and LogCapture change process-wide scenekit
// settings for as long as they live, so their lifetimes decide what the code under test sees.
void appendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// The bytes are already in the vector. A null callback would make libpng fall back to its own
// flush, which treats the I/O pointer as a FILE.
void flushNothing(png_structp) {}

// The part that may longjmp: no object with a destructor lives here.
bool writeInto(png_structp png, png_infop info, const PngLayout& layout,
               std::vector<std::uint8_t>& out, std::vector<png_color>& palette, png_color_16& key) {
    // The first pass yields 0 and goes on. An error inside libpng jumps back here with a non-zero
    // value, and the function reports failure.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    // The header fixes size and colour type and has to come before the palette, which in turn
    // precedes the transparency.
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width),
                 static_cast<png_uint_32>(layout.height), layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!layout.transparency.empty()) {
        // Palette images take one alpha byte per entry; grey and RGB images take a single key
        // colour.
        if (layout.colorType == PNG_COLOR_TYPE_PALETTE)
            png_set_tRNS(png, info, layout.transparency.data(),
                         static_cast<int>(layout.transparency.size()), nullptr);
        else
            png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    // Gives 7 passes for Adam7 and 1 otherwise. Each pass must be offered all rows, and libpng
    // picks the pixels it needs. The same row serves for every line, so it must hold a full line
    // at the chosen depth and colour type.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < layout.height; ++y)
            png_write_row(png, const_cast<png_bytep>(layout.row.data()));
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const PngLayout& layout) {
    std::vector<std::uint8_t> out;
    std::vector<png_color> palette;
    // An incomplete triple at the end is ignored: 7 bytes give 2 entries.
    for (std::size_t i = 0; i + 2 < layout.paletteRGB.size(); i += 3)
        palette.push_back(
            {layout.paletteRGB[i], layout.paletteRGB[i + 1], layout.paletteRGB[i + 2]});
    // A colour key is given as big-endian 16-bit samples: grey, or red, green, blue.
    png_color_16 key{};
    // Sample i is made of bytes 2i and 2i + 1, so the bytes 1, 2 give 1 * 256 + 2 = 258. A sample
    // with a missing byte is 0.
    auto sample = [&layout](std::size_t i) -> png_uint_16 {
        return static_cast<png_uint_16>(layout.transparency.size() > 2 * i + 1
                                            ? layout.transparency[2 * i] << 8 |
                                                  layout.transparency[2 * i + 1]
                                            : 0);
    };
    // Grey and red share the first sample; libpng reads the fields that fit the colour type.
    key.gray = sample(0);
    key.red = sample(0);
    key.green = sample(1);
    key.blue = sample(2);

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool ok = writeInto(png, info, layout, out, palette, key);
    // Runs after a failed write too, as writeInto returns here either way.
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(ok) << "libpng could not write the test image";
    return out;
}

// The colour has red in the top byte and alpha in the lowest: 0xFF8000C0 becomes FF, 80, 00, C0
// for each pixel. One row is enough, because encodePng repeats it. Depth and colour type stay at
// the layout's defaults, which have to mean 8-bit RGBA.
std::vector<std::uint8_t> solidPng(int width, int height, std::uint32_t rgba) {
    PngLayout layout;
    layout.width = width;
    layout.height = height;
    for (int x = 0; x < width; ++x)
        for (int shift : {24, 16, 8, 0})
            layout.row.push_back(static_cast<std::uint8_t>(rgba >> shift));
    return encodePng(layout);
}

AssetFolder::AssetFolder() : previousRoot_(scenekit::Assets::root()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lintleaf-assets-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the real path can be read from the pattern
    // only after this call.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a temporary asset folder";
    path_ = pattern;
    scenekit::Assets::setRoot(path_);
}

AssetFolder::~AssetFolder() {
    // Puts back the root found at construction, so nested folders must end in reverse order.
    scenekit::Assets::setRoot(previousRoot_);
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void AssetFolder::write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object, which must therefore stay in place until the
    // destructor removes the sink.
    scenekit::setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    // Installs an empty sink, not the one from before, so captures must not overlap.
    scenekit::setLogSink({});
}

// Counts lines, not occurrences: a line with the text twice adds 1.
std::size_t LogCapture::countContaining(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(),
                      [text](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace testing_assets
