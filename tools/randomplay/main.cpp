// SPDX-License-Identifier: MIT
// lintleaf-randomplay: a child at the simulator. Plays seeded runs from a fresh start, each
// choosing its taps, drags and rubs from what the last snapshot shows, judges every run and keeps
// each failing one as a minimised script. See README.md beside this file.
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/randomplay/player.h"

namespace {

using namespace randomplay;

// Every scene the game has: a bounded run that misses one has not played everything.
const std::vector<std::string> kScenes = {"SplashActivity", "HelloWorld",  "LevelScreen",
                                          "ClothView",      "MachineView", "HandWashView",
                                          "HandWashView2",  "RopeView",    "PressView"};

// The scenes a child plays: deep runs start inside each in turn.
const std::vector<std::string> kPlayScenes = {"ClothView",     "MachineView", "HandWashView",
                                              "HandWashView2", "RopeView",    "PressView"};

// One run in this many starts fresh; the others start inside a play scene.
constexpr long kFreshEvery = 4;

// The three limits work together: the first one reached stops new runs from starting. A limit of 0
// is a real limit and lets no run start.
struct Settings {
    PlayOptions play;
    std::uint64_t firstSeed = 1;
    long runs = -1;     // -1: until the time is up
    long seconds = -1;  // -1: no time limit
    long events = -1;   // -1: no limit on the actions given
    int jobs = 2;
    bool allScenes = false;
    std::vector<std::filesystem::path> from;  // whole-game scripts to start deep runs from
};

const char* kUsage =
    "usage: lintleaf-randomplay --sim PATH [--runs N] [--seconds S] [--events N] [--jobs J]\n"
    "                           [--seed FIRST] [--actions N] [--keep DIR] [--all-scenes]\n"
    "                           [--from SCRIPT]... [-- SIM ARGS...]\n";

// The whole text must be a number of zero or more: "12x", "-3" and an empty string are all
// refused. out may already have changed when this returns false, so callers must look at the
// result first.
bool number(std::string_view text, long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            // Everything after the double dash goes to the simulator unread, even words that look
            // like options of this program.
            for (++i; i < argc; ++i) s.play.simArgs.emplace_back(argv[i]);
            break;
        }
        if (arg == "--all-scenes") {
            s.allScenes = true;
            continue;
        }
        // From here on each option needs a value, so one standing last on the line is an error.
        if (i + 1 >= argc) return false;
        const std::string_view value = argv[++i];
        long n = 0;
        if (arg == "--sim") {
            s.play.sim = value;
        } else if (arg == "--keep") {
            s.play.keep = value;
        } else if (arg == "--from") {
            // The options that take text are matched before number is tried. Any option below this
            // point must have a numeric value, and an unknown name ends in the last branch.
            s.from.emplace_back(value);
        } else if (!number(value, n)) {
            return false;
        } else if (arg == "--runs") {
            s.runs = n;
        } else if (arg == "--seconds") {
            s.seconds = n;
        } else if (arg == "--events") {
            s.events = n;
        } else if (arg == "--jobs" && n > 0) {
            s.jobs = static_cast<int>(n);
        } else if (arg == "--seed") {
            s.firstSeed = static_cast<std::uint64_t>(n);
        } else if (arg == "--actions" && n > 0) {
            s.play.actions = static_cast<int>(n);
        } else {
            return false;
        }
    }
    // Without a limit the workers would never return, so at least one of the three must be given.
    return !s.play.sim.empty() && (s.runs >= 0 || s.seconds >= 0 || s.events >= 0);
}

// The places inside each play scene that the whole-game scripts pass through.
struct Starts {
    // Every Start in byScene points into this vector, so it must not grow or be replaced once
    // byScene is filled.
    std::vector<WholeScript> scripts;
    std::map<std::string, std::vector<Start>> byScene;
    std::vector<std::string> scenes;  // the play scenes that have some

    // Run `index`: every kFreshEvery-th starts fresh at the splash; the others start inside the
    // play scenes in turn, at a cut drawn from the run's own random numbers (`seed`).
    Start forRun(long index, std::uint64_t seed) const {
        // Runs 0, 4, 8 and so on are fresh. So is every run when no script reached a play scene.
        if (scenes.empty() || index % kFreshEvery == 0) return {};
        // Numbers the deep runs without gaps, so that the fresh ones do not upset the turn of the
        // scenes: runs 1, 2, 3, 5 and 6 become 0, 1, 2, 3 and 4.
        const long deep = index - index / kFreshEvery - 1;
        const auto& places = byScene.at(scenes[static_cast<std::size_t>(deep) % scenes.size()]);
        // The seed is altered so that this generator does not start from the same number that
        // playOnce gives the child. places is never empty, as scenes lists only those with an
        // entry in byScene.
        std::mt19937_64 pick(seed ^ 0x5DEECE66DULL);
        return places[pick() % places.size()];
    }
};

// Prints the reason and returns false when a script cannot be read or played through. With no
// scripts given it succeeds and leaves starts empty.
bool loadStarts(const Settings& s, Starts& starts) {
    starts.scripts.reserve(s.from.size());
    for (const auto& file : s.from) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << "lintleaf-randomplay: cannot read " << file << '\n';
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        starts.scripts.push_back(readWholeScript(file.filename().string(), text.str()));
    }
    // Each script played once, side by side, to learn which scene each command leaves running.
    std::vector<std::string> errors(starts.scripts.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (int j = 0; j < s.jobs; ++j) {
        threads.emplace_back([&] {
            // Each index is handed out once, so every thread writes only to its own script and
            // error and no lock is needed. The joins below come before anything reads them.
            for (std::size_t i; (i = next++) < starts.scripts.size();)
                learnScenes(s.play, starts.scripts[i], errors[i]);
        });
    }
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < starts.scripts.size(); ++i) {
        if (!errors[i].empty()) {
            std::cerr << "lintleaf-randomplay: " << s.from[i].string()
                      << " does not play through: " << errors[i] << '\n';
            return false;
        }
        const WholeScript& w = starts.scripts[i];
        // A cut counts the commands to replay, while c is the position of the last of them, hence
        // the + 1: the scene after command 0 is reached by a cut of 1.
        for (std::size_t c = 0; c < w.sceneAfter.size(); ++c)
            starts.byScene[w.sceneAfter[c]].push_back({&w, c + 1});
    }
    // Going through kPlayScenes rather than the map fixes the order in which deep runs take their
    // turns, and leaves out scenes that are not for play.
    for (const std::string& scene : kPlayScenes)
        if (starts.byScene.contains(scene)) starts.scenes.push_back(scene);
    return true;
}

void keepScript(const Settings& s, const RunReport& r) {
    if (s.play.keep.empty()) return;
    std::filesystem::create_directories(s.play.keep);
    const std::string name = "seed-" + std::to_string(r.seed);
    // readWholeScript takes the simulator's seed back out of the args line, so a kept script can
    // be given to --from. The other header lines are comments to it.
    const std::string header = "# args: --seed " + std::to_string(r.simSeed) + "\n# start " +
                               r.start.label() + ", child seed " + std::to_string(r.seed) + "\n# " +
                               verdictName(r.outcome.verdict) + ": " + r.outcome.detail + "\n";
    std::ofstream(s.play.keep / (name + ".sim")) << header << r.minimised;
    std::ofstream(s.play.keep / (name + ".full.sim")) << header << r.script;
}

}  // namespace

// Returns 2 for bad arguments or start scripts that do not work, 1 for a failed run or a scene
// missed under --all-scenes, and 0 otherwise.
int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) {
        std::cerr << kUsage;
        return 2;
    }
    ::signal(SIGPIPE, SIG_IGN);  // a simulator that dies mid-input is judged, not fatal here
    Starts starts;
    if (!loadStarts(s, starts)) return 2;

    // The clock starts after the start scripts have been learned, so --seconds covers only the
    // runs themselves.
    const auto start = std::chrono::steady_clock::now();
    const auto timeUp = [&] {
        return s.seconds >= 0 &&
               std::chrono::steady_clock::now() - start >= std::chrono::seconds(s.seconds);
    };
    std::atomic<long> next{0};
    std::mutex mutex;
    // Atomic because workers read it without the lock when they check the limits. The plain
    // counters and maps below are touched only under the mutex until the workers are joined.
    std::atomic<long> events{0};
    long runs = 0, failures = 0;
    std::map<std::string, long> scenes, startScenes;
    std::map<std::string, long> verdicts;

    auto worker = [&] {
        for (;;) {
            const long index = next++;
            // The limits are checked only between runs. A run under way is finished, so the time
            // and the event count can go past their limits by what each job is still playing.
            if ((s.runs >= 0 && index >= s.runs) || timeUp() ||
                (s.events >= 0 && events >= s.events))
                return;
            // Seed and start follow from the index alone, so it makes no difference which thread
            // takes a run. With --seed 100, run 3 has seed 103.
            const std::uint64_t seed = s.firstSeed + static_cast<std::uint64_t>(index);
            const Start from = starts.forRun(index, seed);
            const RunReport r = playOnce(s.play, seed, from);
            events += r.events;
            // The lock is taken after playOnce, so playing and minimising go on side by side. It
            // also keeps the report of one failure from mixing with another's.
            std::lock_guard lock(mutex);
            ++runs;
            for (const std::string& scene : r.scenes) ++scenes[scene];
            // The scene the cut lands in belongs to the last replayed command, so a cut of 5 looks
            // at entry 4.
            ++startScenes[from.script ? from.script->sceneAfter[from.cut - 1] : "fresh"];
            ++verdicts[verdictName(r.outcome.verdict)];
            if (r.outcome.verdict != Verdict::Ok) {
                ++failures;
                keepScript(s, r);
                std::cout << "randomplay: seed " << r.seed << " (start " << r.start.label()
                          << "): " << verdictName(r.outcome.verdict) << ": " << r.outcome.detail
                          << '\n';
                std::cout << "  minimised script ("
                          << std::count(r.minimised.begin(), r.minimised.end(), '\n')
                          << " lines, replay with lintleaf-sim --seed " << r.simSeed << "):\n"
                          << r.minimised << std::flush;
            }
        }
    };
    std::vector<std::thread> threads;
    // Each thread gets a copy of worker, but its captures are references, so all of them share the
    // same counters.
    for (int j = 0; j < s.jobs; ++j) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();

    const auto took =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    std::vector<std::string> missed;
    // A scene counts as played when any run's report names it. Scenes that deep runs only passed
    // through on the way to their cut are not in that report.
    for (const std::string& scene : kScenes)
        if (!scenes.contains(scene)) missed.push_back(scene);
    std::cout << "randomplay: " << runs << " runs, " << events << " events in " << took.count()
              << " s; runs starting";
    for (const auto& [scene, count] : startScenes) std::cout << ' ' << scene << '=' << count;
    std::cout << "\nrandomplay: scenes played in " << kScenes.size() - missed.size() << " of "
              << kScenes.size() << " (runs that played there):";
    for (const std::string& scene : kScenes)
        if (scenes.contains(scene)) std::cout << ' ' << scene << '=' << scenes[scene];
    std::cout << "\nrandomplay:";
    for (const auto& [verdict, count] : verdicts) std::cout << ' ' << verdict << '=' << count;
    std::cout << '\n';
    if (s.allScenes && !missed.empty()) {
        std::cout << "randomplay: never reached:";
        for (const std::string& scene : missed) std::cout << ' ' << scene;
        std::cout << '\n';
    }
    std::cout << runs - failures << " passed, " << failures << " failed" << std::endl;
    // Missed scenes change the exit code only under --all-scenes; without it they show only in the
    // totals above.
    return failures > 0 || (s.allScenes && !missed.empty()) ? 1 : 0;
}
