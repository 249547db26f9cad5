// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/DesignSpace.h"
#include "hosts/contract/command_line.h"

namespace sim {

// The command line: lintleaf-sim [--seed N] [--surface WxH] [--fps N] [--assets DIR]
// [--defaults FILE] [--analytics URL] [--no-banner] [--test-app] [--follow] [SCRIPT | -], or
// lintleaf-sim --facts
struct SimOptions {
    std::uint64_t seed = 1;
    int surfaceWidth = static_cast<int>(DesignSpace::kWidth);
    int surfaceHeight = static_cast<int>(DesignSpace::kHeight);
    int fps = 60;
    std::filesystem::path assets;    // empty: the built asset pack
    std::filesystem::path defaults;  // empty: a fresh file in a temporary folder
    std::string analyticsUrl;        // empty: hits are traced, not sent
    bool bannerReport = true;        // the Java side's "99" right after start-up
    bool testApp = false;            // run the host's own small test app instead of the game
    bool follow = false;             // run standard input line by line as it comes
    std::string script = "-";        // "-" reads standard input
    bool help = false;
    bool facts = false;  // print the game's facts and run nothing
};

SimOptions parseOptions(const std::vector<std::string_view>& args);  // throws OptionError
std::string usage();
std::filesystem::path builtAssetFolder();

}  // namespace sim
