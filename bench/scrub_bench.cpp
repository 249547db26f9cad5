// SPDX-License-Identifier: MIT
// The scrubbing screen at its busiest: a cloth being rinsed, the 70 foam bubbles rising and
// drifting, the lather left after the beats, the hose's spray emitting and the finger moving
// the hose every frame. The real game in the simulator's runner on the built asset pack.
//   BM_ScrubRinseTick: one frame with a hose move (touch dispatch, the spray's hit tests, every
//                      action and schedule); counters: the foam bubbles alive.
//   BM_ScrubRinseFrame: the same scene drawn by the GL renderer (offscreen, llvmpipe); counters:
//                      draw calls and quads per frame.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "Classes/ClothTables.h"
#include "Classes/GameState.h"
#include "Classes/HandWashView2.h"
#include "Classes/LumNavigation.h"
#include "bench/scene_frames.h"
#include "hosts/game/game_app.h"
#include "hosts/sim/options.h"
#include "hosts/sim/runner.h"  // with the script commands
#include "scenekit/base/assets.h"

namespace {

// The game brought to the hose, held: one cloth carried on, soaped, brushed and beaten.
class Rinsing {
public:
    Rinsing() {
        // The user defaults go to a folder of the benchmark's own, removed afterwards.
        char folder[] = "/tmp/scrub_bench.XXXXXX";
        if (!mkdtemp(folder)) return;
        folder_ = folder;
        scenekit::Assets::setRoot(sim::builtAssetFolder());
        sim::SimOptions options;
        options.defaults = folder_ / "UserDefault.xml";
        runner_ = std::make_unique<sim::Runner>(gamehost::makeGameApp(""), trace_, options);
        runner_->start();
        writeClothTables(gameState());
        gameState().SelectedPair = 1;
        LumNavigation::presentView(HandWashView2::scene());
        run("frames 2");
        scenekit::Scene* scene = runner_->director().runningScene();
        for (scenekit::Node* child : scene->children())
            if (auto* layer = dynamic_cast<HandWashView2*>(child)) view_ = layer;
        if (!view_) return;
        const scenekit::Vec2 pile = view_->colorCloth[0]->position();
        run("drag " + std::to_string(pile.x) + " " + std::to_string(pile.y) +
            " 556 340 3\nwait 0.7\n"
            "down 215 620\nstroke 540 330 580 350 200\nup 580 350\nwait 0.4\n"
            "down 459 634\nstroke 540 330 580 350 200\nup 580 350\nwait 0.4\n"
            "tap 809 643\ntap 596 269\ntap 596 269\ntap 596 269\ntap 596 269\ntap 596 269\n"
            "wait 0.3\ndown 957 492\nwait 2");
    }

    ~Rinsing() {
        runner_.reset();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    Rinsing(const Rinsing&) = delete;
    Rinsing& operator=(const Rinsing&) = delete;

    bool ready() const { return view_ && view_->dragState == HandWashView2::kHose; }
    HandWashView2& view() { return *view_; }
    sim::Runner& runner() { return *runner_; }

    // The hose moved once, with its frame, at the left of the board where the spray's area lies
    // off the foam: every hit test runs, and all 70 bubbles keep rising.
    void sprayFrame(bool left) { runner_->execute(left ? moveLeft_ : moveRight_); }

    // Bubbles the spray did reach come back, so every frame measured has the whole foam.
    void refillFoam() {
        if (std::none_of(view_->bubbleWashed.begin(), view_->bubbleWashed.end(),
                         [](int washed) { return washed != 0; }))
            return;
        view_->bubbleWashed.fill(0);
        view_->fun_BubbleEffect();
    }
    int foamAlive() const {
        return static_cast<int>(
            std::count(view_->bubbleWashed.begin(), view_->bubbleWashed.end(), 0));
    }
    void clearTrace() { trace_.str({}); }

private:
    void run(const std::string& script) { runner_->run(sim::parseScript(script)); }

    std::filesystem::path folder_;
    std::ostringstream trace_;
    std::unique_ptr<sim::Runner> runner_;
    HandWashView2* view_ = nullptr;
    sim::Command moveLeft_ = move(280, 700);
    sim::Command moveRight_ = move(285, 700);

    static sim::Command move(float x, float y) {
        sim::Command c;
        c.op = sim::Op::Move;
        c.from = {x, y};
        return c;
    }
};

void BM_ScrubRinseTick(benchmark::State& state) {
    Rinsing rinsing;
    if (!rinsing.ready()) {
        state.SkipWithError("the scene did not reach the rinse (is the asset pack built?)");
        return;
    }
    bool left = false;
    int alive = 0;
    for (auto _ : state) {
        rinsing.sprayFrame(left = !left);
        state.PauseTiming();
        alive = std::max(alive, rinsing.foamAlive());
        rinsing.refillFoam();
        rinsing.clearTrace();
        state.ResumeTiming();
    }
    state.counters["foam_bubbles"] = alive;
    state.counters["rinse_moves"] = rinsing.view().rinseCount;
}

void BM_ScrubRinseFrame(benchmark::State& state) {
    bool left = false;
    drawSceneFrames<Rinsing>(state, "the rinse", [&](Rinsing& rinsing) {
        rinsing.sprayFrame(left = !left);
        rinsing.refillFoam();
        rinsing.clearTrace();
    });
}

}  // namespace

BENCHMARK(BM_ScrubRinseTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrubRinseFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
