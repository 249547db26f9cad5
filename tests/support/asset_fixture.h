// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Test helpers: a temporary asset folder filled with PNG files written by libpng, and a capture of
// the engine's log.
namespace testing_assets {

// One image as libpng should store it: `row` holds the raw bytes of one row in the file's colour
// type and bit depth, repeated for every row.
struct PngLayout {
    int width = 1;
    int height = 1;
    int colorType = 6;  // PNG_COLOR_TYPE_RGBA
    int bitDepth = 8;
    std::vector<std::uint8_t> row;
    std::vector<std::uint8_t> paletteRGB;    // 3 bytes an entry
    std::vector<std::uint8_t> transparency;  // tRNS: palette alphas, or a 16-bit grey / RGB key
    bool interlaced = false;
};

std::vector<std::uint8_t> encodePng(const PngLayout& layout);
// A w x h RGBA8 image of one colour.
std::vector<std::uint8_t> solidPng(int width, int height, std::uint32_t rgba = 0xff8000ffu);

// Creates a fresh folder, points the engine's assets at it, and removes it again.
class AssetFolder {
public:
    AssetFolder();
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    void writeImage(const std::string& name, int width, int height) const {
        write(name, solidPng(width, height));
    }

private:
    std::filesystem::path path_;
    std::filesystem::path previousRoot_;
};

// Collects the engine's log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t countContaining(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

}  // namespace testing_assets
