// SPDX-License-Identifier: MIT
#include "hosts/sim/options.h"

namespace sim {
namespace {

// Turns the simulator's command line into a SimOptions, starting from the defaults and overwriting
// what is given. Each argument is either the script's name or an option, and options check their
// values as they are read, so a bad one stops the parse at once. Rules that involve two settings
// wait until all arguments are seen.
constexpr int kMaxFps = 1000;

}  // namespace

// The folder is fixed at compile time by a macro, so it does not follow the program if that is
// moved.
std::filesystem::path builtAssetFolder() {
    return LINTLEAF_SIM_DEFAULT_ASSETS;
}

std::string usage() {
    return "usage: lintleaf-sim [--seed N] [--surface WxH] [--fps N] [--assets DIR]\n"
           "                    [--defaults FILE] [--analytics URL] [--no-banner] [--test-app]\n"
           "                    [--follow] [SCRIPT | -]\n"
           "       lintleaf-sim --facts\n";
}

SimOptions parseOptions(const std::vector<std::string_view>& args) {
    SimOptions options;
    OptionReader reader(args);
    bool haveScript = false;
    bool optionsEnded = false;
    // Counts "-" as a script too, so "-" followed by a file name is refused although "-" is also
    // the default.
    auto setScript = [&](std::string_view script) {
        if (haveScript) throw OptionError("more than one script ('" + std::string(script) + "')");
        options.script = std::string(script);
        haveScript = true;
    };
    while (reader.more()) {
        const std::string_view arg = reader.next();
        // A lone "-" means standard input and must be caught before the option tests. After "--"
        // everything is a script name, so "-- --odd" runs a file called "--odd".
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            setScript(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::string_view name = reader.name();
        if (name == "--help" || name == "-h") {
            // Parsing goes on after this, so a bad option later in the line is still reported
            // instead of the help.
            options.help = true;
        } else if (name == "--no-banner") {
            reader.flag();
            options.bannerReport = false;
        } else if (name == "--test-app") {
            options.testApp = reader.flag();
        } else if (name == "--facts") {
            options.facts = reader.flag();
        } else if (name == "--follow") {
            options.follow = reader.flag();
        } else if (name == "--seed") {
            const std::string_view v = reader.value();
            if (!parseWholeNumber(v, options.seed)) badValue(name, v, "a whole number from 0 up");
        } else if (name == "--fps") {
            const std::string_view v = reader.value();
            // Accepts 1 and 1000, refuses 0 and 1001. At 1000 each frame has its own millisecond
            // in the trace; above that, neighbouring frames would share one. The message spells
            // the limit out, so change it together with kMaxFps.
            if (!parseWholeNumber(v, options.fps) || options.fps < 1 || options.fps > kMaxFps)
                badValue(name, v, "a frame rate from 1 to 1000");
        } else if (name == "--surface") {
            const std::string_view v = reader.value();
            if (!parseSize(v, options.surfaceWidth, options.surfaceHeight))
                badValue(name, v, "a surface size WxH in pixels (each from 1 to 16384)");
        } else if (name == "--assets") {
            const std::string_view v = reader.value();
            if (!isFolder(v)) badValue(name, v, "a folder");
            options.assets = v;
        } else if (name == "--defaults") {
            const std::string_view v = reader.value();
            if (!isFileInExistingFolder(v)) badValue(name, v, "a file in an existing folder");
            options.defaults = v;
        } else if (name == "--analytics") {
            const std::string_view v = reader.value();
            if (!isHttpUrl(v)) badValue(name, v, "an http:// or https:// URL");
            options.analyticsUrl = std::string(v);
        } else {
            throw OptionError("unknown option '" + std::string(name) + "'");
        }
    }
    // Checked after the loop because --follow may stand before or after the script name. An
    // explicit "-" passes.
    if (options.follow && options.script != "-")
        throw OptionError("--follow reads its script from standard input, not '" + options.script +
                          "'");
    return options;
}

}  // namespace sim
