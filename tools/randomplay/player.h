// SPDX-License-Identifier: MIT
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

// A whole-game script (tests/e2e/whole_*.sim) as a source of places to start a run from: its
// commands, the random start it was written with, and the scene running after each command.
struct WholeScript {
    std::string name;
    std::uint64_t seed = 1;
    std::vector<std::string> commands;  // each ending in \n; comments, snapshot and state left out
    std::vector<std::string> sceneAfter;
};

// The commands of a script (comments, blank lines, `snapshot` and `state` left out) and the
// random start its "# args: --seed N" line names (else 1).
WholeScript readWholeScript(const std::string& name, const std::string& text);
// The scene running after each of `commands` commands, from the trace of a run that gave every
// command followed by a `state` line.
std::vector<std::string> scenesAfterEachCommand(const std::vector<std::string>& trace,
                                                std::size_t commands);
// Plays the script once with a `state` after each command to learn its scenes. False (and a
// reason) when the simulator did not play it through.
bool learnScenes(const PlayOptions& options, WholeScript& script, std::string& error);

// Where a run starts: fresh, or after the first `cut` commands of a whole-game script, played
// with that script's seed, so that the child begins deep inside a scene.
struct Start {
    const WholeScript* script = nullptr;  // null: a fresh start
    std::size_t cut = 0;
    std::string prefix() const;  // the commands played before the child
    std::string label() const;   // "NAME:COMMAND", or "fresh"
};

struct RunReport {
    std::uint64_t seed = 0;     // the child's
    std::uint64_t simSeed = 0;  // the simulator's: the start's script's, else the child's
    Start start;
    int events = 0;                // actions given
    std::set<std::string> scenes;  // the scenes the child played in
    Outcome outcome;
    std::string script;  // everything given (the start's prefix first), `snapshot`/`state` left out
    std::string minimised;  // for a failing run: the shortest script found that fails the same way
};

// One seeded run from `start`, the child choosing each action from the last snapshot.
RunReport playOnce(const PlayOptions& options, std::uint64_t seed, const Start& start = {});

// Replays a script from a fresh start and judges it.
Outcome replay(const PlayOptions& options, std::uint64_t seed, const std::string& script);

// Removes lines from a failing script while it still fails with the same verdict (delta
// debugging over lines), within the budget.
std::string minimise(const PlayOptions& options, std::uint64_t seed, const std::string& script,
                     Verdict verdict);

}  // namespace randomplay
