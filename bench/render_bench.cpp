// SPDX-License-Identifier: MIT
// One frame of the GL renderer (offscreen, llvmpipe): 300, 1000 and 5000 sprites from 40
// different images, turned and scaled, at 1024 x 768 (300 is a busy play screen). Each frame ends
// in a read, so the driver's vertex work is done inside it. main_cpu_ms is the main thread's work
// per frame (our draw list plus the driver's vertex work), raster_ms the wait for the rasteriser
// beyond it (the read's wall time less the main thread's CPU in it), frame_ms the wall time.
// page_faults is the process's minor page faults a frame (freed memory the allocator gave back
// and takes again). Counters also give draw calls, quads, vertices per sprite, bytes per vertex
// and texture uploads per frame. The allocator is tuned as the hosts tune it.
//
// Beside it, the same sprites upright and unscaled (most of the game's sprites are), and the
// same number shrunk to a tenth of their size, so that the driver's cost per sprite shows apart
// from its cost per pixel covered; and full-screen pictures without transparency read from files,
// as backgrounds are, for the rasteriser's cost per pixel.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/one_cpu_rasteriser.h"
#include "bench/temp_folder.h"
#include "scenekit/base/allocator.h"
#include "scenekit/base/assets.h"
#include "scenekit/director/director.h"
#include "scenekit/director/gl_view.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/nodes/sprite.h"
#include "scenekit/render/gl.h"
#include "scenekit/render/offscreen_context.h"
#include "scenekit/render/png_writer.h"
#include "scenekit/render/renderer.h"

using namespace scenekit;

namespace {

constexpr int kImages = 40;

// A picture of its own for each image: a rounded blob in its colour, 24 to 120 pixels a side.
Texture2D* paintImage(int index) {
    const int w = 24 + index * 37 % 97, h = 24 + index * 53 % 97;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
            const bool inside = dx * dx + dy * dy < 0.25f;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(index * 6),
                                     static_cast<std::uint8_t>(255 - index * 5),
                                     static_cast<std::uint8_t>(80 + index * 4),
                                     static_cast<std::uint8_t>(inside ? 255 : 0)});
        }
    return Texture2D::createWithPixels(w, h, std::move(rgba),
                                       "bench" + std::to_string(index) + ".png");
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// What the frames cost, summed over the timed ones.
struct FrameCost {
    double mainCpu = 0;  // ms of the main thread's CPU
    double raster = 0;   // ms waited for the rasteriser beyond the main thread's own work
};

// One frame and the read that waits for it. Not inlined, so that callgrind can count the
// instructions of frames alone: --toggle-collect='*drawFrame*'.
[[gnu::noinline]] void drawFrame(Renderer& renderer, Scene* scene, std::uint8_t (&pixel)[4],
                                 FrameCost& cost) {
    const double begin = threadCpuMs();
    renderer.render(scene);
    const auto readWall = std::chrono::steady_clock::now();
    const double readCpu = threadCpuMs();
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits for the GPU
    const double end = threadCpuMs();
    const std::chrono::duration<double, std::milli> read =
        std::chrono::steady_clock::now() - readWall;
    cost.mainCpu += end - begin;
    cost.raster += std::max(0.0, read.count() - (end - readCpu));
}

// Where a case draws: an offscreen 1024 x 768 context, a director at that design size, and the
// renderer, which goes first (declared last), while its context is current.
struct Rig {
    std::unique_ptr<OffscreenContext> context;
    Director director;
    std::unique_ptr<Renderer> renderer;

    // False, with the case skipped, when there is no GL context.
    bool open(benchmark::State& state) {
        std::string error;
        context = OffscreenContext::create(1024, 768, error);
        if (!context) {
            state.SkipWithError(("no offscreen GL context: " + error).c_str());
            return false;
        }
        GLView* view = GLView::create(1024, 768);
        director.setOpenGLView(view);
        view->setDesignResolution(1024, 768, ResolutionPolicy::ExactFit);
        renderer = std::make_unique<Renderer>();
        renderer->setSurface(context->surface());
        return true;
    }
};

// How the sprites lie: turned and scaled each its own way (the main case), upright at their own
// size, or turned and a tenth of their size.
enum class Layout { Turned, Upright, Tiny };

void renderSprites(benchmark::State& state, Layout layout) {
    const auto sprites = static_cast<int>(state.range(0));
    rasteriseApartOnOneCpu();
    tuneAllocatorForFrames();
    Rig rig;
    if (!rig.open(state)) return;
    Director& director = rig.director;
    Renderer* renderer = rig.renderer.get();

    std::vector<Texture2D*> images;
    for (int i = 0; i < kImages; ++i) images.push_back(paintImage(i));
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    layer->addChild(LayerColor::create({40, 60, 80, 255}));
    for (int i = 0; i < sprites; ++i) {
        Sprite* s = Sprite::createWithTexture(images[static_cast<std::size_t>(i % kImages)]);
        s->setPosition(static_cast<float>(20 + i * 37 % 980),
                       static_cast<float>(20 + i * 53 % 720));
        if (layout != Layout::Upright) s->setRotation(static_cast<float>(i * 13 % 360));
        const float scale = 0.6f + static_cast<float>(i % 5) * 0.2f;
        if (layout == Layout::Turned) s->setScale(scale);
        if (layout == Layout::Tiny) s->setScale(scale / 10);
        s->setOpacity(static_cast<std::uint8_t>(155 + i % 100));
        layer->addChild(s, i % 3);
    }
    director.runWithScene(scene);
    director.mainLoop(1.0f / 60);

    renderer->render(scene);  // the first frame uploads the images
    const unsigned firstUploads = renderer->stats().textureUploads;
    std::uint8_t pixel[4];
    std::chrono::duration<double, std::milli> spent{0};
    FrameCost cost, warm;
    drawFrame(*renderer, scene, pixel, warm);  // a warm frame: every later one is like it
    const long faultsBefore = minorFaults();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        drawFrame(*renderer, scene, pixel, cost);
        spent += std::chrono::steady_clock::now() - begin;
        benchmark::DoNotOptimize(pixel);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["page_faults"] = static_cast<double>(minorFaults() - faultsBefore) / frames;
    state.counters["main_cpu_ms"] = cost.mainCpu / frames;
    state.counters["raster_ms"] = cost.raster / frames;
    const RenderStats& stats = renderer->stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
    state.counters["vertices_per_sprite"] =
        static_cast<double>(stats.vertices) / static_cast<double>(stats.quads);
    state.counters["vertex_bytes"] = sizeof(BatchVertex);
    state.counters["uploads_per_frame"] = stats.textureUploads;
    state.counters["first_frame_uploads"] = firstUploads;
    state.counters["atlas_pages"] = static_cast<double>(renderer->atlasPageCount());
    state.counters["frame_ms"] = spent.count() / static_cast<double>(state.iterations());
}

// N full-screen pictures without transparency over each other, read from files as the game's
// backgrounds are (a garden, its flower panels): the rasteriser's work per pixel.
void BM_RenderFullScreenPictures(benchmark::State& state) {
    const auto pictures = static_cast<int>(state.range(0));
    rasteriseApartOnOneCpu();
    tuneAllocatorForFrames();
    TempFolder folder("render_bench");
    const std::filesystem::path previousRoot = Assets::root();
    Assets::setRoot(folder.path());
    Rig rig;
    if (!rig.open(state)) return;
    Director& director = rig.director;
    Renderer* renderer = rig.renderer.get();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    std::string error;
    for (int i = 0; i < pictures; ++i) {
        RgbaImage picture{1024, 768, std::vector<std::uint8_t>(std::size_t{1024} * 768 * 4)};
        for (std::size_t p = 0; p < picture.pixels.size(); p += 4) {
            picture.pixels[p] = static_cast<std::uint8_t>(p / 4 % 1024 / 4 + i * 40);
            picture.pixels[p + 1] = static_cast<std::uint8_t>(p / 4 / 1024 / 3);
            picture.pixels[p + 2] = static_cast<std::uint8_t>(90 + i * 30);
            picture.pixels[p + 3] = 255;
        }
        const std::string name = "background" + std::to_string(i) + ".png";
        if (!writePNG(folder.path() / name, picture, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        Sprite* s = Sprite::create(name);
        s->setPosition(512, 384);
        layer->addChild(s);
    }
    director.runWithScene(scene);
    director.mainLoop(1.0f / 60);
    std::uint8_t pixel[4];
    FrameCost cost, warm;
    drawFrame(*renderer, scene, pixel, warm);
    drawFrame(*renderer, scene, pixel, warm);
    for (auto _ : state) {
        drawFrame(*renderer, scene, pixel, cost);
        benchmark::DoNotOptimize(pixel);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["main_cpu_ms"] = cost.mainCpu / frames;
    state.counters["raster_ms"] = cost.raster / frames;
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    Assets::setRoot(previousRoot);
}

void BM_RenderSpritesFrom40Images(benchmark::State& state) {
    renderSprites(state, Layout::Turned);
}
void BM_RenderUprightSprites(benchmark::State& state) {
    renderSprites(state, Layout::Upright);
}
void BM_RenderTinySprites(benchmark::State& state) {
    renderSprites(state, Layout::Tiny);
}

}  // namespace

BENCHMARK(BM_RenderSpritesFrom40Images)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFullScreenPictures)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderUprightSprites)->Arg(300)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTinySprites)->Arg(300)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
