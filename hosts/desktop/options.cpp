#include "hosts/desktop/options.h"

#include <cstdlib>

namespace desktop {

std::string usage() {
    return "usage: lintleaf [--size WxH] [--assets DIR] [--defaults FILE] [--analytics URL]\n"
           "                [--seed N] [--mute] [--autoplay SCRIPT [--screenshot FILE]]\n"
           "Mouse: one finger. Esc or the Android back key: back. Closing the window ends it.\n";
}

DesktopOptions parseOptions(const std::vector<std::string_view>& args) {
    DesktopOptions options;
    sim::OptionReader reader(args);
    while (reader.more()) {
        const std::string_view arg = reader.next();
        if (!arg.starts_with("--") && arg != "-h")
            throw OptionError("unexpected argument '" + std::string(arg) + "'");
        const std::string_view name = reader.name();
        if (name == "--help" || name == "-h") {
            options.help = reader.flag();
        } else if (name == "--mute") {
            options.mute = reader.flag();
        } else if (name == "--size") {
            const std::string_view v = reader.value();
            if (!sim::parseSize(v, options.width, options.height))
                sim::badValue(name, v, "a window size WxH (each from 1 to 16384)");
        } else if (name == "--seed") {
            const std::string_view v = reader.value();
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
