#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace randomplay {

// A node of the running scene as `snapshot` prints it, with its box in design points.
struct Target {
    std::string path, type, name;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool shown = false;  // visible, with every parent, not transparent, with an area on screen
};

// The nodes of one snapshot (lines that are not `node` lines are skipped).
std::vector<Target> parseSnapshot(const std::vector<std::string>& lines);

// A small child at the screen: seeded, it mostly taps, drags, rubs and holds what it sees, now
// and then presses back, reports odd banner sizes, leaves and comes back, loses the surface, uses
// two fingers or leaves one down, and waits a little or a long while. Each action is one or more
// script lines.
class Child {
public:
    explicit Child(std::uint64_t seed) : random_(seed) {}
    std::string nextAction(const std::vector<Target>& screen);

private:
    struct Point {
        float x, y;
    };
    Point somewhere();
    Point on(const Target& t);
    Point aimed(const std::vector<const Target*>& shown, bool preferButtons);
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }

    std::mt19937_64 random_;
    bool fingerLeftDown_ = false;
};

// What became of one run.
enum class Verdict { Ok, Crash, Sanitizer, Hang, ExitCode, ErrorLines };
const char* verdictName(Verdict v);

struct Outcome {
    Verdict verdict = Verdict::Ok;
    std::string detail;  // the first line that shows it
};

// Judges a run by how the process ended, what it wrote on standard error and the trace's log
// lines that only a fault writes.
Outcome judge(bool hung, int exitCode, int signal, const std::string& stderrText,
              const std::vector<std::string>& trace);

struct PlayOptions {
    std::string sim;                             // the lintleaf-sim binary
    std::vector<std::string> simArgs;            // more arguments for it (--assets DIR, ...)
    int actions = 150;                           // per run
    std::chrono::milliseconds patience{30'000};  // for one answer of the simulator
    std::chrono::seconds minimiseBudget{60};
    std::filesystem::path keep;  // where failing runs' scripts go
};

struct RunReport {
    std::uint64_t seed = 0;
    int events = 0;  // actions given
    std::set<std::string> scenes;
    Outcome outcome;
    std::string script;     // everything given, `snapshot`/`state` left out
    std::string minimised;  // for a failing run: the shortest script found that fails the same way
};

// One seeded run from a fresh start, the child choosing each action from the last snapshot.
RunReport playOnce(const PlayOptions& options, std::uint64_t seed);

// Replays a script from a fresh start and judges it.
Outcome replay(const PlayOptions& options, std::uint64_t seed, const std::string& script);

// Removes lines from a failing script while it still fails with the same verdict (delta
// debugging over lines), within the budget.
std::string minimise(const PlayOptions& options, std::uint64_t seed, const std::string& script,
                     Verdict verdict);

}  // namespace randomplay
