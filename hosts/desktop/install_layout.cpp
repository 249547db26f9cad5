// SPDX-License-Identifier: MIT
#include "hosts/desktop/install_layout.h"

#include <algorithm>
#include <system_error>

namespace desktop {

std::filesystem::path assetFolder(const std::filesystem::path& given,
                                  const std::filesystem::path& program,
                                  const std::filesystem::path& installed,
                                  const std::filesystem::path& built) {
    if (!given.empty()) return given;
    std::error_code ec;
    const std::filesystem::path beside =
        program.empty() ? std::filesystem::path()
                        : (program.parent_path() / installed).lexically_normal();
    if (!beside.empty() && std::filesystem::is_directory(beside, ec)) return beside;
    if (std::filesystem::is_directory(built, ec)) return built;
    // An installed program without its pack should say where its pack belongs, not name the
    // build tree of a machine it may never have seen.
    const std::filesystem::path tree = built.parent_path().lexically_normal();
    const bool inBuildTree =
        !tree.empty() &&
        std::mismatch(tree.begin(), tree.end(), program.begin(), program.end()).first == tree.end();
    return inBuildTree || beside.empty() ? built : beside;
}

std::filesystem::path programFile() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

}  // namespace desktop
