// SPDX-License-Identifier: MIT
#include "tools/randomplay/player.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>

#include "tools/randomplay/sim_process.h"

namespace randomplay {
namespace {

constexpr float kWidth = 1024, kHeight = 768;

// Values of `key=` in a node line, or empty.
std::string field(const std::string& line, const std::string& key) {
    // The space in front and the equals sign behind keep a key from matching the end of a longer
    // one.
    const std::size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size() + 2;
    // When no space follows, find gives npos, and the length is still far beyond the line, so
    // substr runs to its end.
    return line.substr(start, line.find(' ', start) - start);
}

std::vector<float> numbers(const std::string& text) {
    std::vector<float> out;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        try {
            out.push_back(std::stof(part));
        } catch (const std::exception&) {
            // A part that is no number still takes its place as 0, so the caller's test for four
            // box values counts the parts and not their quality.
            out.push_back(0);
        }
    }
    return out;
}

std::string num(float v, int decimals = 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(v));
    return text;
}

// Log lines that only a fault writes: a file the pack should have, a frame or particle the game
// asks for and does not get, a texture the renderer refuses.
constexpr std::array kFaultLogs = {
    "cannot ",         "unusable", "not drawn", "Invalid spriteFrameName",
    "not implemented", "no such",  "failed to", "error:"};

// Odd banner reports a Java side might send.
constexpr std::array kBanners = {"99",  "49",         "0",          "-1",          "100",
                                 "150", "1677721600", "2147483647", "-2147483648", "99999999999",
                                 "abc", " 7",         "12.5",       "+80"};

}  // namespace

std::vector<Target> parseSnapshot(const std::vector<std::string>& lines) {
    std::vector<Target> nodes;
    std::set<std::string> hidden;  // paths of nodes not shown, so their children are not either
    for (const std::string& line : lines) {
        // The lines hold all that the simulator printed since the last sync, so log and scene
        // lines come through here too and are passed over.
        if (!line.starts_with("node ")) continue;
        Target t;
        std::istringstream words(line.substr(5));
        words >> t.path >> t.type;
        // Names may contain spaces, so they are cut out by position and not read as words. In
        // "node 0.1 sprite big door pos=" the name starts at 5 + 3 + 1 + 6 + 1 = 16 and runs up to
        // " pos=".
        const std::size_t nameStart = 5 + t.path.size() + 1 + t.type.size() + 1;
        const std::size_t pos = line.find(" pos=");
        // A " pos=" before the start of the name would make the length below wrap round to a huge
        // number.
        if (pos == std::string::npos || pos < nameStart) continue;
        t.name = line.substr(nameStart, pos - nameStart);
        const std::vector<float> box = numbers(field(line, "box"));
        if (box.size() != 4) continue;
        t.x0 = box[0], t.y0 = box[1], t.x1 = box[2], t.y1 = box[3];
        // A path without its last part is the parent's: 0.3.1 belongs to 0.3. This relies on
        // parents being listed before their children.
        const std::size_t dot = t.path.rfind('.');
        const bool parentHidden =
            dot != std::string::npos && hidden.contains(t.path.substr(0, dot));
        const bool onScreen = t.x1 > 0 && t.y1 > 0 && t.x0 < kWidth && t.y0 < kHeight &&
                              t.x1 - t.x0 >= 4 && t.y1 - t.y0 >= 4;
        t.shown = !parentHidden && field(line, "visible") == "1" && field(line, "alpha") != "0" &&
                  onScreen;
        // What a hidden or transparent node holds is not seen either.
        if (parentHidden || field(line, "visible") != "1" || field(line, "alpha") == "0")
            hidden.insert(t.path);
        nodes.push_back(std::move(t));
    }
    return nodes;
}

Child::Point Child::somewhere() {
    return {between(0, kWidth), between(0, kHeight)};
}

Child::Point Child::on(const Target& t) {
    // Only the part of the box on the screen is used: one from -50 to 100 gives points from 0 to
    // 100. The target must overlap the screen, as every shown one does, or the range would be
    // reversed.
    const float x0 = std::max(t.x0, 0.0f), x1 = std::min(t.x1, kWidth);
    const float y0 = std::max(t.y0, 0.0f), y1 = std::min(t.y1, kHeight);
    return {between(x0, x1), between(y0, y1)};
}

Child::Point Child::aimed(const std::vector<const Target*>& shown, bool preferButtons) {
    // The empty test comes first, as there would be nothing to choose from below. Now and then the
    // child misses on purpose and touches any place.
    if (shown.empty() || below(10) == 0) return somewhere();
    // When the draw favours buttons but none is shown, the choice falls through to everything
    // shown, which includes the buttons at other times.
    if (preferButtons && below(3) == 0) {
        std::vector<const Target*> items;
        for (const Target* t : shown)
            if (t->type == "item") items.push_back(t);
        if (!items.empty())
            return on(*items[static_cast<std::size_t>(below(static_cast<int>(items.size())))]);
    }
    return on(*shown[static_cast<std::size_t>(below(static_cast<int>(shown.size())))]);
}

// Returns one action as one or more complete lines, each ending in a newline. playOnce sends them
// together and counts them as one event.
std::string Child::nextAction(const std::vector<Target>& screen) {
    std::vector<const Target*> shown;
    for (const Target& t : screen)
        if (t.shown && (t.type == "sprite" || t.type == "item" || t.type == "label"))
            shown.push_back(&t);
    auto at = [](Point p) { return num(p.x) + " " + num(p.y); };
    // Each test below gives only the upper end of its share, so their order matters. Taps get 330
    // in 1000, drags the next 200 and rubbing the next 90; what is left after 930 is taps at any
    // place.
    const int roll = below(1000);
    if (roll < 330) return "tap " + at(aimed(shown, true)) + "\n";
    if (roll < 530) {  // a drag, often from one thing to another
        const Point from = aimed(shown, false);
        const Point to = below(2) ? aimed(shown, false) : somewhere();
        return "drag " + at(from) + " " + at(to) + " " + std::to_string(3 + below(28)) + "\n";
    }
    if (roll < 620) {  // rubbing back and forth on something
        const Point from = aimed(shown, false);
        std::string lines = "down " + at(from) + "\n";
        for (int i = 0, n = 1 + below(6); i < n; ++i) {
            // Every stroke starts again from the same point and strays at most 80 across and 60
            // down, held within the screen. The finger is lifted where it first went down.
            const Point a = {std::clamp(from.x + between(-80, 80), 0.0f, kWidth),
                             std::clamp(from.y + between(-60, 60), 0.0f, kHeight)};
            lines +=
                "stroke " + at(from) + " " + at(a) + " " + std::to_string(5 + below(40)) + "\n";
        }
        return lines + "up " + at(from) + "\n";
    }
    if (roll < 680) {  // a long press
        const Point p = aimed(shown, false);
        return "down " + at(p) + "\nwait " + num(between(0.5f, 2.5f), 1) + "\nup " + at(p) + "\n";
    }
    if (roll < 730) {  // two fingers at once
        const Point a = aimed(shown, false), b = aimed(shown, false);
        std::string lines = "down " + at(a) + " 0\ndown " + at(b) + " 1\n";
        for (int i = 0, n = below(6); i < n; ++i) {
            lines += "move " + at(somewhere()) + " " + std::to_string(below(2)) + "\n";
        }
        // The fingers come up in either order, so the game also meets the case where the first
        // finger down is the last one left.
        if (below(2)) return lines + "up " + at(b) + " 1\nup " + at(a) + " 0\n";
        return lines + "up " + at(a) + " 0\nup " + at(b) + " 1\n";
    }
    if (roll < 745) {  // a finger put down and never lifted
        // Finger 5 is none of the numbers used by the two-finger gesture, so it stays down while
        // other actions go on. Once it is down, this branch can only move it.
        if (fingerLeftDown_) return "move " + at(somewhere()) + " 5\n";
        fingerLeftDown_ = true;
        return "down " + at(aimed(shown, false)) + " 5\n";
    }
    if (roll < 820) return "wait " + num(between(0.1f, 1), 1) + "\n";
    if (roll < 850) return "wait " + num(between(2, 9), 1) + "\n";
    if (roll < 870) return "back\n";
    if (roll < 890)
        return std::string("banner ") +
               kBanners[static_cast<std::size_t>(below(static_cast<int>(kBanners.size())))] + "\n";
    // Both halves are in one action, so the child never leaves the game in the background for its
    // next action.
    if (roll < 910) return "background\nwait " + num(between(0, 2), 1) + "\nforeground\n";
    if (roll < 920) return "surface-recreated\n";
    if (roll < 930) return below(2) ? "ad-available\n" : "ad-shown\n";
    return "tap " + at(somewhere()) + "\n";
}

const char* verdictName(Verdict v) {
    switch (v) {
        case Verdict::Ok:
            return "ok";
        case Verdict::Crash:
            return "crash";
        case Verdict::Sanitizer:
            return "sanitizer report";
        case Verdict::Hang:
            return "hang";
        case Verdict::ExitCode:
            return "exit code";
        case Verdict::ErrorLines:
            return "error lines";
    }
    return "?";
}

// The order of the tests decides the verdict. A sanitizer report usually ends the program with a
// bad status or a signal as well, so it is looked for first and not filed as a plain crash or exit
// code.
Outcome judge(bool hung, int exitCode, int signal, const std::string& stderrText,
              const std::vector<std::string>& trace) {
    auto firstLine = [](const std::string& text, const std::string& near) {
        std::size_t at = near.empty() ? 0 : text.find(near);
        if (at == std::string::npos) at = 0;
        // Steps back to the newline before the mark, so that the whole line is returned and not
        // just the part from the mark on. An empty mark gives the first line of the text.
        const std::size_t start = text.rfind('\n', at);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        return text.substr(from, text.find('\n', from) - from);
    };
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "runtime error:", "ERROR: UndefinedBehaviorSanitizer"}) {
        if (stderrText.find(mark) != std::string::npos)
            return {Verdict::Sanitizer, firstLine(stderrText, mark)};
    }
    if (hung) return {Verdict::Hang, "no answer in time"};
    if (signal != 0) return {Verdict::Crash, "signal " + std::to_string(signal)};
    if (exitCode != 0) {
        return {Verdict::ExitCode,
                "exit status " + std::to_string(exitCode) + ": " + firstLine(stderrText, "")};
    }
    // Anything written to stderr fails the run, even when the exit status is 0.
    if (!stderrText.empty()) return {Verdict::ErrorLines, firstLine(stderrText, "")};
    for (const std::string& line : trace) {
        const std::size_t log = line.find(" log ");
        // Only lines with nothing but digits before " log " count. In "120 log cannot open" both
        // positions are 3; a line with other words in front gives different ones and is skipped.
        if (log == std::string::npos || line.find_first_not_of("0123456789") != log) continue;
        for (const char* mark : kFaultLogs)
            if (line.find(mark, log) != std::string::npos) return {Verdict::ErrorLines, line};
    }
    return {};
}

namespace {

// The follow flag is for playOnce, which answers the simulator step by step. replay and
// learnScenes send a whole script and leave it out.
std::vector<std::string> simCommand(const PlayOptions& options, std::uint64_t seed, bool follow) {
    std::vector<std::string> argv{options.sim, "--seed", std::to_string(seed)};
    argv.insert(argv.end(), options.simArgs.begin(), options.simArgs.end());
    if (follow) argv.push_back("--follow");
    argv.push_back("-");
    return argv;
}

// The scene a trace line says was entered, or empty.
std::string sceneOf(const std::string& line) {
    const std::size_t at = line.find(" scene ");
    // For "45 scene RopeView" both positions are 2, and the name starts 7 characters later, at 9.
    if (at != std::string::npos && line.find_first_not_of("0123456789") == at)
        return line.substr(at + 7);
    return {};
}

void noteScenes(const std::vector<std::string>& lines, std::set<std::string>& scenes) {
    for (const std::string& line : lines)
        if (std::string scene = sceneOf(line); !scene.empty()) scenes.insert(std::move(scene));
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The reverse of splitLines, except that a last line without a newline gains one.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

bool isBlankOrComment(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string_view::npos || line[first] == '#';
}

// The scene running after `lines`, given the one before them.
std::string lastScene(const std::vector<std::string>& lines, std::string scene) {
    for (const std::string& line : lines)
        if (const std::string entered = sceneOf(line); !entered.empty()) scene = entered;
    return scene;
}

}  // namespace

WholeScript readWholeScript(const std::string& name, const std::string& text) {
    WholeScript script;
    script.name = name;
    for (const std::string& line : splitLines(text)) {
        // This line is a comment too, so it must be read before the test below throws comments
        // away.
        if (line.starts_with("# args:")) {
            std::istringstream words(line.substr(7));
            for (std::string word; words >> word;)
                if (word == "--seed") words >> script.seed;
        }
        if (isBlankOrComment(line)) continue;
        std::istringstream words(line);
        std::string command;
        words >> command;
        // learnScenes puts its own state command after each command and counts the answers, so one
        // left in the script would shift every scene that follows.
        if (command == "snapshot" || command == "state") continue;
        // Cuts off a comment at the end of the line. Each entry is one command with its newline,
        // so a cut can be given as a number of entries.
        script.commands.push_back(line.substr(0, line.find('#')) + "\n");
    }
    return script;
}

std::vector<std::string> scenesAfterEachCommand(const std::vector<std::string>& trace,
                                                std::size_t commands) {
    std::vector<std::string> after;
    std::string scene;
    for (const std::string& line : trace) {
        if (line.starts_with("state ")) {
            // Each state line answers the marker after one command, so the scene entered last is
            // the one that command left running. It is empty while no scene has been entered. A
            // trace that ends early gives a shorter list, which learnScenes takes as a failure.
            after.push_back(scene);
            if (after.size() == commands) break;
        } else if (std::string entered = sceneOf(line); !entered.empty()) {
            scene = std::move(entered);
        }
    }
    return after;
}

bool learnScenes(const PlayOptions& options, WholeScript& script, std::string& error) {
    std::string marked;
    for (const std::string& command : script.commands) marked += command + "state\n";
    std::vector<std::string> trace;
    // The whole script runs in one go under a single patience, which is why it gets at least 120
    // seconds here.
    const ProcessEnd end =
        runScript(simCommand(options, script.seed, false), marked,
                  std::max(options.patience, std::chrono::milliseconds(120'000)), trace);
    script.sceneAfter = scenesAfterEachCommand(trace, script.commands.size());
    // The exit status alone is not enough: the list must also have one scene per command, because
    // loadStarts turns each entry into a place to start.
    if (end.exitCode == 0 && script.sceneAfter.size() == script.commands.size()) return true;
    error = end.hung ? "no answer in time" : "exit status " + std::to_string(end.exitCode);
    if (!end.stderrText.empty())
        error += ": " + end.stderrText.substr(0, end.stderrText.find('\n'));
    return false;
}

std::string Start::prefix() const {
    std::string text;
    if (script)
        for (std::size_t i = 0; i < cut && i < script->commands.size(); ++i)
            text += script->commands[i];
    return text;
}

std::string Start::label() const {
    return script ? script->name + ":" + std::to_string(cut) : "fresh";
}

RunReport playOnce(const PlayOptions& options, std::uint64_t seed, const Start& start) {
    RunReport report;
    report.seed = seed;
    report.start = start;
    // A start script is replayed with its own seed, so that the game goes the way the script was
    // made for. The child keeps the run's seed, so two runs from one cut still play differently.
    report.simSeed = start.script ? start.script->seed : seed;
    Child child(seed);
    SimProcess sim(simCommand(options, report.simSeed, true), options.patience);
    std::vector<std::string> trace, lines;
    bool alive = sim.sync(lines);
    // The start's commands go in a batch at a time: a pipe holds only so much unread input.
    for (std::size_t i = 0; alive && start.script && i < start.cut; i += 64) {
        std::string batch;
        for (std::size_t j = i; j < std::min(start.cut, i + 64); ++j)
            batch += start.script->commands[j];
        report.script += batch;
        // Lines move to the trace before they are cleared, here and below, so that judge sees the
        // whole output in order.
        trace.insert(trace.end(), lines.begin(), lines.end());
        lines.clear();
        alive = sim.send(batch) && sim.sync(lines);
    }
    // The scenes the child plays in: the one it starts in and those it reaches.
    const std::string first = lastScene(lines, lastScene(trace, ""));
    if (!first.empty()) report.scenes.insert(first);
    bool startLines = start.script != nullptr;  // scenes the start passed through, not the child
    for (int i = 0; alive && i < options.actions; ++i) {
        const std::vector<Target> screen = parseSnapshot(lines);
        if (!startLines) noteScenes(lines, report.scenes);
        startLines = false;
        trace.insert(trace.end(), lines.begin(), lines.end());
        lines.clear();
        const std::string action = child.nextAction(screen);
        // Recorded before it is sent, so an action that brings the simulator down is still in the
        // script.
        report.script += action;
        ++report.events;
        alive = sim.send(action) && sim.sync(lines);
    }
    noteScenes(lines, report.scenes);
    trace.insert(trace.end(), lines.begin(), lines.end());
    lines.clear();
    // Reached however the play ended. A simulator that stopped answering only ends the loops
    // above, and its fate is judged from what finish returns.
    const ProcessEnd end = sim.finish(lines);
    noteScenes(lines, report.scenes);
    trace.insert(trace.end(), lines.begin(), lines.end());
    report.outcome = judge(end.hung, end.exitCode, end.signal, end.stderrText, trace);
    if (report.outcome.verdict != Verdict::Ok)
        report.minimised = minimise(options, report.simSeed, report.script, report.outcome.verdict);
    return report;
}

// Plays the script in one batch instead of step by step, and judges it by the same rules as
// playOnce.
Outcome replay(const PlayOptions& options, std::uint64_t seed, const std::string& script) {
    std::vector<std::string> trace;
    const ProcessEnd end =
        runScript(simCommand(options, seed, false), script, options.patience, trace);
    return judge(end.hung, end.exitCode, end.signal, end.stderrText, trace);
}

std::string minimise(const PlayOptions& options, std::uint64_t seed, const std::string& script,
                     Verdict verdict) {
    // The budget is checked between replays, so the last one may run past it. When it is spent,
    // the shortest script found so far is returned.
    const auto giveUp = std::chrono::steady_clock::now() + options.minimiseBudget;
    std::vector<std::string> lines = splitLines(script);
    // A replay must fail the same way; a hang or a crash found only in follow mode is kept whole.
    if (replay(options, seed, script).verdict != verdict) return script;
    std::size_t chunks = 2;
    while (lines.size() >= 2 && std::chrono::steady_clock::now() < giveUp) {
        // Rounded up, so the pieces always cover every line: 10 lines in 4 chunks give pieces of
        // 3, 3, 3 and 1.
        const std::size_t size = (lines.size() + chunks - 1) / chunks;
        bool removed = false;
        for (std::size_t start = 0;
             start < lines.size() && std::chrono::steady_clock::now() < giveUp; start += size) {
            // Tries the script without one piece. If it still fails with the same verdict, that
            // piece was not needed; the detail text may differ.
            std::vector<std::string> rest(lines.begin(), lines.begin() + static_cast<long>(start));
            rest.insert(rest.end(),
                        lines.begin() + static_cast<long>(std::min(start + size, lines.size())),
                        lines.end());
            if (replay(options, seed, joinLines(rest)).verdict == verdict) {
                lines = std::move(rest);
                // One piece is gone, so one chunk fewer keeps the pieces about the same size. The
                // pass then starts over, because the positions no longer fit the shorter script.
                chunks = std::max<std::size_t>(chunks - 1, 2);
                removed = true;
                break;
            }
        }
        if (!removed) {
            // Single lines are the smallest pieces, so there is nothing finer to try.
            if (size == 1) break;
            // Halves the pieces: 8 lines that all matter are tried in pieces of 4, then 2, then 1.
            // The cap stops the chunks from outnumbering the lines.
            chunks = std::min(chunks * 2, lines.size());
        }
    }
    return joinLines(lines);
}

}  // namespace randomplay
