// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace desktop {

// Where the program finds its asset pack: `given` (--assets) when not empty; else the installed
// pack at `installed` (relative to the program's folder, e.g. ../share/lintleaf/assets) when it
// is there, so an installed program plays from wherever its prefix was put; else the pack of the
// build tree it was built in, `built`. When none is there, the one that was expected.
std::filesystem::path assetFolder(const std::filesystem::path& given,
                                  const std::filesystem::path& program,
                                  const std::filesystem::path& installed,
                                  const std::filesystem::path& built);

// This process's program file (links resolved); empty when it cannot be told.
std::filesystem::path programFile();

}  // namespace desktop
