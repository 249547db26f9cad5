// SPDX-License-Identifier: MIT
#include "hosts/desktop/options.h"

#include <algorithm>
#include <cstdlib>

namespace desktop {

// Turns the command line into DesktopOptions and writes the help text and the manual page. Both
// texts are built from the same two tables, kOptionDocs and kInputDocs, which usage() lays out in
// columns and manPage() escapes for troff. parseOptions() does not read the tables: it compares
// names with its own literals, so a new option needs a row here and a branch there. An unknown
// option or a conflicting pair throws OptionError, which main() answers with the usage text and
// status 2.
const std::vector<OptionDoc> kOptionDocs = {
    {"--size", "WxH",
     "the window's size to start with, each side from 1 to 16384 and cut to what the screen "
     "holds (else the size it had when the game last ended; 1024x768 the first time)"},
    {"--fullscreen", "", "start in full screen"},
    {"--windowed", "", "start in a window (else as the game last ended)"},
    {"--assets", "DIR", "the asset folder (else the installed one, or the build's pack)"},
    {"--defaults", "FILE", "the settings file (else UserDefault.xml in the settings folder)"},
    {"--analytics", "URL",
     "the analytics collection endpoint, http:// or https:// (without it no hit leaves the "
     "machine)"},
    {"--seed", "N", "the random source, a whole number (a new one each launch; 1 with --autoplay)"},
    {"--mute", "", "no sound device: the game plays silently"},
    {"--autoplay", "SCRIPT",
     "play a simulator script in the window in real time, then end; the person's input is ignored"},
    {"--screenshot", "FILE",
     "with --autoplay: write the last frame as PNG when the script ends (the first frame when it "
     "ends before one was drawn)"},
    {"--help", "", "print this help and end"},
    {"--version", "", "print the version and end"},
};

// usage() and manPage() both print these rows in this order. The widest left entry sets the column
// in the help text, so a longer one narrows the room for every explanation.
const std::vector<InputDoc> kInputDocs = {
    {"left mouse button", "a finger on the game: hold, move, let go"},
    {"fingers on a touch screen", "one finger each"},
    {"Escape, the Android back key", "the back key; on the first screens it quits"},
    {"F11, Alt+Enter", "full screen on and off"},
    {"resizing the window", "stretches the game over it"},
    {"leaving or minimising the window", "pauses the game and its sound"},
    {"closing the window, Ctrl+C, SIGTERM", "ends the game, its settings saved"},
};

namespace {

// Counts the whole line; table() takes the indent off to get the width of the right column.
constexpr std::size_t kHelpWidth = 100;

// An option without a value has "" there, not null, because the first character is read to tell
// the two apart. manPage() makes the same test.
std::string optionWithValue(const OptionDoc& o) {
    return *o.value ? std::string(o.name) + " " + o.value : std::string(o.name);
}

// `text` in lines of at most `width` characters, each after `indent` spaces but the first.
std::string wrapped(std::string_view text, std::size_t indent, std::size_t width) {
    std::string out, line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(at, end - at);
        // The 1 is the space before the word. At width 10, "wash them" takes 4 + 1 + 4 = 9 and
        // fits, while adding "now" would make 13 and starts a new line. A word longer than the
        // width is not split; it gets a line of its own and sticks out.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n" + std::string(indent, ' ');
            line.clear();
        }
        line += line.empty() ? std::string(word) : " " + std::string(word);
        at = end + 1;
    }
    // The last line is still unwritten when the loop ends. Empty text gives just the line break,
    // so a table row is closed either way.
    return out + line + "\n";
}

// A table of two columns: the left one padded to the widest entry.
template <class Row, class Left, class Right>
std::string table(const std::vector<Row>& rows, Left left, Right right) {
    std::size_t column = 0;
    for (const Row& r : rows) column = std::max(column, left(r).size());
    // Two spaces before the left column and two after it. The widest option, "--autoplay SCRIPT",
    // has 17 characters, so explanations start after 21 and get 100 - 21 = 79.
    const std::size_t indent = 2 + column + 2;
    std::string out;
    for (const Row& r : rows) {
        const std::string l = left(r);
        // The subtraction is unsigned and cannot wrap, since `column` is the largest size `left`
        // gave over these same rows; `left` must therefore return the same text both times. The
        // floor of 40 keeps the right column readable, and the subtraction under it from wrapping,
        // only while the indent stays within kHelpWidth.
        out += "  " + l + std::string(column - l.size() + 2, ' ') +
               wrapped(right(r), indent, std::max<std::size_t>(40, kHelpWidth - indent));
    }
    return out;
}

// Text for troff: a leading dot or quote would be read as a request, a backslash as an escape,
// and a hyphen in an option's name must stay a minus sign.
std::string troff(std::string_view text) {
    std::string out;
    // One pass over the input, so the backslashes added here are not escaped again: "--size"
    // becomes "\-\-size".
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // "\&" prints nothing but takes the first place on the line, so the dot or quote after it is
    // plain text. Only the start of the text is guarded, which means each text must be a single
    // line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

std::string usage() {
    std::string out =
        "usage: lintleaf [OPTION...]\n"
        "Lintleaf, a children's laundry game: sort, wash, hang and iron the clothes.\n\n"
        "Options:\n";
    // The two tables are measured apart, so their right columns do not line up with each other.
    out += table(kOptionDocs, optionWithValue, [](const OptionDoc& o) { return o.text; });
    out += "\nInputs:\n";
    out += table(
        kInputDocs, [](const InputDoc& i) { return std::string(i.input); },
        [](const InputDoc& i) { return i.text; });
    // The same paths are written out again in manPage(); change both together.
    out +=
        "\nThe settings and the window's last size and state are kept in\n"
        "$XDG_CONFIG_HOME/lintleaf/UserDefault.xml (else ~/.config/lintleaf/UserDefault.xml).\n";
    return out;
}

std::string manPage(std::string_view version) {
    std::string out =
        ".TH LINTLEAF 6 \"\" \"lintleaf " + troff(version) +
        "\" \"Games\"\n"
        ".SH NAME\n"
        "lintleaf \\- a children's laundry game\n"
        ".SH SYNOPSIS\n"
        ".B lintleaf\n"
        "[\\fIOPTION\\fR...]\n"
        ".SH DESCRIPTION\n"
        "Sort a basket of dirty clothes, wash them in a machine or soak and scrub them "
        "by hand, hang them on the line and iron them. Every screen is played with "
        "the mouse (or a finger on a touch screen): drag the clothes, press the "
        "buttons, rub and scrub.\n"
        ".SH OPTIONS\n";
    // .BI sets its arguments in bold and italics by turns and joins them without a space, which is
    // why the space before the value sits inside the quoted name.
    for (const OptionDoc& o : kOptionDocs) {
        // An option in bold, the name of its value in italics.
        out += *o.value ? ".TP\n.BI \"" + troff(o.name) + " \" " + troff(o.value) + "\n"
                        : ".TP\n.B " + troff(o.name) + "\n";
        out += troff(o.text) + "\n";
    }
    out += ".SH INPUT\n";
    for (const InputDoc& i : kInputDocs)
        out += ".TP\n" + troff(i.input) + "\n" + troff(i.text) + "\n";
    // Already troff, so it must not go through troff(), which would print its font switches as
    // text. The status numbers repeat the constants in main.cpp by hand.
    out +=
        ".SH FILES\n"
        ".TP\n"
        ".I $XDG_CONFIG_HOME/lintleaf/UserDefault.xml\n"
        "(else \\fI~/.config/lintleaf/UserDefault.xml\\fR) the settings and the window's last "
        "size and full-screen state. A file that cannot be read is kept aside and the game starts "
        "with its defaults; when the folder cannot be written the game plays on and saves "
        "nothing.\n"
        ".SH EXIT STATUS\n"
        "0 when the game ended, 2 for a bad command line or script, 3 when there is no display "
        "to play on, 1 for a fault.\n";
    return out;
}

// Reads the arguments from left to right, a repeated value option replacing the earlier one. Help
// and version do not end the loop, so a bad argument after them is still an error.
DesktopOptions parseOptions(const std::vector<std::string_view>& args) {
    DesktopOptions options;
    sim::OptionReader reader(args);
    while (reader.more()) {
        const std::string_view arg = reader.next();
        // Refuses stray words and single-dash forms before they are looked up as names; "-h" is
        // the one short option.
        if (!arg.starts_with("--") && arg != "-h")
            throw OptionError("unexpected argument '" + std::string(arg) + "'");
        const std::string_view name = reader.name();
        if (name == "--help" || name == "-h") {
            options.help = reader.flag();
        } else if (name == "--version") {
            options.version = reader.flag();
        } else if (name == "--fullscreen" || name == "--windowed") {
            const bool fullscreen = name == "--fullscreen";
            reader.flag();
            // Unset means neither was given, which is why the mode is an optional. Repeating the
            // same one is allowed; only the opposite one throws, in either order.
            if (options.fullscreen && *options.fullscreen != fullscreen)
                throw OptionError("--fullscreen and --windowed cannot both be given");
            options.fullscreen = fullscreen;
        } else if (name == "--mute") {
            options.mute = reader.flag();
        } else if (name == "--size") {
            const std::string_view v = reader.value();
            if (!sim::parseSize(v, options.width, options.height))
                sim::badValue(name, v, "a window size WxH (each from 1 to 16384)");
            options.sizeGiven = true;
        } else if (name == "--seed") {
            const std::string_view v = reader.value();
            // Parsed into a local so that `seed` stays unset unless the option was given; main()
            // then picks 1 with --autoplay and a random seed without it.
            std::uint64_t seed = 0;
            if (!sim::parseWholeNumber(v, seed)) sim::badValue(name, v, "a whole number from 0 up");
            options.seed = seed;
        } else if (name == "--assets") {
            const std::string_view v = reader.value();
            if (!sim::isFolder(v)) sim::badValue(name, v, "a folder");
            options.assets = v;
        } else if (name == "--defaults") {
            const std::string_view v = reader.value();
            if (!sim::isFileInExistingFolder(v))
                sim::badValue(name, v, "a file in an existing folder");
            options.defaults = v;
        } else if (name == "--analytics") {
            const std::string_view v = reader.value();
            if (!sim::isHttpUrl(v)) sim::badValue(name, v, "an http:// or https:// URL");
            options.analyticsUrl = std::string(v);
        } else if (name == "--autoplay") {
            const std::string_view v = reader.value();
            // With an error code, a path that cannot be examined counts as no script file instead
            // of throwing filesystem_error, which main() would report as a fault.
            std::error_code ec;
            if (v.empty() || !std::filesystem::is_regular_file(v, ec))
                sim::badValue(name, v, "a script file");
            options.autoplay = v;
        } else if (name == "--screenshot") {
            const std::string_view v = reader.value();
            if (!sim::isFileInExistingFolder(v))
                sim::badValue(name, v, "a file in an existing folder");
            options.screenshot = v;
        } else {
            throw OptionError("unknown option '" + std::string(name) + "'");
        }
    }
    // Checked after the loop, so --screenshot may come before --autoplay.
    if (!options.screenshot.empty() && options.autoplay.empty())
        throw OptionError("--screenshot needs --autoplay: it is taken when the script ends");
    return options;
}

}  // namespace desktop
