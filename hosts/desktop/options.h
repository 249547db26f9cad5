// SPDX-License-Identifier: MIT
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

// The command line: lintleaf [--size WxH] [--fullscreen | --windowed] [--assets DIR]
// [--defaults FILE] [--analytics URL] [--seed N] [--mute] [--autoplay SCRIPT [--screenshot FILE]]
// [--help] [--version]
struct DesktopOptions {
    // The window's size to start with, in screen points: the design size unless given (then
    // `sizeGiven`), else the size the window had when the game last ended.
    int width = static_cast<int>(DesignSpace::kWidth);
    int height = static_cast<int>(DesignSpace::kHeight);
    bool sizeGiven = false;
    std::optional<bool> fullscreen;     // none: as the game last ended
    std::filesystem::path assets;       // empty: the built asset pack
    std::filesystem::path defaults;     // empty: the user's own file (userDefaultsFile())
    std::string analyticsUrl;           // empty: hits are not sent
    std::optional<std::uint64_t> seed;  // none: a new one each launch (autoplay: 1)
    bool mute = false;                  // no sound device, even when there is one
    std::filesystem::path autoplay;     // a simulator script played in the window
    std::filesystem::path screenshot;   // written when the script ends (needs autoplay)
    bool help = false;
    bool version = false;
};

// One line of the help and the manual: an option with its value's name, or an input.
struct OptionDoc {
    const char* name;   // "--size"
    const char* value;  // "WxH", or empty
    const char* text;
};
struct InputDoc {
    const char* input;  // "F11, Alt+Enter"
    const char* text;
};
extern const std::vector<OptionDoc> kOptionDocs;
extern const std::vector<InputDoc> kInputDocs;

using OptionError = sim::OptionError;

DesktopOptions parseOptions(const std::vector<std::string_view>& args);  // throws OptionError
std::string usage();  // every option and input, for --help and after a bad command line
// The manual page lintleaf(6), in troff, from the same lines as usage().
std::string manPage(std::string_view version);

}  // namespace desktop
