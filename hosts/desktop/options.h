#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/DesignSpace.h"
#include "hosts/contract/command_line.h"

namespace desktop {

// The command line: lintleaf [--size WxH] [--assets DIR] [--defaults FILE] [--analytics URL]
// [--seed N] [--mute] [--autoplay SCRIPT [--screenshot FILE]]
struct DesktopOptions {
    // The window's size to start with, in screen points: the design size.
    int width = static_cast<int>(DesignSpace::kWidth);
    int height = static_cast<int>(DesignSpace::kHeight);
    std::filesystem::path assets;       // empty: the built asset pack
    std::filesystem::path defaults;     // empty: the user's own file (userDefaultsFile())
    std::string analyticsUrl;           // empty: hits are not sent
    std::optional<std::uint64_t> seed;  // none: a new one each launch (autoplay: 1)
    bool mute = false;                  // no sound device, even when there is one
    std::filesystem::path autoplay;     // a simulator script played in the window
    std::filesystem::path screenshot;   // written when the script ends (needs autoplay)
    bool help = false;
};

using OptionError = sim::OptionError;

DesktopOptions parseOptions(const std::vector<std::string_view>& args);  // throws OptionError
std::string usage();

// Where the desktop keeps its user defaults between launches: $XDG_DATA_HOME/lintleaf, else
// ~/.local/share/lintleaf, else a folder under the temporary folder.
std::filesystem::path userDefaultsFile();

}  // namespace desktop
