// SPDX-License-Identifier: MIT
#pragma once

// A scene's drawn frame as a benchmark: `Play` brings the real game to its moment (constructed
// once the offscreen GL context exists; ready() says it got there, runner() runs it), then each
// iteration runs the untimed `step` and times one frame drawn by the GL renderer. Counters:
// draw calls and quads of the last frame, and the most draw calls of any.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/one_cpu_rasteriser.h"
#include "scenekit/render/offscreen_context.h"
#include "scenekit/render/renderer.h"

template <class Play, class Step>
void drawSceneFrames(benchmark::State& state, const char* moment, Step step) {
    rasteriseApartOnOneCpu();
    std::string error;
    auto context = scenekit::OffscreenContext::create(1024, 768, error);
    if (!context) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    Play play;
    if (!play.ready()) {
        state.SkipWithError(
            ("the scene did not reach " + std::string(moment) + " (is the asset pack built?)")
                .c_str());
        return;
    }
    context->makeCurrent();
    auto renderer = std::make_unique<scenekit::Renderer>();
    renderer->setSurface(context->surface());
    scenekit::Scene* scene = play.runner().director().runningScene();
    renderer->render(scene);  // the first frame uploads the images
    unsigned mostCalls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        step(play);
        state.ResumeTiming();
        renderer->render(scene);
        mostCalls = std::max(mostCalls, renderer->stats().drawCalls);
    }
    state.counters["draw_calls"] = renderer->stats().drawCalls;
    state.counters["most_draw_calls"] = mostCalls;
    state.counters["quads"] = renderer->stats().quads;
    renderer.reset();  // with its context current
}
