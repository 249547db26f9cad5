// SPDX-License-Identifier: MIT
#include "tests/render/reference_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "scenekit/nodes/image_png.h"
#include "scenekit/render/png_writer.h"

namespace rendertest {
namespace {

// Adds the ".png" itself, so callers pass the bare picture name. The folder is a macro that has to
// expand to a string when this file is compiled.
std::filesystem::path referencePath(const std::string& name) {
    return std::filesystem::path(LINTLEAF_RENDER_REFERENCES) / (name + ".png");
}

// Unlike referencePath, this adds no extension: one picture name gives both NAME.png and
// NAME.diff.png, so the caller passes the full file name.
std::filesystem::path outputPath(const std::string& name) {
    return std::filesystem::path(LINTLEAF_RENDER_OUTPUT) / name;
}

// Only the exact value "1" counts; unset, "0" or "true" all leave the comparison on. The null
// check has to come first, because a std::string cannot be built from a null pointer.
bool updating() {
    const char* flag = std::getenv("LINTLEAF_UPDATE_REFERENCES");
    return flag && std::string(flag) == "1";
}

// Returns text meant to be streamed into a message: the path when the picture was written, or the
// reason in parentheses when it was not.
std::string save(const scenekit::RgbaImage& image, const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (!scenekit::writePNG(file, image, error))
        return "(could not write " + file.string() + ": " + error + ")";
    return file.string();
}

}  // namespace

void expectMatchesReference(const scenekit::RgbaImage& frame, const std::string& name,
                            Tolerance tolerance) {
    const auto reference = referencePath(name);
    const auto actual = outputPath(name + ".png");
    const auto diff = outputPath(name + ".diff.png");
    std::error_code ec;
    // Pictures from an earlier run go first, so that whatever lies in the output folder afterwards
    // belongs to this run. With ec passed, a file that is not there raises nothing.
    std::filesystem::remove(actual, ec);
    std::filesystem::remove(diff, ec);
    if (updating()) {
        std::cout << "[ reference ] " << name << " updated: " << save(frame, reference) << '\n';
        return;
    }

    std::ifstream in(reference, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "no reference picture " << reference << "; this frame is in "
                      << save(frame, actual)
                      << " (look at it, then accept it with LINTLEAF_UPDATE_REFERENCES=1)";
        return;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string why;
    const auto expected = scenekit::decodePNG(bytes, &why);
    if (!expected) {
        ADD_FAILURE() << "reference " << reference << " does not decode: " << why;
        return;
    }
    // The sizes have to agree before the loop below, which uses offsets into the frame's pixels to
    // index the reference as well.
    if (expected->width != frame.width || expected->height != frame.height) {
        ADD_FAILURE() << name << ": the frame is " << frame.width << " x " << frame.height
                      << ", the reference " << expected->width << " x " << expected->height
                      << "; the frame is in " << save(frame, actual);
        return;
    }

    scenekit::RgbaImage marks{frame.width, frame.height, frame.pixels};
    std::size_t differing = 0;
    int worst = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); i += 4) {
        int off = 0;
        // A pixel's distance is its largest gap in one channel, alpha included, and not the sum:
        // gaps of 20, 20, 20 and 0 give 20, which is within the default 24.
        for (std::size_t c = 0; c < 4; ++c)
            off = std::max(off, std::abs(int{frame.pixels[i + c]} - int{expected->rgba[i + c]}));
        worst = std::max(worst, off);
        const bool differs = off > tolerance.channel;
        differing += differs ? 1 : 0;
        // The diff picture: the frame faded, with differing pixels in magenta.
        for (std::size_t c = 0; c < 3; ++c)
            marks.pixels[i + c] =
                differs ? (c == 1 ? 0 : 255) : static_cast<std::uint8_t>(frame.pixels[i + c] / 4);
        marks.pixels[i + 3] = 255;
    }
    // The cast rounds down: a 320 x 240 frame has 76800 pixels, and 0.004 of them is 307.2, so 307
    // may differ and the 308th fails the test.
    const auto budget = static_cast<std::size_t>(tolerance.fraction *
                                                 static_cast<double>(frame.width * frame.height));
    if (differing > budget) {
        save(marks, diff);
        ADD_FAILURE() << name << ": " << differing << " pixels differ by more than "
                      << tolerance.channel << " (at most " << budget << " may; the worst is "
                      << worst << " off); the frame is in " << save(frame, actual)
                      << ", the differences in " << diff.string();
    }
}

}  // namespace rendertest
