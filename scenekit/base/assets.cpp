// SPDX-License-Identifier: MIT
#include "scenekit/base/assets.h"

#include <fstream>
#include <iterator>

namespace scenekit {
namespace {

// Resolves asset names against one process-wide root, the current directory until setRoot is
// called, and reads files whole. read finds its file through locate, so both accept the same
// names.
std::filesystem::path& rootPath() {
    static std::filesystem::path path = ".";
    return path;
}

}  // namespace

void Assets::setRoot(std::filesystem::path root) {
    rootPath() = std::move(root);
}
const std::filesystem::path& Assets::root() {
    return rootPath();
}

std::optional<std::filesystem::path> Assets::locate(std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::filesystem::path path(name);
    // An absolute name is used as it is, without the root.
    if (path.is_relative()) path = rootPath() / path;
    std::error_code ec;
    // With the error_code a failed lookup gives false instead of throwing; a directory counts as
    // not found.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

std::optional<std::vector<std::uint8_t>> Assets::read(std::string_view name) {
    const auto path = locate(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace scenekit
