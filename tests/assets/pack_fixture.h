// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/assetgen/catalog.h"

namespace assettest {

// Where the build put the pack, the catalog it came from, the generator, the game's name list.
std::filesystem::path packDir();
std::filesystem::path catalogFile();
std::filesystem::path generatorProgram();
std::filesystem::path gameNamesFile();

// The catalog, read once.
const assetgen::Catalog& catalog();

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);

struct PngSize {
    int width = 0, height = 0;
};
// Width and height from the PNG signature and IHDR chunk; nothing when the bytes are no PNG.
std::optional<PngSize> pngSize(const std::vector<std::uint8_t>& bytes);

// Straight-alpha pixels of a PNG file (0..1 channels).
struct Pixel {
    double r, g, b, a;
};
struct Picture {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;  // row by row
    const Pixel* at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? nullptr : &pixels[y * width + x];
    }
};
Picture readPicture(const std::filesystem::path& path);

// Runs the generator with these arguments; returns its exit status and what it printed.
int runGenerator(const std::vector<std::string>& args, std::string* output);

// A fresh empty folder under the system's temporary folder, removed when this goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace assettest
