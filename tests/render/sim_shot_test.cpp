// SPDX-License-Identifier: MIT
// `shot` in a simulator script: a PNG of the surface's size showing the running scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "hosts/contract/script.h"
#include "hosts/sim/runner.h"
#include "hosts/sim/test_app.h"
#include "scenekit/nodes/image_png.h"

namespace rendertest {
namespace {

// Reads the whole file as raw bytes before decoding. A file that cannot be opened gives an empty
// buffer, so a missing picture reaches the decoder as zero bytes.
std::optional<scenekit::DecodedImage> readPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return scenekit::decodePNG(bytes);
}

// Steps through the RGBA bytes four at a time and ignores alpha, so an opaque black pixel counts
// as unlit. The sum is done in int, so 255 + 255 + 255 gives 765 and does not wrap.
std::size_t litPixels(const scenekit::DecodedImage& image) {
    std::size_t lit = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        lit += image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2] > 0 ? 1 : 0;
    return lit;
}

TEST(SimShot, WritesAPictureOfTheSurfaceBeforeAndAfterTheSurfaceComesBack) {
    // mkdtemp overwrites the six X characters in place, so the string must be writable and the
    // folder path is taken from it only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "lintleaf-shot-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    sim::SimOptions options;
    options.surfaceWidth = 800;
    options.surfaceHeight = 600;
    options.defaults = folder / "defaults.xml";
    std::ostringstream trace;
    {
        // The inner scope destroys the runner before the pictures are read and the folder is
        // removed; the trace stream outlives it.
        sim::Runner runner(sim::makeTestApp(), trace, options);
        runner.start();
        runner.run(sim::parseScript("frames 2\nshot " + (folder / "first.png").string() +
                                    "\nsurface-recreated\nshot " +
                                    (folder / "second.png").string() + "\n"));
    }
    for (const char* name : {"first.png", "second.png"}) {
        SCOPED_TRACE(name);
        const auto image = readPng(folder / name);
        // Stops here when decoding gave no image, since the checks below dereference it.
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 800);
        EXPECT_EQ(image->height, 600);
        // The test app's backdrop and dot: a few thousand pixels, not a black frame.
        EXPECT_GT(litPixels(*image), 5000u);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rendertest
