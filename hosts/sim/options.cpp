#include "hosts/sim/options.h"

#include <charconv>

namespace sim {
namespace {

constexpr int kMaxSurfaceSide = 16384;
constexpr int kMaxFps = 1000;

template <class T>
bool parseInteger(std::string_view text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

[[noreturn]] void bad(std::string_view option, std::string_view value, std::string_view want) {
    throw OptionError(std::string(option) + ": '" + std::string(value) + "' is not " +
                      std::string(want));
}

}  // namespace

std::filesystem::path builtAssetFolder() {
    return LINTLEAF_SIM_DEFAULT_ASSETS;
}

std::string usage() {
    return "usage: lintleaf-sim [--seed N] [--surface WxH] [--fps N] [--assets DIR]\n"
           "                    [--defaults FILE] [--analytics URL] [--no-banner] [--test-app]\n"
           "                    [SCRIPT | -]\n";
}

SimOptions parseOptions(const std::vector<std::string_view>& args) {
    SimOptions options;
    std::size_t next = 0;
    bool haveScript = false;
    bool optionsEnded = false;
    auto setScript = [&](std::string_view script) {
        if (haveScript) throw OptionError("more than one script ('" + std::string(script) + "')");
        options.script = std::string(script);
        haveScript = true;
    };
    while (next < args.size()) {
        const std::string_view arg = args[next++];
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            setScript(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name value" and "--name=value" both work.
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        auto value = [&]() -> std::string_view {
            if (eq != std::string_view::npos) return arg.substr(eq + 1);
            if (next >= args.size()) throw OptionError(std::string(name) + " needs a value");
            return args[next++];
        };
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--no-banner") {
            if (eq != std::string_view::npos) throw OptionError("--no-banner takes no value");
            options.bannerReport = false;
        } else if (name == "--test-app") {
            if (eq != std::string_view::npos) throw OptionError("--test-app takes no value");
            options.testApp = true;
        } else if (name == "--seed") {
            std::string_view v = value();
            if (!parseInteger(v, options.seed)) bad(name, v, "a whole number from 0 up");
        } else if (name == "--fps") {
            std::string_view v = value();
            if (!parseInteger(v, options.fps) || options.fps < 1 || options.fps > kMaxFps)
                bad(name, v, "a frame rate from 1 to 1000");
        } else if (name == "--surface") {
            std::string_view v = value();
            const std::size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string_view::npos || !parseInteger(v.substr(0, x), w) ||
                !parseInteger(v.substr(x + 1), h) || w < 1 || h < 1 || w > kMaxSurfaceSide ||
                h > kMaxSurfaceSide)
                bad(name, v, "a surface size WxH in pixels (each from 1 to 16384)");
            options.surfaceWidth = w;
            options.surfaceHeight = h;
        } else if (name == "--assets") {
            std::string_view v = value();
            std::error_code ec;
            if (v.empty() || !std::filesystem::is_directory(v, ec)) bad(name, v, "a folder");
            options.assets = v;
        } else if (name == "--defaults") {
            std::string_view v = value();
            const std::filesystem::path file(v);
            std::error_code ec;
            const std::filesystem::path folder =
                file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
            if (v.empty() || std::filesystem::is_directory(file, ec) ||
                !std::filesystem::is_directory(folder, ec))
                bad(name, v, "a file in an existing folder");
            options.defaults = file;
        } else if (name == "--analytics") {
            std::string_view v = value();
            const std::string_view host = v.starts_with("https://")  ? v.substr(8)
                                          : v.starts_with("http://") ? v.substr(7)
                                                                     : std::string_view();
            if (host.empty() || v.find_first_of(" \t\r\n") != std::string_view::npos)
                bad(name, v, "an http:// or https:// URL");
            options.analyticsUrl = std::string(v);
        } else {
            throw OptionError("unknown option '" + std::string(name) + "'");
        }
    }
    return options;
}

}  // namespace sim
