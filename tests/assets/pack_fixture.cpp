// SPDX-License-Identifier: MIT
#include "tests/assets/pack_fixture.h"

#include <cairo.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace assettest {

namespace fs = std::filesystem;

fs::path packDir() {
    return LINTLEAF_ASSET_PACK;
}
fs::path catalogFile() {
    return LINTLEAF_ASSET_CATALOG;
}
fs::path generatorProgram() {
    return LINTLEAF_ASSETGEN;
}
fs::path gameNamesFile() {
    return LINTLEAF_GAME_NAMES;
}

// Loaded on the first call and kept until the program ends, so references into it stay valid. If
// loading throws, the static stays unset and the next call tries again.
const assetgen::Catalog& catalog() {
    static const assetgen::Catalog c = assetgen::loadCatalog(catalogFile());
    return c;
}

// A file that cannot be opened gives an empty vector, not an error, so callers must check for
// empty where that matters. The stream buffer iterators copy every byte, whitespace included.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<PngSize> pngSize(const std::vector<std::uint8_t>& b) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (0..7), the chunk length (8..11), the type "IHDR" (12..15),
    // the width (16..19) and the height (20..23). The size is tested first so that no index below
    // runs past the end.
    if (b.size() < 24 || !std::equal(kSignature, kSignature + 8, b.begin())) return std::nullopt;
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    auto u32 = [&](std::size_t at) {
        // PNG numbers are big-endian: 00 00 04 00 is 1024. The casts come before the shifts
        // because a byte would otherwise be promoted to int, and a high one shifted by 24 would
        // overflow it.
        return static_cast<int>((static_cast<std::uint32_t>(b[at]) << 24) |
                                (static_cast<std::uint32_t>(b[at + 1]) << 16) |
                                (static_cast<std::uint32_t>(b[at + 2]) << 8) | b[at + 3]);
    };
    return PngSize{u32(16), u32(20)};
}

Picture readPicture(const fs::path& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    Picture picture;
    std::vector<Pixel>& out = picture.pixels;
    // A file cairo cannot read leaves the picture at 0 x 0 without pixels, so at() returns null
    // for every position.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        const int w = cairo_image_surface_get_width(s);
        const int h = cairo_image_surface_get_height(s);
        picture.width = w;
        picture.height = h;
        // Rows may be padded, so a row starts at y * stride and not at y * width * 4.
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const bool alpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t v = 0;
                // Cairo stores a pixel as one 32-bit word in the machine's byte order; copying the
                // whole word makes the shifts below right on either order.
                std::memcpy(&v, data + y * stride + x * 4, 4);
                const double a = alpha ? ((v >> 24) & 0xff) / 255.0 : 1.0;
                auto channel = [&](int shift) {
                    const double c = ((v >> shift) & 0xff) / 255.0;
                    // Dividing by alpha undoes that: a stored 64 under alpha 128 gives 0.5. The
                    // min catches rounding above 1, and a fully transparent pixel becomes black
                    // instead of dividing by zero.
                    return a > 0 ? std::min(1.0, c / a) : 0.0;  // cairo premultiplies
                };
                out.push_back({channel(16), channel(8), channel(0), a});
            }
        }
    }
    cairo_surface_destroy(s);
    return picture;
}

int runGenerator(const std::vector<std::string>& args, std::string* output) {
    // Quoted for the shell; none of our paths hold a quote.
    std::string command = "'" + generatorProgram().string() + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    // Joins error output to the same pipe, so the tests find the generator's messages in output
    // whichever stream they went to.
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run the generator");
    std::string text;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) text.append(buf.data(), n);
    // Called after reading to the end of the pipe; waiting sooner could hang on a generator
    // blocked by a full pipe.
    const int status = pclose(pipe);
    if (output) *output = text;
    // An end by signal gives -1, which no test expecting 0 or 2 can mistake for a result.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TempDir::TempDir() {
    std::random_device seed;
    // The process id together with a random number keeps apart both test programs running at once
    // and several folders within one test.
    path_ = fs::temp_directory_path() /
            ("lintleaf-assets-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // The overload taking an error code is used because a destructor must not throw; a folder that
    // cannot be removed is left behind.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace assettest
