// SPDX-License-Identifier: MIT
#include "tests/render/render_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "scenekit/base/assets.h"
#include "scenekit/base/log.h"
#include "scenekit/director/gl_view.h"
#include "scenekit/render/png_writer.h"

namespace rendertest {

RgbaImage solidImage(int w, int h, Color4B color) {
    RgbaImage image{w, h, {}};
    for (int i = 0; i < w * h; ++i)
        image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, color.a});
    return image;
}

RgbaImage quadrantsImage(int side) {
    RgbaImage image{side, side, {}};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Row 0 is the top of the picture, so a large y means bottom here, the reverse of the
            // y in pixelAt. With an odd side the right and bottom parts are one pixel larger.
            const bool right = x >= side / 2, bottom = y >= side / 2;
            const Color4B c =
                !bottom ? (right ? Color4B{40, 200, 60, 255} : Color4B{220, 40, 40, 255})
                        : (right ? Color4B{240, 220, 40, 255} : Color4B{40, 80, 220, 255});
            image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
        }
    return image;
}

RgbaImage softDotImage(int side) {
    RgbaImage image{side, side, {}};
    const float r = static_cast<float>(side) / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Measures from the pixel's centre to the picture's centre, in units of half the side;
            // the added 0.5 keeps the dot symmetric. With side 16, pixel (7, 7) is 0.707 / 8 =
            // 0.088 away and gets alpha 232.
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
            // Corners lie further than 1 from the centre (about 1.33 for side 16), so without the
            // clamp their alpha would be negative and not fit the byte.
            const auto a =
                static_cast<std::uint8_t>(std::lround(255 * std::clamp(1 - d, 0.0f, 1.0f)));
            image.pixels.insert(image.pixels.end(), {255, 255, 255, a});
        }
    return image;
}

RgbaImage rampImage(int w, int h) {
    RgbaImage image{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The last column reaches exactly 255 and the division rounds down: at width 128, x =
            // 64 gives 16320 / 127 = 128. The max keeps a picture one pixel wide from dividing by
            // zero.
            const auto v = static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1));
            image.pixels.insert(image.pixels.end(), {v, v, v, 255});
        }
    return image;
}

// Rows are stored top first while y counts up from the bottom, so in a frame 240 high y = 0 reads
// row 239. A point outside the frame gives transparent black, whose alpha sets it apart from
// opaque black.
Color4B pixelAt(const RgbaImage& frame, int x, int y) {
    const int row = frame.height - 1 - y;
    if (x < 0 || x >= frame.width || row < 0 || row >= frame.height) return {0, 0, 0, 0};
    const std::uint8_t* p =
        frame.pixels.data() + (static_cast<std::size_t>(row) * frame.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Rect boxOfPixelsNot(const RgbaImage& frame, Color4B background) {
    // The bounds start inside out, so the first differing pixel sets all four; x1 still at -1
    // after the loop means none was found, and the box is empty.
    int x0 = frame.width, y0 = frame.height, x1 = -1, y1 = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            if (pixelAt(frame, x, y) == background) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    if (x1 < 0) return {};
    // Both ends are inclusive, hence the + 1: columns 10 to 19 are 10 wide.
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

Scene* sceneWith(Node* content) {
    Scene* scene = Scene::create();
    scene->addChild(content);
    return scene;
}

void RenderTest::SetUp() {
    setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    std::string pattern = (std::filesystem::temp_directory_path() / "lintleaf-render-XXXXXX");
    // mkdtemp writes the folder's real name over the X's in place, so pattern must be a writable
    // string and is read only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    assets = pattern;
    previousAssets = Assets::root();
    Assets::setRoot(assets);
    writeAsset("quadrants.png", quadrantsImage(32));
    writeAsset("quadrants64.png", quadrantsImage(64));
    writeAsset("dot.png", softDotImage(16));
    writeAsset("ramp.png", rampImage(128, 24));
    writeAsset("white.png", solidImage(8, 8, {255, 255, 255, 255}));
    // Surface and design size are equal here, so one design point is one pixel, as pixelAt and
    // boxOfPixelsNot assume.
    useSurface(kWidth, kHeight, {kWidth, kHeight});
}

// The renderer goes before its context, and while that context is current, because its GL objects
// belong to it. The log sink goes last: it captures this fixture, and lines logged during the
// clean-up still reach logLines.
void RenderTest::TearDown() {
    if (context) context->makeCurrent();
    renderer.reset();
    context.reset();
    AutoreleasePool::current().drain();
    Assets::setRoot(previousAssets);
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
    setLogSink({});
}

void RenderTest::useSurface(int width, int height, Size design) {
    if (context) context->makeCurrent();
    renderer.reset();
    context.reset();
    std::string error;
    context = OffscreenContext::create(width, height, error);
    // On failure this leaves only useSurface, with context and renderer both null; TearDown
    // therefore checks the context before using it.
    ASSERT_TRUE(context) << "no offscreen GL context: " << error;
    GLView* view = GLView::create(static_cast<float>(width), static_cast<float>(height));
    director.setOpenGLView(view);
    view->setDesignResolution(design.width, design.height, ResolutionPolicy::ExactFit);
    renderer = std::make_unique<Renderer>();
    renderer->setSurface(context->surface());
}

void RenderTest::start(Scene* scene) {
    director.runWithScene(scene);
    tick();
}

// Each step is a fixed kFrame and not measured time, so tick(30) moves the scene on by half a
// second however slow the machine is.
void RenderTest::tick(int frames) {
    for (int i = 0; i < frames; ++i) director.mainLoop(kFrame);
}

RgbaImage RenderTest::draw() {
    return draw(director.runningScene());
}

// Drawing does not step the director, so two draws without a tick between them show the scene at
// the same moment.
RgbaImage RenderTest::draw(Scene* scene) {
    context->makeCurrent();
    renderer->render(scene);
    return context->readPixels();
}

void RenderTest::writeAsset(const std::string& name, const RgbaImage& image) const {
    std::string error;
    ASSERT_TRUE(writePNG(assets / name, image, error)) << error;
}

// Counts lines, not occurrences: a line holding the fragment twice counts once. The count covers
// what was logged since SetUp or since the test last cleared logLines.
std::size_t RenderTest::logCount(const std::string& fragment) const {
    return static_cast<std::size_t>(std::count_if(
        logLines.begin(), logLines.end(),
        [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
}

}  // namespace rendertest
