// SPDX-License-Identifier: MIT
// One engine tick of a busy scene: 500 sprites each running a repeat-forever sequence of move,
// scale and rotate, plus the hit tests a scene's touch handler makes against 29 sprites. Then the
// same motion for 1000 sprites twice: through the actions, and written by hand in one per-frame
// update (the cost the action runner is held against).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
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

// The motion both benchmarks animate: move, grow, turn, move back, shrink back, for ever.
void runCycle(Sprite* s) {
    auto* cycle = Sequence::create({MoveBy::create(0.8f, {30, -10}), ScaleTo::create(0.5f, 1.2f),
                                    RotateBy::create(0.6f, 45), MoveBy::create(0.8f, {-30, 10}),
                                    ScaleTo::create(0.5f, 1.0f)});
    s->runAction(RepeatForever::create(cycle));
}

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
            if (animated) runCycle(s);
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

// The cycle above by hand: each sprite's time in its cycle picks the part and its progress.
class HandMotion : public Layer {
public:
    struct Mover {
        Sprite* sprite;
        Vec2 start;
        float time;
        float turn;  // the rotation at the start of this cycle
    };
    std::vector<Mover> movers;

    void update(float dt) override {
        constexpr std::array<float, 6> kEnds = {0, 0.8f, 1.3f, 1.9f, 2.7f, 3.2f};
        for (Mover& m : movers) {
            m.time += dt;
            if (m.time >= kEnds[5]) {
                m.time -= kEnds[5];
                m.turn += 45;
            }
            const float t = m.time;
            std::size_t part = 1;
            while (part < 5 && t >= kEnds[part]) ++part;
            const float p = (t - kEnds[part - 1]) / (kEnds[part] - kEnds[part - 1]);
            switch (part) {
                case 1:
                    m.sprite->setPosition(m.start + Vec2(30, -10) * p);
                    break;
                case 2:
                    m.sprite->setScale(1 + 0.2f * p);
                    break;
                case 3:
                    m.sprite->setRotation(m.turn + 45 * p);
                    break;
                case 4:
                    m.sprite->setPosition(m.start + Vec2(30, -10) * (1 - p));
                    break;
                default:
                    m.sprite->setScale(1.2f - 0.2f * p);
                    break;
            }
        }
    }
};

struct MovingScene {
    Director director;

    MovingScene(int sprites, bool byHand) {
        Scene* scene = Scene::create();
        auto* layer = makeAutoreleased<HandMotion>();
        scene->addChild(layer);
        for (int i = 0; i < sprites; ++i) {
            Sprite* s = Sprite::create();
            s->setContentSize({64, 48});
            s->setPosition(static_cast<float>(20 + (i * 37) % 980),
                           static_cast<float>(20 + (i * 53) % 720));
            layer->addChild(s, i % 7);
            if (byHand) {
                layer->movers.push_back({s, s->position(), 0, 0});
            } else {
                runCycle(s);
            }
        }
        if (byHand) layer->scheduleUpdate();
        director.runWithScene(scene);
        director.mainLoop(kFrame);
    }
};

// Seconds for `ticks` ticks of a fresh scene, outside the benchmark's own timing.
double secondsFor(bool byHand, std::int64_t ticks) {
    MovingScene moving(1000, byHand);
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < ticks; ++i) moving.director.mainLoop(kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Tick1000SpritesActions(benchmark::State& state) {
    {
        MovingScene moving(1000, false);
        for (auto _ : state) moving.director.mainLoop(kFrame);
    }
    state.counters["sprites"] = 1000;
    // The same number of ticks again, through the actions and by hand, one right after the
    // other (one director at a time): what the actions cost against the motion by hand.
    const double actions = secondsFor(false, state.iterations());
    const double hand = secondsFor(true, state.iterations());
    state.counters["vs_by_hand"] = hand > 0 ? actions / hand : 0;
}
BENCHMARK(BM_Tick1000SpritesActions)->Unit(benchmark::kMicrosecond);

void BM_Tick1000SpritesByHand(benchmark::State& state) {
    MovingScene moving(1000, true);
    for (auto _ : state) moving.director.mainLoop(kFrame);
    state.counters["sprites"] = 1000;
}
BENCHMARK(BM_Tick1000SpritesByHand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
