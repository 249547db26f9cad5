// SPDX-License-Identifier: MIT
#include "hosts/contract/script.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "Classes/DesignSpace.h"
#include "hosts/contract/number_format.h"
#include "scenekit/base/float_chars.h"

namespace sim {
namespace {

// Turns a script's text into the list of commands a host plays, and holds the small sums for
// playing them. parseScript() cuts the text into lines, looks up each first word in kGrammar and
// gives the remainder to a LineParser, which reads arguments in the order of that row's pattern.
// The first mistake throws ScriptError with its line number, so a caller gets the whole list or
// none. Parsing works on views into the caller's text, and a command's own text is copied out.
constexpr double kMaxWaitSeconds = 86400;  // one simulated day keeps frame counts far from overflow
constexpr std::uint64_t kMaxFrames = 100'000'000;
constexpr std::uint64_t kMaxMoves = 100'000;
constexpr std::uint64_t kDefaultMoves = 10;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Argument patterns: S seconds, N frame count, P point (X Y), i optional touch id, n optional
// move count, T text to the end of the line (may be empty), F file name to the end of the line.
struct Grammar {
    std::string_view name;
    Op op;
    std::string_view pattern;
    // Shown at the end of each error message about the command, so it has to agree with the
    // pattern.
    std::string_view usage;
};

// A new command needs one row here, with a name and an Op no other row has, as parseScript()
// searches by name and opName() by Op. Optional letters belong after the required ones, because
// they take whatever word comes next, and T or F must come last, because they take the whole
// remainder.
constexpr Grammar kGrammar[] = {
    {"wait", Op::Wait, "S", "wait S"},
    {"frames", Op::Frames, "N", "frames N"},
    {"tap", Op::Tap, "P", "tap X Y"},
    {"down", Op::Down, "Pi", "down X Y [ID]"},
    {"move", Op::Move, "Pi", "move X Y [ID]"},
    {"up", Op::Up, "Pi", "up X Y [ID]"},
    {"drag", Op::Drag, "PPn", "drag X1 Y1 X2 Y2 [N]"},
    {"stroke", Op::Stroke, "PPn", "stroke X1 Y1 X2 Y2 [N]"},
    {"back", Op::Back, "", "back"},
    {"banner", Op::Banner, "T", "banner TEXT"},
    {"ad-available", Op::AdAvailable, "", "ad-available"},
    {"ad-shown", Op::AdShown, "", "ad-shown"},
    {"background", Op::Background, "", "background"},
    {"foreground", Op::Foreground, "", "foreground"},
    {"surface-recreated", Op::SurfaceRecreated, "", "surface-recreated"},
    {"snapshot", Op::Snapshot, "", "snapshot"},
    {"state", Op::State, "", "state"},
    {"shot", Op::Shot, "F", "shot FILE"},
};

// '\r' counts as space, so lines ending in CRLF parse like the others. '\n' is left out because
// parseScript() has already cut the text there.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off the first word; `rest` keeps what follows, untrimmed at its end.
std::string_view nextWord(std::string_view& rest) {
    // From " 10 20" the word is "10" and `rest` becomes " 20". With nothing but spaces left, the
    // word is empty, which callers take as the end of the line.
    rest = trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !isSpace(rest[end])) ++end;
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// Reads one line's arguments against its pattern.
class LineParser {
public:
    LineParser(int line, const Grammar& grammar, std::string_view rest)
        : line_(line), grammar_(grammar), rest_(rest) {}

    // For "drag 1 2 3 4" the pattern PPn fills `from` with (1, 2) and `to` with (3, 4); no word is
    // left for n, so the count stays at 10.
    Command parse() {
        Command command;
        command.op = grammar_.op;
        command.line = line_;
        // Set for every command, so the count means something only where the pattern has N or n,
        // or leaves n out.
        command.count = kDefaultMoves;
        int points = 0;
        for (char kind : grammar_.pattern) {
            switch (kind) {
                case 'S':
                    command.seconds = seconds();
                    break;
                case 'N':
                    command.count = count(0, kMaxFrames, "a frame count");
                    break;
                case 'P':
                    (points++ == 0 ? command.from : command.to) = point();
                    break;
                case 'i':
                    // Without an id the command keeps the default its own type gives it.
                    if (hasMore()) command.touchId = static_cast<int>(count(0, 1000, "a touch id"));
                    break;
                case 'n':
                    if (hasMore()) command.count = count(1, kMaxMoves, "a move count");
                    break;
                case 'T':
                    // Emptying rest_ keeps the check for extra arguments below from tripping over
                    // text already taken. Spaces inside the text stay.
                    command.text = std::string(trim(std::exchange(rest_, {})));
                    break;
                case 'F':
                    command.text = std::string(trim(std::exchange(rest_, {})));
                    if (command.text.empty()) fail("missing the file name");
                    break;
            }
        }
        if (hasMore()) fail("too many arguments ('" + std::string(nextWord(rest_)) + "')");
        return command;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw ScriptError(line_, std::string(grammar_.name) + ": " + what +
                                     " (usage: " + std::string(grammar_.usage) + ")");
    }

    bool hasMore() const { return !trim(rest_).empty(); }

    std::string_view word(const char* what) {
        std::string_view w = nextWord(rest_);
        if (w.empty()) fail(std::string("missing ") + what);
        return w;
    }

    // A number and the word it was written as, which messages repeat: a value printed rounded
    // could look as if it were in range.
    struct Number {
        double value;
        std::string_view text;
    };

    Number number(const char* what) {
        std::string_view w = word(what);
        double value = 0;
        auto [end, ec] = scenekit::fromChars(w.data(), w.data() + w.size(), value);
        // The number must fill the word, so "12px" fails. NaN has to be stopped here, since it
        // compares false with both bounds and would pass the range checks in seconds() and
        // point().
        if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(value))
            fail("'" + std::string(w) + "' is not " + what);
        return {value, w};
    }

    // Both bounds are included. An unsigned from_chars takes no minus sign and reports a value too
    // big for 64 bits, so "-1" and an overflow end in the same message as a number out of range.
    std::uint64_t count(std::uint64_t min, std::uint64_t max, const char* what) {
        std::string_view w = word(what);
        std::uint64_t value = 0;
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
        if (ec != std::errc() || end != w.data() + w.size() || value < min || value > max)
            fail("'" + std::string(w) + "' is not " + what + " from " + std::to_string(min) +
                 " to " + std::to_string(max));
        return value;
    }

    double seconds() {
        const Number s = number("a number of seconds");
        if (s.value < 0 || s.value > kMaxWaitSeconds)
            fail(std::string(s.text) + " s is not from 0 to " + formatNumber(kMaxWaitSeconds));
        return s.value;
    }

    scenekit::Vec2 point() {
        // Two statements fix the order of reading; as arguments of one call, x and y could be read
        // in either order.
        const Number x = number("an x coordinate");
        const Number y = number("a y coordinate");
        // A finger cannot touch outside the surface, and the surface is the whole design space.
        if (x.value < 0 || x.value > DesignSpace::kWidth || y.value < 0 ||
            y.value > DesignSpace::kHeight)
            fail("point (" + std::string(x.text) + ", " + std::string(y.text) +
                 ") is outside the design space 0.." + formatNumber(DesignSpace::kWidth) +
                 " x 0.." + formatNumber(DesignSpace::kHeight));
        return {static_cast<float>(x.value), static_cast<float>(y.value)};
    }

    int line_;
    const Grammar& grammar_;
    std::string_view rest_;
};

}  // namespace

ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}

// The view points into the static table, so it stays valid; an Op without a row gives "?".
std::string_view opName(Op op) {
    for (const Grammar& g : kGrammar)
        if (g.op == op) return g.name;
    return "?";
}

std::vector<Command> parseScript(std::string_view text) {
    std::vector<Command> commands;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it says nothing here.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // The last line may lack a newline. Adding 1 to npos would wrap to 0, remove nothing and
        // loop for ever.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Counted before blank and comment lines are skipped, so that messages give the line an
        // editor shows.
        ++lineNumber;
        // A '#' ends the line wherever it stands, even inside a banner's text or a file name.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::string_view rest = line;
        const std::string_view name = nextWord(rest);
        if (name.empty()) continue;
        const Grammar* grammar = nullptr;
        for (const Grammar& g : kGrammar)
            if (g.name == name) grammar = &g;
        // Past the start of the text a mark sticks to the first word. It is invisible in most
        // editors, so a plain "unknown command" would seem to reject a correct name.
        if (!grammar && name.starts_with(kByteOrderMark))
            throw ScriptError(lineNumber, "a byte-order mark (U+FEFF) stands before '" +
                                              std::string(name.substr(kByteOrderMark.size())) +
                                              "'; it may start the file only");
        if (!grammar) throw ScriptError(lineNumber, "unknown command '" + std::string(name) + "'");
        commands.push_back(LineParser(lineNumber, *grammar, rest).parse());
    }
    return commands;
}

// Scales each axis on its own and flips y: design y 0 lands on surfaceHeight and
// DesignSpace::kHeight on 0, while x keeps its direction.
scenekit::Vec2 designToSurface(scenekit::Vec2 design, int surfaceWidth, int surfaceHeight) {
    const auto w = static_cast<float>(surfaceWidth);
    const auto h = static_cast<float>(surfaceHeight);
    return {design.x * w / DesignSpace::kWidth,
            (DesignSpace::kHeight - design.y) * h / DesignSpace::kHeight};
}

scenekit::Vec2 strokePoint(scenekit::Vec2 from, scenekit::Vec2 to, std::uint64_t i,
                           std::uint64_t moves) {
    // Gives the end point exactly, without rounding, and also keeps `moves` of 0 from reaching the
    // division.
    if (i >= moves) return to;
    // From (0, 0) to (100, 50) in 10 moves, step 3 has t = 0.3 and gives about (30, 15).
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    return from + (to - from) * t;
}

// Rounds to the nearest frame: at 60 fps 0.7 s is 42 frames, 0.01 s is 1 and 0.005 s is none.
// `seconds` must not be negative, as the cast would turn it into a huge count; the parser refuses
// such waits.
std::uint64_t waitFrames(double seconds, int fps) {
    return static_cast<std::uint64_t>(std::llround(seconds * fps));
}

}  // namespace sim
