// One engine tick of a busy scene: 500 sprites each running a repeat-forever sequence of move,
// scale and rotate, plus the hit tests a scene's touch handler makes against 29 sprites.
#include <benchmark/benchmark.h>

#include <vector>

#include "scenekit/actions/move.h"
#include "scenekit/actions/repeat.h"
#include "scenekit/actions/rotate.h"
#include "scenekit/actions/scale.h"
#include "scenekit/actions/sequence.h"
#include "scenekit/director/director.h"
#include "scenekit/nodes/layer.h"
#include "scenekit/nodes/scene.h"
#include "scenekit/nodes/sprite.h"

using namespace scenekit;

namespace {

constexpr float kFrame = 1.0f / 60;

struct BusyScene {
    Director director;
    Layer* layer = nullptr;
    std::vector<Sprite*> targets;

    explicit BusyScene(int sprites, bool animated) {
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < sprites; ++i) {
            Sprite* s = Sprite::create();
            s->setContentSize({64, 48});
            s->setPosition(static_cast<float>(20 + (i * 37) % 980),
                           static_cast<float>(20 + (i * 53) % 720));
            layer->addChild(s, i % 7);
            if (animated) {
                auto* cycle =
                    Sequence::create({MoveBy::create(0.8f, {30, -10}), ScaleTo::create(0.5f, 1.2f),
                                      RotateBy::create(0.6f, 45), MoveBy::create(0.8f, {-30, 10}),
                                      ScaleTo::create(0.5f, 1.0f)});
                s->runAction(RepeatForever::create(cycle));
            }
            if (i < 29) targets.push_back(s);
        }
        director.runWithScene(scene);
        director.mainLoop(kFrame);  // hand the scene over
    }
};

void BM_TickAnimatedScene(benchmark::State& state) {
    BusyScene busy(500, true);
    for (auto _ : state) {
        busy.director.mainLoop(kFrame);
        // A touch handler's pass: the point against each target's box in the layer's space.
        const Vec2 touch = busy.layer->convertToNodeSpace({512, 384});
        int hits = 0;
        for (Sprite* s : busy.targets) hits += s->boundingBox().containsPoint(touch) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["sprites"] = 500;
}
BENCHMARK(BM_TickAnimatedScene)->Unit(benchmark::kMicrosecond);

// The simulator's speed on an idle scene of that size: frames per second of simulated time.
void BM_TickIdleScene(benchmark::State& state) {
    BusyScene busy(500, false);
    for (auto _ : state) busy.director.mainLoop(kFrame);
    state.counters["realtime_factor"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TickIdleScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
