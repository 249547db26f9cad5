// SPDX-License-Identifier: MIT
// The whole machine path as the simulator plays it headless: the first play-through of
// tests/e2e/whole_machine_then_hand_pair1.sim (splash, home, mode selection, sorting all 29
// clothes, both machine washes, the clothesline, all six clothes ironed, back at mode selection),
// run from a fresh start each iteration exactly as lintleaf-sim runs it: the runner started on
// the built asset pack, the script's seed, the Java side registered, the trace written out.
//   BM_WholeMachinePath: the whole path; counters: sim_seconds (its simulated time) and
//                        x_real_time (simulated seconds per wall-clock second).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/GameState.h"
#include "bench/temp_folder.h"
#include "hosts/contract/script.h"
#include "hosts/game/game_app.h"
#include "hosts/game/java_side.h"
#include "hosts/sim/options.h"
#include "hosts/sim/runner.h"
#include "scenekit/base/assets.h"
#include "scenekit/base/random.h"

namespace {

constexpr const char* kScript = LINTLEAF_E2E_DIR "/whole_machine_then_hand_pair1.sim";
constexpr const char* kSecondPath = "# === Second play-through";

struct MachinePath {
    std::vector<sim::Command> commands;
    std::uint64_t seed = 0;
    std::string error;
};

// The commands up to the second play-through's marker, and the seed on the "# args:" line.
MachinePath machinePath() {
    MachinePath path;
    std::ifstream in(kScript);
    if (!in) {
        path.error = std::string("cannot read ") + kScript;
        return path;
    }
    std::string text, line;
    while (std::getline(in, line)) {
        if (line.rfind(kSecondPath, 0) == 0) break;
        if (line.rfind("# args: --seed ", 0) == 0) path.seed = std::stoull(line.substr(15));
        text += line + '\n';
    }
    try {
        path.commands = sim::parseScript(text);
    } catch (const sim::ScriptError& e) {
        path.error = e.what();
    }
    return path;
}

// One launch of the game playing the path; returns the simulated seconds it took.
double playPath(const MachinePath& path, const std::filesystem::path& defaults,
                std::ostream& trace) {
    resetGameState();
    scenekit::seedRandom(path.seed);
    sim::SimOptions options;
    options.defaults = defaults / "UserDefault.xml";
    std::filesystem::remove(options.defaults);
    sim::Runner runner(gamehost::makeGameApp(""), trace, options);
    gamehost::registerJavaSide(runner.platform().bridge());
    runner.start();
    runner.run(path.commands);
    return static_cast<double>(runner.clock().frames()) / runner.clock().fps();
}

void BM_WholeMachinePath(benchmark::State& state) {
    const MachinePath path = machinePath();
    if (!path.error.empty()) {
        state.SkipWithError(path.error.c_str());
        return;
    }
    TempFolder folder("whole_bench");
    scenekit::Assets::setRoot(sim::builtAssetFolder());
    std::ostringstream trace;
    double simSeconds = 0, simTotal = 0;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        trace.str({});
        simSeconds = playPath(path, folder.path(), trace);
        simTotal += simSeconds;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - began;
    // The path must have ended where the script says: back at mode selection.
    const std::string text = trace.str();
    const auto lastScene = text.rfind(" scene ");
    if (lastScene == std::string::npos || text.compare(lastScene, 19, " scene LevelScreen\n") != 0)
        state.SkipWithError("the path did not end at mode selection (is the asset pack built?)");
    state.counters["sim_seconds"] = simSeconds;
    state.counters["x_real_time"] = simTotal / wall.count();
}

}  // namespace

BENCHMARK(BM_WholeMachinePath)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
