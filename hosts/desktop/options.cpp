#include "hosts/desktop/options.h"

#include <charconv>
#include <cstdlib>

namespace desktop {
namespace {

constexpr int kMaxSide = 16384;

template <class T>
bool parseInteger(std::string_view text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

[[noreturn]] void bad(std::string_view option, std::string_view value, std::string_view want) {
    throw OptionError(std::string(option) + ": '" + std::string(value) + "' is not " +
                      std::string(want));
}

bool isFileInExistingFolder(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    return !file.empty() && !file.filename().empty() && !std::filesystem::is_directory(file, ec) &&
           std::filesystem::is_directory(folder, ec);
}

}  // namespace

std::string usage() {
    return "usage: lintleaf [--size WxH] [--assets DIR] [--defaults FILE] [--analytics URL]\n"
           "                [--seed N] [--mute] [--autoplay SCRIPT [--screenshot FILE]]\n"
           "Mouse: one finger. Esc or the Android back key: back. Closing the window ends it.\n";
}

DesktopOptions parseOptions(const std::vector<std::string_view>& args) {
    DesktopOptions options;
    std::size_t next = 0;
    while (next < args.size()) {
        const std::string_view arg = args[next++];
        if (!arg.starts_with("--") && arg != "-h")
            throw OptionError("unexpected argument '" + std::string(arg) + "'");
        // "--name value" and "--name=value" both work.
        const std::size_t eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        auto value = [&]() -> std::string_view {
            if (eq != std::string_view::npos) return arg.substr(eq + 1);
            if (next >= args.size()) throw OptionError(std::string(name) + " needs a value");
            return args[next++];
        };
        auto flag = [&]() {
            if (eq != std::string_view::npos)
                throw OptionError(std::string(name) + " takes no value");
            return true;
        };
        if (name == "--help" || name == "-h") {
            options.help = flag();
        } else if (name == "--mute") {
            options.mute = flag();
        } else if (name == "--size") {
            const std::string_view v = value();
            const std::size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string_view::npos || !parseInteger(v.substr(0, x), w) ||
                !parseInteger(v.substr(x + 1), h) || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
                bad(name, v, "a window size WxH (each from 1 to 16384)");
            options.width = w;
            options.height = h;
        } else if (name == "--seed") {
            const std::string_view v = value();
            std::uint64_t seed = 0;
            if (!parseInteger(v, seed)) bad(name, v, "a whole number from 0 up");
            options.seed = seed;
        } else if (name == "--assets") {
            const std::string_view v = value();
            std::error_code ec;
            if (v.empty() || !std::filesystem::is_directory(v, ec)) bad(name, v, "a folder");
            options.assets = v;
        } else if (name == "--defaults") {
            const std::string_view v = value();
            if (!isFileInExistingFolder(v)) bad(name, v, "a file in an existing folder");
            options.defaults = v;
        } else if (name == "--analytics") {
            const std::string_view v = value();
            const std::string_view host = v.starts_with("https://")  ? v.substr(8)
                                          : v.starts_with("http://") ? v.substr(7)
                                                                     : std::string_view();
            if (host.empty() || v.find_first_of(" \t\r\n") != std::string_view::npos)
                bad(name, v, "an http:// or https:// URL");
            options.analyticsUrl = std::string(v);
        } else if (name == "--autoplay") {
            const std::string_view v = value();
            std::error_code ec;
            if (v.empty() || !std::filesystem::is_regular_file(v, ec))
                bad(name, v, "a script file");
            options.autoplay = v;
        } else if (name == "--screenshot") {
            const std::string_view v = value();
            if (!isFileInExistingFolder(v)) bad(name, v, "a file in an existing folder");
            options.screenshot = v;
        } else {
            throw OptionError("unknown option '" + std::string(name) + "'");
        }
    }
    if (!options.screenshot.empty() && options.autoplay.empty())
        throw OptionError("--screenshot needs --autoplay: it is taken when the script ends");
    return options;
}

std::filesystem::path userDefaultsFile() {
    std::filesystem::path folder;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        folder = std::filesystem::path(data) / "lintleaf";
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        folder = std::filesystem::path(home) / ".local" / "share" / "lintleaf";
    else
        folder = std::filesystem::temp_directory_path() / "lintleaf";
    return folder / "UserDefault.xml";
}

}  // namespace desktop
