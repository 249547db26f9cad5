// SPDX-License-Identifier: MIT
// The washing machine at its busiest: mid-run, every part shaking, the 150 foam bubbles pulsing in
// the tumbling load, 29 clothes about, the ambient bubbles and the chrome. The real game in the
// simulator's runner on the built asset pack.
//   BM_MachineRunTick: one frame of the run (every action and schedule, the wash timer);
//                      counters: the wash timer's count when the run was reached.
//   BM_MachineRunFrame: the same scene drawn by the GL renderer (offscreen, llvmpipe); counters:
//                      draw calls and quads per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "Classes/LumNavigation.h"
#include "Classes/MachineView.h"
#include "bench/scene_frames.h"
#include "hosts/contract/script.h"
#include "hosts/game/game_app.h"
#include "hosts/sim/options.h"
#include "hosts/sim/runner.h"
#include "scenekit/base/assets.h"

namespace {

// The game with the coloured load washing, six seconds into its first run.
class Washing {
public:
    Washing() {
        scenekit::Assets::setRoot(sim::builtAssetFolder());
        runner_ =
            std::make_unique<sim::Runner>(gamehost::makeGameApp(""), trace_, sim::SimOptions{});
        runner_->start();
        LumNavigation::presentView(MachineView::scene());
        run("frames 2");
        scenekit::Scene* scene = runner_->director().runningScene();
        for (scenekit::Node* child : scene->children())
            if (auto* layer = dynamic_cast<MachineView*>(child)) view_ = layer;
        if (!view_) return;
        run("wait 3.5\ndrag 588 630 423 640 6\ntap 652 274");
        // Each drag takes the cloth on top where a dirty one lies.
        for (int attempt = 0; attempt < 2 * MachineView::kColorCount; ++attempt) {
            for (int k = 0; k < MachineView::kColorCount; ++k) {
                if (view_->colorClothState[static_cast<std::size_t>(k)] != 0) continue;
                const scenekit::Vec2 p = view_->colorCloth[static_cast<std::size_t>(k)]->position();
                run("drag " + std::to_string(p.x) + " " + std::to_string(p.y) +
                    " 530 280 3\nwait 0.25");
                break;
            }
        }
        // Shut the door (tapped where the open door is drawn), plug in, pour, switch on.
        run("tap 392 273\ntap 505 484\ndrag 870 497 505 484 4\ntap 568 575\nwait " +
            std::to_string(MachineView::kPourSeconds + 0.1f) +
            "\ntap 505 484\ntap 404 465\nwait 6");
    }

    bool ready() const { return view_ && view_->isDrumTurning == 1 && view_->foamToggled == 1; }
    MachineView& view() { return *view_; }
    sim::Runner& runner() { return *runner_; }

    void frame() { runner_->execute(frame_); }
    void clearTrace() { trace_.str({}); }

private:
    void run(const std::string& script) { runner_->run(sim::parseScript(script)); }

    static sim::Command oneFrame() {
        sim::Command c;
        c.op = sim::Op::Frames;
        c.count = 1;
        return c;
    }

    std::ostringstream trace_;
    std::unique_ptr<sim::Runner> runner_;
    MachineView* view_ = nullptr;
    sim::Command frame_ = oneFrame();
};

void BM_MachineRunTick(benchmark::State& state) {
    Washing washing;
    if (!washing.ready()) {
        state.SkipWithError("the scene did not reach the run (is the asset pack built?)");
        return;
    }
    const int tick = washing.view().washTick;
    int frames = 0;
    for (auto _ : state) {
        washing.frame();
        // Stay inside the run: a fresh washing every few simulated seconds is not measured.
        if (++frames == 240) {
            state.PauseTiming();
            washing.view().washTick = tick;
            washing.clearTrace();
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["wash_tick"] = tick;
}

void BM_MachineRunFrame(benchmark::State& state) {
    // Every 240 frames the wash timer is set back, so the run never ends.
    int tick = -1;
    int frames = 0;
    drawSceneFrames<Washing>(state, "the run", [&](Washing& washing) {
        if (tick < 0) tick = washing.view().washTick;
        washing.frame();
        if (++frames == 240) {
            washing.view().washTick = tick;
            washing.clearTrace();
            frames = 0;
        }
    });
}

}  // namespace

BENCHMARK(BM_MachineRunTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MachineRunFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
