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

// The command line once parsed. The play part is handed unchanged to each run, while the rest
// steers how many runs there are and how they are judged together.
struct Settings {
    PlayOptions play;
    std::uint64_t firstSeed = 1;
    long runs = -1;     // -1: until the time is up
    long seconds = -1;  // -1: no time limit
    int jobs = 2;
    bool allScenes = false;
};

const char* kUsage =
    "usage: lintleaf-randomplay --sim PATH [--runs N] [--seconds S] [--jobs J] [--seed FIRST]\n"
    "                           [--actions N] [--keep DIR] [--all-scenes] [-- SIM ARGS...]\n";

// Takes the whole text or nothing: "12x", an empty value and "-5" are all refused. Refusing
// negatives keeps -1 free to mean that a limit was not given.
bool number(std::string_view text, long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            // Whatever follows the double dash goes to the simulator untouched, even if it looks
            // like an option of this tool.
            for (++i; i < argc; ++i) s.play.simArgs.emplace_back(argv[i]);
            break;
        }
        if (arg == "--all-scenes") {
            s.allScenes = true;
            continue;
        }
        // From here on every option takes a value, so one at the end of the line without it is an
        // error.
        if (i + 1 >= argc) return false;
        const std::string_view value = argv[++i];
        long n = 0;
        // The two options with text values are tested before the number check, which would refuse
        // a path. Zero jobs or actions match no branch and end in the usage text.
        if (arg == "--sim") {
            s.play.sim = value;
        } else if (arg == "--keep") {
            s.play.keep = value;
        } else if (!number(value, n)) {
            return false;
        } else if (arg == "--runs") {
            s.runs = n;
        } else if (arg == "--seconds") {
            s.seconds = n;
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
    // One limit is required, as the workers would otherwise never stop. With both given, whichever
    // is reached first ends the playing.
    return !s.play.sim.empty() && (s.runs >= 0 || s.seconds >= 0);
}

// Writes two scripts for a failing run, for seed 42 seed-42.sim with the minimised one and
// seed-42.full.sim with all that was played. The caller holds the mutex. The detail must be a
// single line, or its remainder would stand in the script without a leading #.
void keepScript(const Settings& s, const RunReport& r) {
    if (s.play.keep.empty()) return;
    std::filesystem::create_directories(s.play.keep);
    const std::string name = "seed-" + std::to_string(r.seed);
    const std::string header = "# args: --seed " + std::to_string(r.seed) + "\n# " +
                               verdictName(r.outcome.verdict) + ": " + r.outcome.detail + "\n";
    std::ofstream(s.play.keep / (name + ".sim")) << header << r.minimised;
    std::ofstream(s.play.keep / (name + ".full.sim")) << header << r.script;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) {
        std::cerr << kUsage;
        return 2;
    }
    ::signal(SIGPIPE, SIG_IGN);  // a simulator that dies mid-input is judged, not fatal here

    const auto start = std::chrono::steady_clock::now();
    // Asked only between runs: a run under way is played out, minimising included, so the total
    // can exceed the limit.
    const auto timeUp = [&] {
        return s.seconds >= 0 &&
               std::chrono::steady_clock::now() - start >= std::chrono::seconds(s.seconds);
    };
    // Hands each worker its own index without the lock. The counters and maps below are guarded by
    // the mutex until the threads are joined.
    std::atomic<long> next{0};
    std::mutex mutex;
    long runs = 0, events = 0, failures = 0;
    std::map<std::string, long> scenes;
    std::map<std::string, long> verdicts;

    auto worker = [&] {
        for (;;) {
            // The index is taken before the limits are tested, so next ends up higher than the
            // number of runs played; that is why runs is counted separately.
            const long index = next++;
            if ((s.runs >= 0 && index >= s.runs) || timeUp()) return;
            // Played outside the lock so that runs go on in parallel. The seed depends on the
            // index alone: --seed 100 --runs 3 plays 100, 101 and 102 for any number of jobs,
            // though not in a fixed order of finishing.
            const RunReport r = playOnce(s.play, s.firstSeed + static_cast<std::uint64_t>(index));
            // Held to the end of the round, so that the reports of two failing runs do not mix.
            std::lock_guard lock(mutex);
            ++runs;
            events += r.events;
            // Counts the runs that reached a scene, not the visits, because a run lists each scene
            // once.
            for (const std::string& scene : r.scenes) ++scenes[scene];
            ++verdicts[verdictName(r.outcome.verdict)];
            if (r.outcome.verdict != Verdict::Ok) {
                ++failures;
                keepScript(s, r);
                std::cout << "randomplay: seed " << r.seed << ": " << verdictName(r.outcome.verdict)
                          << ": " << r.outcome.detail << '\n';
                std::cout << "  minimised script ("
                          << std::count(r.minimised.begin(), r.minimised.end(), '\n')
                          << " lines, replay with lintleaf-sim --seed " << r.seed << "):\n"
                          << r.minimised << std::flush;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < s.jobs; ++j) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();

    const auto took =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    std::vector<std::string> missed;
    for (const std::string& scene : kScenes)
        if (!scenes.contains(scene)) missed.push_back(scene);
    // The count covers the scenes in kScenes only, while the list after it shows each scene seen,
    // so it may name more.
    std::cout << "randomplay: " << runs << " runs, " << events << " events in " << took.count()
              << " s; scenes reached " << kScenes.size() - missed.size() << " of " << kScenes.size()
              << ":";
    for (const auto& [scene, count] : scenes) std::cout << ' ' << scene << '=' << count;
    std::cout << "\nrandomplay:";
    for (const auto& [verdict, count] : verdicts) std::cout << ' ' << verdict << '=' << count;
    std::cout << '\n';
    if (s.allScenes && !missed.empty()) {
        std::cout << "randomplay: never reached:";
        for (const std::string& scene : missed) std::cout << ' ' << scene;
        std::cout << '\n';
    }
    std::cout << runs - failures << " passed, " << failures << " failed" << std::endl;
    // A failed run always gives 1. Missed scenes do so only with --all-scenes, since a short
    // session may well not reach them all.
    return failures > 0 || (s.allScenes && !missed.empty()) ? 1 : 0;
}
