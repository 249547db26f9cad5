// SPDX-License-Identifier: MIT
// The ironing screen at its busiest: the spray bottle dragged over the cloth every frame, its
// mist puffing, the ten foam bubbles swelling and shrinking, the indicator and chrome about. The
// real game in the simulator's runner on the built asset pack.
//   BM_PressSprayTick: one frame with a spray move (touch dispatch, the hit test, every action
//                      and schedule); counters: the spray hits so far.
//   BM_PressSprayFrame: the same scene drawn by the GL renderer (offscreen, llvmpipe); counters:
//                      draw calls and quads per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "Classes/GameState.h"
#include "Classes/LumNavigation.h"
#include "Classes/PressView.h"
#include "bench/scene_frames.h"
#include "hosts/contract/script.h"
#include "hosts/game/game_app.h"
#include "hosts/sim/options.h"
#include "hosts/sim/runner.h"
#include "scenekit/base/assets.h"

namespace {

// The game on the ironing board with the spray held over the first cloth and the foam showing.
class Spraying {
public:
    Spraying() {
        scenekit::Assets::setRoot(sim::builtAssetFolder());
        runner_ =
            std::make_unique<sim::Runner>(gamehost::makeGameApp(""), trace_, sim::SimOptions{});
        runner_->start();
        gameState().IronColorCloth = {6, 1, 13};  // a dress first: the widest spray target
        gameState().IronWhiteCloth = {9, 11, 2};
        LumNavigation::presentView(PressView::scene());
        run("frames 2");
        scenekit::Scene* scene = runner_->director().runningScene();
        for (scenekit::Node* child : scene->children())
            if (auto* layer = dynamic_cast<PressView*>(child)) view_ = layer;
        if (!view_) return;
        run("wait 1.2\ndown 347 600\nstroke 520 175 630 175 110\nwait 1");
    }

    bool ready() const {
        return view_ && view_->heldTool == PressView::kSprayHeld && view_->isFoamShown == 1;
    }
    PressView& view() { return *view_; }
    sim::Runner& runner() { return *runner_; }

    // One spray move over the cloth, with its frame.
    void sprayFrame(bool left) { runner_->execute(left ? moveLeft_ : moveRight_); }
    void clearTrace() { trace_.str({}); }

private:
    void run(const std::string& script) { runner_->run(sim::parseScript(script)); }

    static sim::Command move(float x, float y) {
        sim::Command c;
        c.op = sim::Op::Move;
        c.from = {x, y};
        return c;
    }

    std::ostringstream trace_;
    std::unique_ptr<sim::Runner> runner_;
    PressView* view_ = nullptr;
    sim::Command moveLeft_ = move(540, 175);
    sim::Command moveRight_ = move(610, 175);
};

void BM_PressSprayTick(benchmark::State& state) {
    Spraying spraying;
    if (!spraying.ready()) {
        state.SkipWithError("the scene did not reach the spraying (is the asset pack built?)");
        return;
    }
    bool left = false;
    for (auto _ : state) {
        spraying.sprayFrame(left = !left);
        state.PauseTiming();
        spraying.clearTrace();
        state.ResumeTiming();
    }
    state.counters["spray_hits"] = spraying.view().sprayCount;
}

void BM_PressSprayFrame(benchmark::State& state) {
    bool left = false;
    drawSceneFrames<Spraying>(state, "the spraying", [&](Spraying& spraying) {
        spraying.sprayFrame(left = !left);
        spraying.clearTrace();
    });
}

}  // namespace

BENCHMARK(BM_PressSprayTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PressSprayFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
